#pragma once
// Waypoints: one waypoint of an enemy's patrol chain (a trigger volume tagged
// "waypoints"). An enemy touching it switches on the next waypoint, and the
// first body to leave switches this one off, so the chain is walked forward
// (the enemy's own controller walks to `nxtpoint`). A chain whose last
// `nxtpoint` is its first waypoint is a loop.
#include "platform/core/script.h"

namespace game {

class EnemyController;

class Waypoints : public platform::Script {
 public:
  // Where BackToPath walks when this waypoint is an enemy's return point.
  platform::Ref<platform::Transform> nextpoint;
  // The next waypoint of the chain.
  platform::Ref<platform::Entity> nxtpoint;
  platform::Ref<platform::Entity> ec;

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<Waypoints>& t);
};

}  // namespace game
