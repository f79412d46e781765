/*
 * Button handlers play the fuse box and gate effects, clear the player's flags for the item used
 * and store the current's state in the preferences. Neither handler checks those flags or whether
 * the other has run.
 */
#include "world/outdoor_level_unlock_obj.h"

#include "flow/bannerads.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

void OutDoorLevelUnlockObj::OnCutCurrent() {
  fuseBox->GetComponent<platform::ClipPlayer>()->Play();
  fuseBox->GetComponent<platform::AudioSource>()->Play();
  world().prefs().SetInt("CurrentOff", 1);
  // The puzzle-chain check runs a lock's button with all flags set; a needed flag cleared here
  // counts as an item used up.
  pC->hasWireCutter = false;
  pC->keyInHand = false;
  Hide(current);
}

void OutDoorLevelUnlockObj::OnGateUnlocked() {
  gateleft->GetComponent<platform::ClipPlayer>()->Play();
  gateleft->GetComponent<platform::AudioSource>()->Play();
  gateRight->GetComponent<platform::ClipPlayer>()->Play();
  pC->hasGateKey = false;
  pC->keyInHand = false;
  // Puts back to 0 what OnCutCurrent set to 1, so the stored value does not outlast the opened
  // gate.
  world().prefs().SetInt("CurrentOff", 0);
  CallLater(&OutDoorLevelUnlockObj::GameComplete, 3);
}

void OutDoorLevelUnlockObj::GameComplete() {
  // The scale is still 0 on return, and this class never restores it.
  time().timeScale = 0;
  Show(gameComplete);
  ads->Showinterstial();
}

void OutDoorLevelUnlockObj::Describe(platform::TypeBuilder<OutDoorLevelUnlockObj>& t) {
  using O = OutDoorLevelUnlockObj;
  t.Doc("The outdoor gate: cut the current at the fuse box, open the gate; complete 3 s later.");
  t.Field("fuseBox", &O::fuseBox, "The fuse box (clip player and audio source).");
  t.Field("gateleft", &O::gateleft, "The left gate (clip player and audio source).");
  t.Field("gateRight", &O::gateRight, "The right gate (clip player).");
  t.Field("pC", &O::pC, "The player record.").Required();
  t.Field("current", &O::current, "The live current, hidden when cut.");
  t.Field("gameComplete", &O::gameComplete, "The level-complete panel.").Required();
  t.Field("ads", &O::ads, "The advertising helper that runs the interstitial.").Required();
  t.Method("OnCutCurrent", &O::OnCutCurrent);
  // Exits() in puzzle_chain.cpp matches this registered name as text, so rename both together.
  t.Method("OnGateUnlocked", &O::OnGateUnlocked);
  t.Method("GameComplete", &O::GameComplete);
}

}  // namespace game
