/*
 * Shows and places an enemy, then schedules the walk by name on the checkpoint passed in, which
 * therefore has to offer a method called ToDestination.
 */
#include "enemies/checkpoint_steps.h"

#include "enemies/enemy_controller.h"

namespace game::checkpoint {

void SpawnEnemy(platform::Script& checkpoint, const platform::Ref<platform::Entity>& enemyObject,
                const platform::Ref<EnemyController>& enemy, const platform::Ref<platform::Transform>& spawn) {
  enemyObject->SetActive(true);
  enemy->transform().SetPosition(spawn->Position());
  checkpoint.CallLater("ToDestination", 0);
}

void ToDestination(platform::Script& checkpoint, std::string_view announce, const platform::Ref<EnemyController>& enemy,
                   const platform::Ref<platform::Transform>& destination) {
  if (!announce.empty()) checkpoint.Log(announce);
  // An unset destination is accepted: the enemy drops to speed 1 and keeps its old goal.
  enemy->SetDestinationCrone(destination);
  if (!announce.empty()) checkpoint.Log("destination = ", destination);
}

}  // namespace game::checkpoint
