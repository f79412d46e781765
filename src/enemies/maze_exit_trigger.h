#pragma once
// MazeExitTrigger: the maze's exit. When the player has walked out (left the
// volume) both ways are blocked behind him; then the trigger hides itself.
#include "platform/core/script.h"

namespace game {

class MazeExitTrigger : public platform::Script {
 public:
  platform::Ref<platform::Entity> exitBlock, entryBlock;

  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<MazeExitTrigger>& t);
};

}  // namespace game
