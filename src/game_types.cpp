// Every component type the game knows: the engine's own, then each subsystem's
// scripts. Each subsystem registers its scripts in its register_*.cpp.
#include "game_types.h"

#include "flow/pref_keys.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "world/puzzle_chain.h"

namespace game {

void RegisterGameTypes(platform::TypeRegistry& r) {
  // One line per subsystem that has scripts.
  RegisterPlayerTypes(r);
  RegisterEnemiesTypes(r);
  RegisterWorldTypes(r);
  RegisterMovementTypes(r);
  RegisterFlowTypes(r);
  RegisterScaresTypes(r);
  RegisterCameraTypes(r);
}

const platform::TypeRegistry& GameTypes() {
  static const platform::TypeRegistry* types = [] {
    auto* r = new platform::TypeRegistry();
    RegisterGameTypes(*r);
    return r;
  }();
  return *types;
}

std::vector<platform::LevelRule> LevelRules() { return {&CheckPuzzleChain}; }

void MarkDirectStart(platform::World& world, bool practice) { HoldEnemiesForRun(world, practice ? 0 : 1); }

}  // namespace game
