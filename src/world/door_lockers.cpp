#include "world/door_lockers.h"

#include "platform/core/registry.h"
#include "world/scene_actions.h"

namespace game {
namespace {

// The door's locked angles, read from the door at the moment it slams.
using LockedAngles = platform::vec3 (*)(const platform::Entity& door);

void SlamAndVanish(platform::Script& locker, platform::Collider& other, const platform::Ref<platform::Entity>& door,
                   LockedAngles angles) {
  if (BodyTagged(other, "Player")) {
    TurnTo(*door, angles(*door), 3);
    door->SetTag("Door8");
  }
  locker.entity().SetActive(false);
}

template <class T> void DescribeLocker(platform::TypeBuilder<T>& t) {
  t.Field("isunlocked", &T::isunlocked, "Not read by the game.");
  t.Field("door", &T::door, "The door that slams shut and locks behind the player.");
}

}  // namespace

void DoorLocker::OnTriggerExit(platform::Collider& other) {
  SlamAndVanish(*this, other, door, [](const platform::Entity& d) {
    const platform::vec3 e = WorldEuler(d);
    return platform::vec3{e.x, -90, e.z};
  });
}

// The basement door's locked pose is given by its local readings, passed on
// as the target angles.
void BasementDoorLocker::OnTriggerExit(platform::Collider& other) {
  SlamAndVanish(*this, other, door, [](const platform::Entity& d) {
    const platform::vec3 e = LocalEuler(d);
    return platform::vec3{e.x, e.y, -90};
  });
}

void DoorLocker::Describe(platform::TypeBuilder<DoorLocker>& t) {
  t.Doc("Behind a door: the player's leaving slams it to world y -90 and locks it (tag Door8), once.");
  DescribeLocker(t);
}

void BasementDoorLocker::Describe(platform::TypeBuilder<BasementDoorLocker>& t) {
  t.Doc("Behind the basement door: the player's leaving slams it to z -90 and locks it (tag Door8), once.");
  DescribeLocker(t);
}

}  // namespace game
