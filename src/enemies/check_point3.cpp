/*
 * The player's entry swaps the enemy for two waypoints and starts a countdown. When it runs out,
 * the shared checkpoint steps put the enemy back and then schedule its walk, again through this
 * object.
 */
#include "enemies/check_point3.h"

#include "enemies/checkpoint_steps.h"
#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void CheckPoint3::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  Enemyobj->SetActive(false);
  waypoint1->SetActive(true);
  waypoint->SetActive(true);
  CallLater("SpawnEnemy", 4);
}

void CheckPoint3::OnTriggerExit(platform::Collider& other) {
  if (other.entity().HasTag("Player")) entity().SetActive(false);
}

// Enemyobj is what gets shown and Enemy is what gets moved, so both fields must be wired to the
// same enemy for it to appear at spwanPoint2.
void CheckPoint3::SpawnEnemy() { checkpoint::SpawnEnemy(*this, Enemyobj, Enemy, spwanPoint2); }

void CheckPoint3::ToDestination() { checkpoint::ToDestination(*this, "Third Crone ", Enemy, Destination); }

void CheckPoint3::Describe(platform::TypeBuilder<CheckPoint3>& t) {
  t.Doc("Takes an enemy away when the player enters and brings it back 4 s later on two waypoints.");
  t.Field("Enemy", &CheckPoint3::Enemy, "The enemy to spawn and steer.").Required();
  t.Field("Enemyobj", &CheckPoint3::Enemyobj, "The enemy's object, hidden and shown again.").Required();
  t.Field("spwanPoint2", &CheckPoint3::spwanPoint2, "Where the enemy is put back.").Required();
  t.Field("Destination", &CheckPoint3::Destination, "Where the enemy is sent.");
  t.Field("waypoint1", &CheckPoint3::waypoint1, "A waypoint switched on first.").Required();
  t.Field("waypoint", &CheckPoint3::waypoint, "A waypoint switched on next.").Required();
  // CallLater names these two methods by string, here and in the shared steps, so a rename has to
  // reach those strings too.
  t.Method("SpawnEnemy", &CheckPoint3::SpawnEnemy);
  t.Method("ToDestination", &CheckPoint3::ToDestination);
}

}  // namespace game
