#pragma once
// LockDoor: the boundary between the stage-3 and stage-4 areas. The player's
// entry swaps the stage sets and clears the stage-3 items and second enemy;
// leaving brings the stage-4 items and bars and removes the volume.
#include "platform/core/script.h"

namespace game {

class LockDoor : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;
  Object toTurnOn, toTurnOff, threeLineBar, fourLineBar, fillarea, crone2, lvl3silverkey, lvl3goldenkey, lvl3hammer,
      lvl4silverkey, lvl4goldenkey, lvl4hammer, lvl4axe;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<LockDoor>& t);
};

}  // namespace game
