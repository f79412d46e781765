#pragma once
// CheckPoint2: the player entering takes `Enemyobj` out of the scene at
// once, switches on the first waypoint of a chain and puts the enemy back at
// `spwanPoint2` 4 s later, walking to `Destination`. The player leaving ends
// the checkpoint. Its first frame clears the enemy's `watched`.
#include "platform/core/script.h"

namespace game {

class EnemyController;

class CheckPoint2 : public platform::Script {
 public:
  platform::Ref<EnemyController> Enemy;
  platform::Ref<platform::Entity> Enemyobj;
  platform::Ref<platform::Transform> spwanPoint2;
  platform::Ref<platform::Transform> Destination;
  platform::Ref<platform::Entity> waypoint;

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void SpawnEnemy();
  void ToDestination();

  static void Describe(platform::TypeBuilder<CheckPoint2>& t);

 private:
  bool called = false;  // not used
};

}  // namespace game
