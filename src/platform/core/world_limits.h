#pragma once
// How far and how large anything in a scene may be. The physics library
// corrupts its own memory with coordinates of 1e13 and beyond, and nothing in
// a house is kilometres away, so the bounds sit far below that and far above
// any real content. Scene files giving more are content faults; scripts that
// try it are refused with a log line.
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/value.h"

namespace platform {

constexpr float kMaxCoordinate = 1e5f;  // metres from the origin, on each axis
constexpr float kMaxScale = 1e4f;       // on each axis
constexpr float kMaxExtent = 1e5f;      // collider sizes, radii, heights, distances in component fields
constexpr float kMaxAngle = 1e6f;       // degrees, in Euler angles

inline bool Within(float x, float limit) { return std::isfinite(x) && std::fabs(x) <= limit; }
inline bool Within(const vec3& v, float limit) { return Within(v.x, limit) && Within(v.y, limit) && Within(v.z, limit); }
// Every number in a value (a number, or a list of them at any depth) within +-limit.
inline bool NumbersWithin(const Value& v, float limit) {
  if (v.IsNumber()) return std::isfinite(v.AsNumber()) && std::fabs(v.AsNumber()) <= limit;
  if (v.IsArray())
    for (const Value& x : v.AsArray())
      if (!NumbersWithin(x, limit)) return false;
  return true;
}

}  // namespace platform
