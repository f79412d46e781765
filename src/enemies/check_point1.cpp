/*
 * Stages an enemy's arrival around the player's passage through a trigger. Entering schedules
 * SpawnEnemy by name and changes the first hint; leaving switches off the checkpoint's own entity
 * and shows the next set of interface objects. The spawning and steering steps are delegated to
 * shared checkpoint functions, which receive this script and its references.
 */
#include "enemies/check_point1.h"

#include "enemies/checkpoint_steps.h"
#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void CheckPoint1::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  // The string matches the name registered in Describe, so renaming the method means changing
  // both.
  CallLater("SpawnEnemy", 5);
  keyimg->SetActive(false);
}

void CheckPoint1::OnTriggerExit(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  // Switching off its own entity does not end this function, so the three objects below are still
  // shown.
  entity().SetActive(false);
  bookimg->SetActive(true);
  pbarBg->SetActive(true);
  fillArea->SetActive(true);
}

void CheckPoint1::SpawnEnemy() { checkpoint::SpawnEnemy(*this, Enemyobj, Enemy, spwanPoint1); }

void CheckPoint1::ToDestination() { checkpoint::ToDestination(*this, "", Enemy, Destination); }

void CheckPoint1::Describe(platform::TypeBuilder<CheckPoint1>& t) {
  t.Doc("Brings an enemy in 5 s after the player enters; swaps hints; ends itself when the player leaves.");
  t.Field("Enemy", &CheckPoint1::Enemy, "The enemy to spawn and steer.").Required();
  t.Field("Enemyobj", &CheckPoint1::Enemyobj, "The object shown at the spawn (the enemy's).").Required();
  t.Field("spwanPoint1", &CheckPoint1::spwanPoint1, "Where the enemy is put.").Required();
  t.Field("Destination", &CheckPoint1::Destination, "Where the enemy is sent.");
  t.Field("bookimg", &CheckPoint1::bookimg, "Hint shown when the player leaves.").Required();
  t.Field("keyimg", &CheckPoint1::keyimg, "Hint hidden when the player enters.").Required();
  t.Field("pbarBg", &CheckPoint1::pbarBg, "Progress bar background shown when the player leaves.").Required();
  t.Field("fillArea", &CheckPoint1::fillArea, "Progress bar fill shown when the player leaves.").Required();
  t.Method("SpawnEnemy", &CheckPoint1::SpawnEnemy);
  t.Method("ToDestination", &CheckPoint1::ToDestination);
}

}  // namespace game
