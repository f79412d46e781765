#pragma once
// MainDoor: the house's main exit, with two key locks, a plank and a chain.
// Each lock's handler is bound to the button that uses the item on it. Once
// all four are open, every physics step sets "isUnlocked" on the door's state
// machine and, unless gameEndPannel forbids it, shows the level-complete
// panel with an interstitial whenever the panel is not already up.
#include "platform/core/script.h"

namespace platform {
class AnimationGraph;
}

namespace game {

class PlayerController;
class bannerads;

class MainDoor : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;
  Object key, silverKey, hammerKey, axeKey;
  platform::Ref<bannerads> ads;
  bool gameEndPannel = false;  // true: this exit never shows the panel
  Object gameEndPanel;
  platform::Ref<PlayerController> player;
  bool isPlankUnlocked = false, isLock1Unlocked = false, isLock2Unlocked = false, isChainUnlocked = false;

  void OnStart() override;
  void OnPhysicsStep() override;

  void UnlockLock1(Object obj);
  void UnlockLock2(Object obj1);   // flips
  void UnlockPlank(Object obj2);   // flips
  void UnlockChain(Object obj3);
  void setLock1();
  void setLock2();
  void setPlank();
  void setChain();

  static void Describe(platform::TypeBuilder<MainDoor>& t);

 private:
  platform::Ref<platform::AnimationGraph> mainDoorAnim;
};

}  // namespace game
