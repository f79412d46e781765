#pragma once
// BasementDoor: the basement exit, with a code panel, an electric lock with a
// wire, a second lock and two planks. Its progress lives in the boolean
// parameters of its state machine ("hasCode", "IsWireLockOff", "IsLock2Done",
// "Plank1removed"); once all four hold, the level-complete panel shows once.
#include "platform/core/script.h"

namespace platform {
class AnimationGraph;
class AudioSource;
class ClipPlayer;
}

namespace game {

class PlayerController;

class BasementDoor : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;
  Object fileKey, hammer1, mainGateKey, wireCutter;
  platform::Ref<platform::ClipPlayer> wireAnimation;
  platform::Ref<PlayerController> player;
  platform::Ref<platform::AudioSource> cut;
  bool isPannelUnlocked = false;  // nothing reads or writes it
  int plankcounter = 0;
  Object gameComplete;

  void OnStart() override;
  void OnFrame() override;

  void UnlockPannel(Object obj);  // hides the code file only
  void Unlockpannel();
  void UnlockElecticLock();
  void UnlockLock2();
  void UnLockPlanks();

  static void Describe(platform::TypeBuilder<BasementDoor>& t);

 private:
  platform::Ref<platform::AnimationGraph> BaseAnim;
  bool gameEnd = true;  // until the panel has been shown
};

}  // namespace game
