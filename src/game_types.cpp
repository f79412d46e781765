// Every component type the game knows: the engine's own, then each subsystem's
// scripts. Each subsystem registers its scripts in its register_*.cpp.
#include "platform/core/registry.h"

namespace game {
// One line per subsystem that has scripts.
void RegisterPlayerTypes(platform::TypeRegistry& r);
void RegisterEnemiesTypes(platform::TypeRegistry& r);
void RegisterWorldTypes(platform::TypeRegistry& r);
void RegisterMovementTypes(platform::TypeRegistry& r);
void RegisterFlowTypes(platform::TypeRegistry& r);
void RegisterScaresTypes(platform::TypeRegistry& r);
void RegisterCameraTypes(platform::TypeRegistry& r);
}  // namespace game

namespace platform {

const TypeRegistry& GameTypes() {
  static const TypeRegistry* types = [] {
    auto* r = new TypeRegistry();
    game::RegisterPlayerTypes(*r);
    game::RegisterEnemiesTypes(*r);
    game::RegisterWorldTypes(*r);
    game::RegisterMovementTypes(*r);
    game::RegisterFlowTypes(*r);
    game::RegisterScaresTypes(*r);
    game::RegisterCameraTypes(*r);
    return r;
  }();
  return *types;
}

}  // namespace platform
