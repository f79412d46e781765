#pragma once
// Exits with a single lock: FIrstDoor swings open at once; FirstFloorMD's
// keyhole turns its locked door into a house door that the player's house-
// door button and the enemy can open.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class PlayerController;

class FIrstDoor : public platform::Script {
 public:
  bool islock3 = false;  // set when the door opens; nothing reads it
  platform::Ref<PlayerController> player;

  void OnStart() override;
  void OnOpen();
  static void Describe(platform::TypeBuilder<FIrstDoor>& t);

 private:
  platform::Ref<platform::AudioSource> sound;  // the own object's source
};

class FirstFloorMD : public platform::Script {
 public:
  platform::Ref<PlayerController> player;
  platform::Ref<platform::Entity> lockedDoor;
  bool isKeyLockUnlocked = false;

  void OnUnlockKeyhole();
  void start();  // a plain method, not a frame hook: clears isKeyLockUnlocked
  static void Describe(platform::TypeBuilder<FirstFloorMD>& t);
};

}  // namespace game
