#pragma once
// CheckPoint3: as CheckPoint2, switching on two waypoints (`waypoint1`, then
// `waypoint`) when the player enters.
#include "platform/core/script.h"

namespace game {

class EnemyController;

class CheckPoint3 : public platform::Script {
 public:
  platform::Ref<EnemyController> Enemy;
  platform::Ref<platform::Entity> Enemyobj;
  platform::Ref<platform::Transform> spwanPoint2;
  platform::Ref<platform::Transform> Destination;
  platform::Ref<platform::Entity> waypoint1;
  platform::Ref<platform::Entity> waypoint;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void SpawnEnemy();
  void ToDestination();

  static void Describe(platform::TypeBuilder<CheckPoint3>& t);
};

}  // namespace game
