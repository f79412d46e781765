/*
 * Passes an enemy along a chain of trigger volumes, of which each switches on its successor and
 * then itself off.
 */
#include "enemies/waypoints.h"

#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void Waypoints::OnStart() {
  // Looked up as a check of the wiring; the controller itself is not kept.
  if (ec) (void)ec->GetComponent<EnemyController>();
}

// The next waypoint comes on at arrival, before this enemy's exit hides the present one, so both
// are on in between. In a loop this also brings back a waypoint that was hidden earlier.
void Waypoints::OnTriggerEnter(platform::Collider& other) {
  if (other.entity().HasTag("Enemy")) nxtpoint->SetActive(true);
}

// The collider is not looked at: a body without the "Enemy" tag counts too.
void Waypoints::OnTriggerExit(platform::Collider&) { entity().SetActive(false); }

void Waypoints::Describe(platform::TypeBuilder<Waypoints>& t) {
  t.Doc("One waypoint of a patrol chain: switches the next one on when an enemy arrives, itself off when left.");
  t.Field("nextpoint", &Waypoints::nextpoint, "Where BackToPath walks when this is an enemy's return point.");
  t.Field("nxtpoint", &Waypoints::nxtpoint, "The next waypoint of the chain.").Required();
  t.Field("ec", &Waypoints::ec, "An enemy, looked up at the first frame (not used further).");
}

}  // namespace game
