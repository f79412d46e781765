#pragma once
// How many walls stand between the listener and a sound: rays from the
// listener toward the source, each stepping past the solid collider it hit.
// The source's own object and the player's body are not walls; triggers are
// never hit. Counts at most `most`.
#include "platform/core/math.h"

namespace platform {
class Physics;
class Entity;
}  // namespace platform

namespace desktop {

int WallsBetween(platform::Physics& physics, const platform::vec3& listener, const platform::vec3& source,
                 const platform::Entity* sourceObject, int most = 3);

}  // namespace desktop
