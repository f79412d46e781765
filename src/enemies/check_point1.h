#pragma once
// CheckPoint1: a trigger volume on the player's route. The player entering
// brings `Enemyobj` in at `spwanPoint1` 5 s later, walking to `Destination`,
// and hides the key hint; the player leaving ends the checkpoint (it hides
// itself) and shows the book hint and the progress bar. A checkpoint left
// before the 5 s still spawns.
#include "platform/core/script.h"

namespace game {

class EnemyController;

class CheckPoint1 : public platform::Script {
 public:
  platform::Ref<EnemyController> Enemy;
  platform::Ref<platform::Entity> Enemyobj;
  platform::Ref<platform::Transform> spwanPoint1;
  platform::Ref<platform::Transform> Destination;
  platform::Ref<platform::Entity> bookimg, keyimg, pbarBg, fillArea;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void SpawnEnemy();
  void ToDestination();

  static void Describe(platform::TypeBuilder<CheckPoint1>& t);
};

}  // namespace game
