#pragma once
// The content check's proof that a level can be finished, run on every scene
// of the build list that holds a player record:
//  - every item that a lock or an exit's handler needs can be reached on foot
//    from the player's start: a point of the navigation mesh connected to the
//    start lies within the look ray's length of it (the eye above that point);
//  - the locks can be undone in some order: walking the chain from the start,
//    a door that a lock opens is a wall until that lock is undone, an item
//    that a lock frees (the safe's contents, the gear under the blockage, the
//    code file behind the screws) cannot be taken before, and every lock must
//    end up undone. A lock whose item lies only behind itself, or behind a
//    cycle of locks, is reported;
//  - every exit (main door, basement, gate, single-lock doors, keyholes) has
//    each of its steps run by some button the scan offers, on as many
//    objects as it takes (the basement's two planks);
//  - no door that a volume slams can shut the player away from all that
//    (world/lock_ins.h), walking the same chain again from either side.
// What a lock needs comes from the look scan's own table (the flag a lock's
// button waits for) and what an item gives from running the item's own
// pick-up or slot handler on the level's player record, so no level lists
// its puzzle by hand.
#include <string>
#include <vector>

namespace platform {
class World;
struct ContentFault;
}  // namespace platform

namespace game {

// Runs the pick-up, slot and lock handlers it probes on the level's own
// objects: once per loaded level, in a world that is thrown away after.
void CheckPuzzleChain(platform::World& world, const std::string& scene, std::vector<platform::ContentFault>& faults);

}  // namespace game
