#pragma once
// MazeTriggerController: the maze's entry. When the player has walked
// through (left the volume) the way back is blocked, the way out opened and
// the exit trigger armed; then the trigger hides itself.
#include "platform/core/script.h"

namespace game {

class MazeTriggerController : public platform::Script {
 public:
  platform::Ref<platform::Entity> exitBlock, exitTrigger, entryBlock;

  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<MazeTriggerController>& t);
};

}  // namespace game
