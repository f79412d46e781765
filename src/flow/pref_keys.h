#pragma once
// Every key the game keeps in the preferences store, with the type it is
// stored as. Whoever writes keys from outside the game's own scripts (a
// scenario's "prefs", a tool) asks here, so that a float setting written as
// 70 is stored as the float 70 the game reads back, not as the integer 70
// that a float read would see as 0.
#include <optional>
#include <string_view>

namespace platform {
class World;
}

namespace game {

enum class PrefType { Int, Float, String };

// The type of a key the game reads or writes: an exact key ("BunnyOn"), or
// a slot prefix followed by decimal digits ("Saved2", "LoadX0", "NmN112").
// Nothing for a key the game does not know.
std::optional<PrefType> KnownPrefType(std::string_view key);

// "BunnyOn" as this run reads it: the mode a launch option holds for the run
// (a level started from the command line), else the stored one.
int EnemiesOn(platform::World& world);
// The loading screen's choice: stored, and any launch option's hold ends.
void StoreEnemiesOn(platform::World& world, int on);
// A level started from the command line plays in this mode for the whole
// run, and the player's stored mode stays as it was.
void HoldEnemiesForRun(platform::World& world, int on);

}  // namespace game
