#pragma once
// The steps the three checkpoints share: showing their enemy at a spawn point
// (moved with its agent left on) and sending it on to a destination.
#include <string_view>

#include "platform/core/script.h"

namespace game {

class EnemyController;

namespace checkpoint {

// Shows `enemyObject`, puts `enemy`'s object at `spawn` and schedules the
// checkpoint's "ToDestination" at once (0 s).
void SpawnEnemy(platform::Script& checkpoint, const platform::Ref<platform::Entity>& enemyObject,
                const platform::Ref<EnemyController>& enemy, const platform::Ref<platform::Transform>& spawn);

// Logs `announce` (unless empty), walks `enemy` to `destination` at speed 1,
// and, with an announcement, logs the destination as well.
void ToDestination(platform::Script& checkpoint, std::string_view announce, const platform::Ref<EnemyController>& enemy,
                   const platform::Ref<platform::Transform>& destination);

}  // namespace checkpoint
}  // namespace game
