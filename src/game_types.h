#pragma once
// The game's registration: the one place that names each subsystem's
// registration entry point (its register_*.cpp). The application builds its
// registry from here and hands it to the world and the content check; the
// engine layer never sees this header.
#include <vector>

#include "platform/content/scene_manager.h"

namespace platform {
class TypeRegistry;
class World;
}

namespace game {

void RegisterPlayerTypes(platform::TypeRegistry& r);
void RegisterEnemiesTypes(platform::TypeRegistry& r);
void RegisterWorldTypes(platform::TypeRegistry& r);
void RegisterMovementTypes(platform::TypeRegistry& r);
void RegisterFlowTypes(platform::TypeRegistry& r);
void RegisterScaresTypes(platform::TypeRegistry& r);
void RegisterCameraTypes(platform::TypeRegistry& r);

// Every subsystem's scripts, added to a registry that holds the engine's own.
void RegisterGameTypes(platform::TypeRegistry& r);

// The registry with every engine and game type. Built once, read-only after.
const platform::TypeRegistry& GameTypes();

// The game's rules over whole levels, for the content check: each level
// that holds a player can be finished (its items within reach, its chain of
// locks in some order).
std::vector<platform::LevelRule> LevelRules();

// A level started straight from the command line (a named scene, or practice)
// plays as if the loading screen had started it: "BunnyOn" 1, or 0 in
// practice mode, held for this run only: the player's stored mode is left
// alone. Called before the scene loads, since the player reads it when it is
// created.
void MarkDirectStart(platform::World& world, bool practice);

}  // namespace game
