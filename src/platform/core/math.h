#pragma once
// World conventions: left-handed, +X right, +Y up, +Z forward, degrees.
// Euler angles apply Z, then X, then Y; a positive x pitches forward down,
// a positive y turns it right. Angles are reported in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

quat EulerToQuat(const vec3& degrees);
vec3 QuatToEuler(const quat& q);       // each component in [0, 360)
float NormalizeAngle(float degrees);   // into [0, 360)
// Spherical interpolation whose factor is clamped to [0, 1]: t >= 1 lands on b.
quat Slerp(const quat& a, const quat& b, float t);
quat LookRotation(const vec3& forward, const vec3& up = vec3(0, 1, 0));
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(const vec3& current, const vec3& target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float Clamp01(float v);

}  // namespace platform
