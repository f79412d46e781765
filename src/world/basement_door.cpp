/*
 * Keeps the progress of the basement exit as boolean parameters on this object's animation graph.
 * The unlock handlers raise those parameters, in whatever order they are called, and hide the
 * items used, while OnFrame polls them and shows the completion panel when all four hold. OnStart
 * has to run first, because it fetches the graph the others use.
 */
#include "world/basement_door.h"

#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

void BasementDoor::OnStart() { BaseAnim = GetComponent<platform::AnimationGraph>(); }

// Leaves hasCode alone, so this call does not bring the exit closer. Unlockpannel, whose name
// differs only in case, is the one that does.
void BasementDoor::UnlockPannel(Object) { Hide(fileKey); }

void BasementDoor::Unlockpannel() {
  BaseAnim->SetBool("hasCode", true);
  Hide(fileKey);
}

void BasementDoor::UnlockElecticLock() {
  cut->Play();
  wireAnimation->Play();
  BaseAnim->SetBool("IsWireLockOff", true);
  Hide(wireCutter);
}

void BasementDoor::UnlockLock2() {
  BaseAnim->SetBool("IsLock2Done", true);
  Hide(mainGateKey);
}

// Takes two calls to finish: the first brings the counter to 1 and only hides the remembered
// object, the second brings it to 2, raises the parameter and hides the hammer too. A further call
// just sets the same parameter again.
void BasementDoor::UnLockPlanks() {
  ++plankcounter;
  if (plankcounter >= 2) {
    BaseAnim->SetBool("Plank1removed", true);
    Hide(hammer1);
  }
  Hide(player->rayCastObj);  // the plank in view
  Log("plank counter = ", plankcounter);
}

void BasementDoor::OnFrame() {
  // Progress is read back from the graph, so a parameter raised by other code would count here as
  // well.
  const bool open = BaseAnim->GetBool("Plank1removed") && BaseAnim->GetBool("IsLock2Done") &&
                    BaseAnim->GetBool("IsWireLockOff") && BaseAnim->GetBool("hasCode");
  if (!open || !gameEnd) return;
  Show(gameComplete);
  // The four parameters stay true after the exit opens, so this flag is what keeps later frames
  // from showing the panel again.
  gameEnd = false;
}

void BasementDoor::Describe(platform::TypeBuilder<BasementDoor>& t) {
  using B = BasementDoor;
  t.Doc("The basement exit: code panel, wire lock, second lock and two planks; shows its panel once.");
  t.Field("fileKey", &B::fileKey, "The code file, hidden when the panel is unlocked.");
  t.Field("hammer1", &B::hammer1, "The hammer, hidden when the planks are off.");
  t.Field("mainGateKey", &B::mainGateKey, "The key, hidden when lock 2 opens.");
  t.Field("wireCutter", &B::wireCutter, "The wire cutter, hidden when the wire is cut.");
  t.Field("wireAnimation", &B::wireAnimation, "The wire being cut.");
  t.Field("player", &B::player, "The player record.").Required();
  t.Field("cut", &B::cut, "The cutting sound.");
  t.Field("isPannelUnlocked", &B::isPannelUnlocked, "Not read by the game.");
  t.Field("plankcounter", &B::plankcounter, "Set by code: planks removed so far.").State();
  t.Field("gameComplete", &B::gameComplete, "The level-complete panel.").Required();
  t.Field("BaseAnim", &B::BaseAnim, "Set by code: the state machine on this object.").State();
  t.Field("gameEnd", &B::gameEnd, "Set by code: true until the panel has been shown.").State();
  t.Method("UnlockPannel", &B::UnlockPannel);
  t.Method("Unlockpannel", &B::Unlockpannel);
  t.Method("UnlockElecticLock", &B::UnlockElecticLock);
  t.Method("UnlockLock2", &B::UnlockLock2);
  t.Method("UnLockPlanks", &B::UnLockPlanks);
}

}  // namespace game
