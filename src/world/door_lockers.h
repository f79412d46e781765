#pragma once
// Door lockers: invisible volumes just behind a door. When the player leaves
// one, the door slams to its locked angle and is retagged "Door8" (the look
// scan then shows the locked hint and no open button). Whatever body leaves
// first, the volume hides itself, so a locker acts at most once.
#include "platform/core/script.h"

namespace game {

class DoorLocker : public platform::Script {
 public:
  bool isunlocked = false;  // not read by the game
  platform::Ref<platform::Entity> door;

  // The world Euler angles the door slams to, read from the door now.
  platform::vec3 ShutAngles() const;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<DoorLocker>& t);
};

class BasementDoorLocker : public platform::Script {
 public:
  bool isunlocked = false;  // not read by the game
  platform::Ref<platform::Entity> door;

  platform::vec3 ShutAngles() const;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<BasementDoorLocker>& t);
};

}  // namespace game
