/*
 * Solves each ray and shape pair directly in the shape's local frame and returns the entry
 * distance with the outward normal, or nothing on a miss or a hit beyond maxT. Directions must be
 * unit length, since the sphere equation leaves out its leading coefficient. The functions share
 * no state; the sphere test also serves as the capsule's caps.
 */
#include "platform/physics/ray_shapes.h"

#include <cmath>

namespace platform::physics {
namespace {

// Ray against a sphere at `centre`, from outside; t of the entry point.
std::optional<btScalar> EnterSphere(const btVector3& origin, const btVector3& direction, const btVector3& centre,
                                    btScalar radius) {
  const btVector3 m = origin - centre;
  const btScalar b = m.dot(direction);
  const btScalar c = m.length2() - radius * radius;
  if (c > 0 && b > 0) return std::nullopt;  // outside and moving away
  // Smaller root of t*t + 2bt + c = 0. From (-3, 0, 0) along +x at a unit sphere on the origin, b
  // = -3 and c = 8, so t = 3 - 1 = 2.
  const btScalar discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  return -b - std::sqrt(discriminant);
}

}  // namespace

std::optional<LocalRayHit> RayBox(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                  const btVector3& halfExtents) {
  btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar o = origin[axis], d = direction[axis], h = halfExtents[axis];
    if (std::abs(d) < btScalar(1e-12)) {
      if (o < -h || o > h) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    btScalar near = (-h - o) / d, far = (h - o) / d;
    if (near > far) std::swap(near, far);
    // The ray is inside the box only while inside all three slabs, so the latest entry and
    // earliest exit count. On a tie the lower axis keeps the normal.
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    if (far < exit) exit = far;
    if (enter > exit) return std::nullopt;
  }
  // No axis is set when every direction component is near zero; a negative entry also covers a box
  // behind the ray.
  if (enterAxis < 0 || enter < 0 || enter > maxT) return std::nullopt;  // inside, or out of reach
  LocalRayHit hit;
  hit.t = enter;
  hit.normal[enterAxis] = direction[enterAxis] > 0 ? -1 : 1;
  return hit;
}

std::optional<LocalRayHit> RaySphere(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                     btScalar radius) {
  if (origin.length2() <= radius * radius) return std::nullopt;
  const auto t = EnterSphere(origin, direction, btVector3(0, 0, 0), radius);
  if (!t || *t > maxT) return std::nullopt;
  return LocalRayHit{*t, (origin + direction * *t) / radius};
}

std::optional<LocalRayHit> RayCapsule(const btVector3& origin, const btVector3& direction, btScalar maxT,
                                      btScalar radius, btScalar halfLength, int axis) {
  const btScalar along = origin[axis];
  const btScalar clamped = along < -halfLength ? -halfLength : (along > halfLength ? halfLength : along);
  btVector3 nearest(0, 0, 0);
  nearest[axis] = clamped;
  if ((origin - nearest).length2() <= radius * radius) return std::nullopt;  // starts inside

  std::optional<btScalar> best;
  // The side: an infinite cylinder, kept where it lies between the caps.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const btScalar a = direction[u] * direction[u] + direction[v] * direction[v];
  // Parallel to the axis, a is near zero and would break the division; only the caps can be hit
  // then.
  if (a > btScalar(1e-12)) {
    const btScalar b = origin[u] * direction[u] + origin[v] * direction[v];
    const btScalar c = origin[u] * origin[u] + origin[v] * origin[v] - radius * radius;
    const btScalar discriminant = b * b - a * c;
    if (discriminant >= 0) {
      const btScalar t = (-b - std::sqrt(discriminant)) / a;
      const btScalar at = origin[axis] + direction[axis] * t;
      // The capsule lies within this cylinder, so a valid side hit is the first contact and the
      // caps can be skipped.
      if (t >= 0 && at >= -halfLength && at <= halfLength) best = t;
    }
  }
  // The caps: whichever sphere the ray enters first, if the side missed.
  if (!best) {
    for (btScalar end : {-halfLength, halfLength}) {
      btVector3 centre(0, 0, 0);
      centre[axis] = end;
      const auto t = EnterSphere(origin, direction, centre, radius);
      if (t && *t >= 0 && (!best || *t < *best)) best = t;
    }
  }
  if (!best || *best > maxT) return std::nullopt;
  const btVector3 point = origin + direction * *best;
  btVector3 core(0, 0, 0);
  // The nearest core point gives a radial normal on the side and one from the end centre on a cap.
  core[axis] = point[axis] < -halfLength ? -halfLength : (point[axis] > halfLength ? halfLength : point[axis]);
  return LocalRayHit{*best, (point - core).normalized()};
}

}  // namespace platform::physics
