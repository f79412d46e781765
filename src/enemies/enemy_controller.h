#pragma once
// EnemyController: the brain of one enemy (the Crone). So far it carries what
// the player's nail gun needs: being stopped by a shot and being put back at a
// spawn point when it returns. Detection, chase, attack and the capture panels
// join it with the rest of the enemies subsystem.
#include <climits>
#include <vector>

#include "platform/navigation/navigation.h"
#include "platform/core/script.h"

namespace game {

class EnemyController : public platform::Script {
 public:
  // The player's body; spawn points are chosen by their distance to it.
  platform::Ref<platform::Transform> target;
  // The navigation agent on this object, found at the first frame.
  platform::Ref<platform::NavAgent> agent;
  // Where a returning enemy is put back.
  std::vector<platform::Ref<platform::Transform>> spawnPoints;

  void OnStart() override;

  // A nail hit: the agent is switched off, so the enemy stops where it is.
  void Shot();
  // Back after a shot: placed at the spawn point GetSpawnPoint chooses, with
  // the agent switched off around the move.
  void RelocateBunny();
  // The spawn point farthest from the player, by whole units, compared with
  // the farthest distance any earlier call found (never reset, so a later call
  // only moves on to a point strictly farther than every earlier choice).
  platform::Ref<platform::Transform> GetSpawnPoint();

  static void Describe(platform::TypeBuilder<EnemyController>& t);

 private:
  platform::vec3 temp{0};                   // only logged by GetSpawnPoint
  platform::Ref<platform::Transform> temp1; // the last chosen spawn point
  int max = INT_MIN;                        // largest whole distance found so far
  int dist = 0;                             // whole distance computed last
};

}  // namespace game
