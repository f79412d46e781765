/*
 * Handlers that level buttons reach through the method names bound in Describe; they act on the
 * scene by switching wired objects on or off, playing a clip or changing a tag. The safe and the
 * toilet are done within one call. The fan is split in two: OnUnlockScrew only counts screws, and
 * OnFrame polls that count and does the removal.
 */
#include "world/puzzle_props.h"

#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

void SafeUnlock::OnSafeUnlock() {
  Hide(safeLock);
  safeAnim->Play();
}

void SafeUnlock::Describe(platform::TypeBuilder<SafeUnlock>& t) {
  t.Doc("The safe: its button hides the lock and plays the door's clip.");
  t.Field("safeLock", &SafeUnlock::safeLock, "The lock on the safe.");
  t.Field("safeAnim", &SafeUnlock::safeAnim, "The safe door opening.");
  t.Method("OnSafeUnlock", &SafeUnlock::OnSafeUnlock);
}

void ToiletPlunger::OnUnlockBlockage() {
  Hide(blockage);
  Show(gear);
}

void ToiletPlunger::Describe(platform::TypeBuilder<ToiletPlunger>& t) {
  t.Doc("The blocked toilet: its button hides the blockage and shows the gear under it.");
  t.Field("blockage", &ToiletPlunger::blockage, "The blockage in the toilet.");
  t.Field("gear", &ToiletPlunger::gear, "The gear hidden under it.");
  t.Method("OnUnlockBlockage", &ToiletPlunger::OnUnlockBlockage);
}

void UnlockScrew::OnStart() { player = GetComponent<PlayerController>(); }

void UnlockScrew::OnUnlockScrew() {
  platform::Entity* screw = player->rayCastObj.get();
  // The look ray may remember nothing, or an object that is not a screw; such a press must neither
  // count nor hide what it points at.
  if (!screw || !screw->HasTag("Screw")) return;
  ++screwCounter;
  screw->SetActive(false);
}

void UnlockScrew::OnFrame() {
  // With 0, 1 or 2 screws out nothing happens. At 3 the steps below run again on every frame, so
  // they must stay harmless when repeated: hiding what is hidden and setting the same tag change
  // nothing further.
  if (screwCounter != 3) return;
  Hide(fan);
  codeFile->SetTag("File");
  Hide(player->ScrewDriver);
}

void UnlockScrew::Describe(platform::TypeBuilder<UnlockScrew>& t) {
  t.Doc("The fan's screws: three taken out remove the fan and free the code file.");
  t.Field("fan", &UnlockScrew::fan, "The fan held by the screws.");
  t.Field("screwCounter", &UnlockScrew::screwCounter, "Set by code: screws taken out so far.").State();
  t.Field("player", &UnlockScrew::player, "Set by code: the player record on this object.").State();
  t.Field("codeFile", &UnlockScrew::codeFile, "The code file, tagged File after the third screw.");
  t.Method("OnUnlockScrew", &UnlockScrew::OnUnlockScrew);
}

void Nails::Describe(platform::TypeBuilder<Nails>& t) { t.Doc("Marks the nails; no behaviour."); }
void ShutterTrigger::Describe(platform::TypeBuilder<ShutterTrigger>& t) { t.Doc("Marks the shutter; no behaviour."); }
void MoveableObjects::Describe(platform::TypeBuilder<MoveableObjects>& t) {
  t.Doc("Marks objects that can be moved; no behaviour.");
}

}  // namespace game
