#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kRad = 3.14159265358979323846f / 180.f;
}

quat EulerToQuat(const vec3& e) {
  // Z first, then X, then Y: q = qY * qX * qZ.
  quat qx = glm::angleAxis(e.x * kRad, vec3(1, 0, 0));
  quat qy = glm::angleAxis(e.y * kRad, vec3(0, 1, 0));
  quat qz = glm::angleAxis(e.z * kRad, vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

float NormalizeAngle(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  // Snap tiny negatives that round to 360 back to 0.
  if (a > 359.9999f) a = 0;
  return a;
}

vec3 QuatToEuler(const quat& q) {
  // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m10 = cos x sin z, m11 = cos x cos z (row, column).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sx = std::clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {NormalizeAngle(x / kRad), NormalizeAngle(y / kRad), NormalizeAngle(z / kRad)};
}

quat Slerp(const quat& a, const quat& b, float t) {
  t = Clamp01(t);
  if (t <= 0) return a;
  if (t >= 1) return b;
  return glm::normalize(glm::slerp(a, b, t));
}

quat LookRotation(const vec3& forward, const vec3& up) {
  if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
  vec3 f = glm::normalize(forward);
  vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, 1), f);  // forward is parallel to up
  if (glm::length(r) < 1e-6f) r = vec3(1, 0, 0);
  r = glm::normalize(r);
  vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(const vec3& current, const vec3& target, float maxDelta) {
  vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace platform
