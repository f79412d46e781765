#include "world/door_lockers.h"

#include "platform/core/registry.h"
#include "world/scene_actions.h"

namespace game {
namespace {

// The door turns to the locker's angles as read at the moment it slams.
template <class T> void SlamAndVanish(T& locker, platform::Collider& other) {
  if (BodyTagged(other, "Player")) {
    TurnTo(*locker.door, locker.ShutAngles(), 3);
    locker.door->SetTag("Door8");
  }
  locker.entity().SetActive(false);
}

template <class T> void DescribeLocker(platform::TypeBuilder<T>& t) {
  t.Field("isunlocked", &T::isunlocked, "Not read by the game.");
  t.Field("door", &T::door, "The door that slams shut and locks behind the player.");
}

}  // namespace

platform::vec3 DoorLocker::ShutAngles() const {
  const platform::vec3 e = WorldEuler(*door);
  return {e.x, -90, e.z};
}

// The basement door's locked pose is given by its local readings, passed on
// as the target angles.
platform::vec3 BasementDoorLocker::ShutAngles() const {
  const platform::vec3 e = LocalEuler(*door);
  return {e.x, e.y, -90};
}

void DoorLocker::OnTriggerExit(platform::Collider& other) { SlamAndVanish(*this, other); }
void BasementDoorLocker::OnTriggerExit(platform::Collider& other) { SlamAndVanish(*this, other); }

void DoorLocker::Describe(platform::TypeBuilder<DoorLocker>& t) {
  t.Doc("Behind a door: the player's leaving slams it to world y -90 and locks it (tag Door8), once.");
  DescribeLocker(t);
}

void BasementDoorLocker::Describe(platform::TypeBuilder<BasementDoorLocker>& t) {
  t.Doc("Behind the basement door: the player's leaving slams it to z -90 and locks it (tag Door8), once.");
  DescribeLocker(t);
}

}  // namespace game
