/*
 * Turns the presence of a player-tagged body in the volume into the isHidden flag that enemies
 * read each frame.
 */
#include "enemies/locker_hiding_trigger.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "player/player_controller.h"

namespace game {

// Starts from the record's own value, so both agree before the first contact.
void LockerHidingTrigger::OnStart() { hidden = player->GetComponent<PlayerController>()->isHidden; }

void LockerHidingTrigger::SetHidden(bool on) {
  hidden = on;
  player->GetComponent<PlayerController>()->isHidden = on;
}

void LockerHidingTrigger::OnTriggerStay(platform::Collider& other) {
  // Written again on each stay report, so a value set elsewhere does not last while the body is
  // inside.
  if (other.entity().HasTag("Player")) SetHidden(true);
}

void LockerHidingTrigger::OnTriggerExit(platform::Collider& other) {
  if (other.entity().HasTag("Player")) SetHidden(false);
}

void LockerHidingTrigger::Describe(platform::TypeBuilder<LockerHidingTrigger>& t) {
  t.Doc("Keeps the player record's isHidden true while the player's body is inside the hiding spot.");
  t.Field("hidden", &LockerHidingTrigger::hidden, "Set by code: the value last written to isHidden.").State();
  t.Field("player", &LockerHidingTrigger::player, "The player's object (carrier of the player record).").Required();
}

}  // namespace game
