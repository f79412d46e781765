#pragma once
// The small puzzle props whose buttons the level binds: the safe, the
// blocked toilet and the screws holding the fan; and three marker classes
// of the levels with no behaviour.
#include "platform/core/script.h"

namespace platform {
class ClipPlayer;
}

namespace game {

class PlayerController;

class SafeUnlock : public platform::Script {
 public:
  platform::Ref<platform::Entity> safeLock;
  platform::Ref<platform::ClipPlayer> safeAnim;

  void OnSafeUnlock();  // the lock goes, the safe door opens
  static void Describe(platform::TypeBuilder<SafeUnlock>& t);
};

class ToiletPlunger : public platform::Script {
 public:
  platform::Ref<platform::Entity> blockage, gear;

  void OnUnlockBlockage();  // the blockage goes, the gear under it shows
  static void Describe(platform::TypeBuilder<ToiletPlunger>& t);
};

// On the player's object. Each press takes out the screw the look ray
// remembers; while exactly three are out, the fan goes, the code file
// becomes an item ("File") and the screwdriver leaves the hand.
class UnlockScrew : public platform::Script {
 public:
  platform::Ref<platform::Entity> fan;
  platform::Ref<PlayerController> player;  // the record on this object, taken at the first frame
  platform::Ref<platform::Entity> codeFile;

  void OnStart() override;
  void OnFrame() override;
  void OnUnlockScrew();
  static void Describe(platform::TypeBuilder<UnlockScrew>& t);

 private:
  int screwCounter = 0;
};

class Nails : public platform::Script {
 public:
  static void Describe(platform::TypeBuilder<Nails>& t);
};

class ShutterTrigger : public platform::Script {
 public:
  static void Describe(platform::TypeBuilder<ShutterTrigger>& t);
};

class MoveableObjects : public platform::Script {
 public:
  static void Describe(platform::TypeBuilder<MoveableObjects>& t);
};

}  // namespace game
