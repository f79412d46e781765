/*
 * Removes an enemy on the player's entry and schedules its return through the shared checkpoint
 * functions. OnStart clears the enemy's watched flag before any of this, and leaving the trigger
 * switches off the checkpoint's own entity.
 */
#include "enemies/check_point2.h"

#include "enemies/checkpoint_steps.h"
#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void CheckPoint2::OnStart() {
  if (Enemy->watched) Enemy->watched = false;
}

void CheckPoint2::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  // The enemy is hidden at once and the waypoint switched on before the delayed call, so the
  // waypoint is already active when SpawnEnemy runs 4 seconds later.
  Enemyobj->SetActive(false);
  waypoint->SetActive(true);
  CallLater("SpawnEnemy", 4);
}

void CheckPoint2::OnTriggerExit(platform::Collider& other) {
  // Leaving makes no call to cancel the scheduled spawn.
  if (other.entity().HasTag("Player")) entity().SetActive(false);
}

void CheckPoint2::SpawnEnemy() { checkpoint::SpawnEnemy(*this, Enemyobj, Enemy, spwanPoint2); }

// Passes its own label to the shared step, where CheckPoint1 passes an empty one.
void CheckPoint2::ToDestination() { checkpoint::ToDestination(*this, "second Crone ", Enemy, Destination); }

void CheckPoint2::Describe(platform::TypeBuilder<CheckPoint2>& t) {
  t.Doc("Takes an enemy away when the player enters and brings it back 4 s later on a waypoint chain.");
  t.Field("Enemy", &CheckPoint2::Enemy, "The enemy to spawn and steer.").Required();
  t.Field("Enemyobj", &CheckPoint2::Enemyobj, "The enemy's object, hidden and shown again.").Required();
  t.Field("spwanPoint2", &CheckPoint2::spwanPoint2, "Where the enemy is put back.").Required();
  t.Field("Destination", &CheckPoint2::Destination, "Where the enemy is sent.");
  t.Field("waypoint", &CheckPoint2::waypoint, "The first waypoint of the chain, switched on.").Required();
  t.Field("called", &CheckPoint2::called, "Not used.");
  t.Method("SpawnEnemy", &CheckPoint2::SpawnEnemy);
  t.Method("ToDestination", &CheckPoint2::ToDestination);
}

}  // namespace game
