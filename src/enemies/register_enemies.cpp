#include "enemies/enemy_controller.h"
#include "platform/registry.h"

namespace game {

void RegisterEnemiesTypes(platform::TypeRegistry& r) { r.Register<EnemyController>("EnemyController"); }

}  // namespace game
