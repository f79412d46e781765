#pragma once
// The content check's proof that no volume can leave the player shut out: a
// door that a locker or a scare slams counts as shut for good, from either
// side, from the moment its volume can be reached from the player's start.
// From each side of it the player could stand on by then, the puzzle chain
// is walked afresh with that door a wall; a side from which a lock, an item a
// lock needs or an exit's button can no longer be got to is a fault naming
// the door and the volume that slams it. Run by the puzzle chain's check.
#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/nav_reach.h"

namespace platform {
class Entity;
class World;
struct ContentFault;
}  // namespace platform

namespace game {

// A walk of the chain from another place, a door shut for good (its solid
// boxes in the shut pose).
struct ChainTrial {
  platform::vec3 start{0};  // a point of the floor
  float eyeUp = 0;          // the eye above the floor
  const platform::Entity* door = nullptr;
  std::vector<platform::NavBox> shut;
};

// The chain walked from the player's start (no trial) or a trial's: what
// finishing the level takes that the walk gets done, in the level's order.
using ChainWalk = std::function<std::vector<const platform::Entity*>(const ChainTrial*)>;

void CheckLockIns(platform::World& world, const std::string& scene, const ChainWalk& walk,
                  std::vector<platform::ContentFault>& faults);

}  // namespace game
