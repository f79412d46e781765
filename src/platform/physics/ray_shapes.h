#pragma once
// Closed-form ray tests against primitive shapes in their local frame
// (internal). Bullet answers these with a general GJK cast, several times
// slower; every look ray crosses a dozen boxes, so this is the hot path.
//
// A ray that starts inside the shape does not hit it, as with Bullet's own
// convex ray test: casts never report the collider they start in.
#include <optional>

#include <LinearMath/btVector3.h>

namespace platform::physics {

struct LocalRayHit {
  btScalar t = 0;  // distance along the unit direction
  btVector3 normal{0, 0, 0};
};

std::optional<LocalRayHit> RayBox(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                  const btVector3& halfExtents);
std::optional<LocalRayHit> RaySphere(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                     btScalar radius);
// Capsule around the local `axis` (0, 1, 2) with its segment from
// -halfLength to +halfLength.
std::optional<LocalRayHit> RayCapsule(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                      btScalar radius, btScalar halfLength, int axis);

}  // namespace platform::physics
