#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"

namespace game {

void RegisterEnemiesTypes(platform::TypeRegistry& r) { r.Register<EnemyController>("EnemyController"); }

}  // namespace game
