#pragma once
// OutDoorLevelUnlockObj: the outdoor level's gate behind a fuse box. Cutting
// the current and opening the gate are separate buttons; the gate alone
// completes the level 3 s after it swings (the game pauses, the panel shows,
// an interstitial is requested). "CurrentOff" in the preferences is written
// only.
#include "platform/core/script.h"

namespace game {

class PlayerController;
class bannerads;

class OutDoorLevelUnlockObj : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;
  Object fuseBox;   // with a clip player and an audio source
  Object gateleft;  // with a clip player and an audio source
  Object gateRight; // with a clip player
  platform::Ref<PlayerController> pC;
  Object current;   // the live current, shown until it is cut
  Object gameComplete;
  platform::Ref<bannerads> ads;

  void OnCutCurrent();
  void OnGateUnlocked();
  void GameComplete();

  static void Describe(platform::TypeBuilder<OutDoorLevelUnlockObj>& t);
};

}  // namespace game
