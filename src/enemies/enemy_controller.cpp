#include "enemies/enemy_controller.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace game {

using platform::Ref;
using platform::Transform;

void EnemyController::OnStart() { agent = GetComponent<platform::NavAgent>(); }

void EnemyController::Shot() { agent->SetEnabled(false); }

void EnemyController::RelocateBunny() {
  Log("here ", &entity());
  agent->SetEnabled(false);
  Ref<Transform> point = GetSpawnPoint();
  transform().SetPosition(point->Position());
  agent->SetEnabled(true);
  // The walk back to the patrol path (BackToPath) arrives with the waypoints.
}

Ref<Transform> EnemyController::GetSpawnPoint() {
  for (const Ref<Transform>& point : spawnPoints) {
    // Truncated toward zero like a float-to-int cast; clamped so that an
    // absurd distance cannot overflow the cast.
    const float d = glm::distance(point->Position(), target->Position());
    dist = static_cast<int>(std::min(d, 2.0e9f));
    if (dist > max) {
      max = dist;
      temp1 = point;
      Log(temp, " ", max);
    }
  }
  Log("position: ", temp1->Position());
  return temp1;
}

void EnemyController::Describe(platform::TypeBuilder<EnemyController>& t) {
  t.Doc("The enemy's brain: chase, attack, capture and return after a nail-gun hit.");
  t.Field("target", &EnemyController::target, "The player's body.");
  t.Field("agent", &EnemyController::agent, "Set by code at the first frame: the navigation agent on this object.");
  t.Field("spawnPoints", &EnemyController::spawnPoints, "Places where a returning enemy is put back.");
  t.Field("temp", &EnemyController::temp, "Set by code: where the player last left the enemy's volume unhidden.");
  t.Field("temp1", &EnemyController::temp1, "Set by code: the spawn point chosen last.");
  t.Field("max", &EnemyController::max, "Set by code: the largest whole distance to a spawn point found so far.");
  t.Field("dist", &EnemyController::dist, "Set by code: the whole distance computed last.");
  t.Method("Shot", &EnemyController::Shot);
  t.Method("RelocateBunny", &EnemyController::RelocateBunny);
}

}  // namespace game
