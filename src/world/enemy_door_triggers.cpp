/*
 * Turns a door's own object when a body tagged Enemy enters its volume. The shared handler passes
 * the current world angles to the subclass, which returns them with one axis replaced, and takes
 * the duration from it too.
 */
#include "world/enemy_door_triggers.h"

#include "platform/core/registry.h"
#include "world/scene_actions.h"

namespace game {

void EnemyDoorTrigger::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Enemy")) TurnTo(entity(), Target(WorldEuler(entity())), Seconds());
}

void BrownDoorEnemy::Describe(platform::TypeBuilder<BrownDoorEnemy>& t) {
  t.Doc("The enemy's entry swings this door to world y 0 in 0.5 s.");
}
void BasementDoorTrigger::Describe(platform::TypeBuilder<BasementDoorTrigger>& t) {
  t.Doc("The enemy's entry swings this door to world z 0 in 0.5 s.");
}
void SecondLvlDoor::Describe(platform::TypeBuilder<SecondLvlDoor>& t) {
  t.Doc("The enemy's entry swings this door to world y 110 in 1 s.");
}

}  // namespace game
