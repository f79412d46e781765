#include "desktop/light_culling.h"

#include <algorithm>
#include <cmath>

namespace desktop {

LocalBox BoundsOf(const std::vector<glm::vec3>& positions) {
  if (positions.empty()) return {};
  glm::vec3 lo = positions.front(), hi = lo;
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

WorldBounds Place(const LocalBox& local, const glm::mat4& model) {
  WorldBounds b;
  b.center = glm::vec3(model * glm::vec4(local.center, 1));
  float scale[3];
  for (int i = 0; i < 3; ++i) {
    glm::vec3 column(model[i]);
    scale[i] = glm::length(column);
    b.axis[i] = scale[i] > 0 ? column / scale[i] : glm::vec3(0);
    b.half[i] = local.half[i] * scale[i];
  }
  b.sphere = {b.center, glm::length(local.half) * std::max({scale[0], scale[1], scale[2]})};
  // Rotation and scale keep the axes square to each other; a shear (a
  // rotated child of a stretched parent) does not, and then only the sphere
  // is trusted.
  b.box = std::abs(glm::dot(b.axis[0], b.axis[1])) < 1e-4f && std::abs(glm::dot(b.axis[1], b.axis[2])) < 1e-4f &&
          std::abs(glm::dot(b.axis[0], b.axis[2])) < 1e-4f;
  return b;
}

namespace {
float DistanceToBox(const glm::vec3& p, const WorldBounds& b) {
  glm::vec3 d = p - b.center, outside(0);
  for (int i = 0; i < 3; ++i) {
    float t = glm::dot(d, b.axis[i]);
    outside[i] = std::max(0.f, std::abs(t) - b.half[i]);
  }
  return glm::length(outside);
}
}  // namespace

bool LightReaches(const SceneLight& light, const WorldBounds& bounds) {
  if (light.kind == LightKind::Directional) return true;
  const BoundingSphere& s = bounds.sphere;
  glm::vec3 v = s.center - light.position;
  float distSq = glm::dot(v, v);
  float reach = light.range + s.radius;
  if (distSq > reach * reach) return false;
  if (bounds.box && DistanceToBox(light.position, bounds) > light.range) return false;
  if (light.kind == LightKind::Point) return true;
  // Cone against sphere: the sphere is out when it lies wholly outside the
  // cone's side (distance from the cone's surface greater than the radius)
  // or wholly behind the apex.
  float along = glm::dot(v, light.axis);
  if (along < -s.radius) return false;
  float c = std::clamp(light.cosHalfCone, -1.f, 1.f);
  float sinA = std::sqrt(std::max(0.f, 1 - c * c));
  float across = std::sqrt(std::max(0.f, distSq - along * along));
  float fromSide = c * across - along * sinA;
  return fromSide <= s.radius;
}

bool InView(const glm::mat4& m, const BoundingSphere& s) {
  // Rows of the matrix combine into the planes (Gribb and Hartmann).
  glm::vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  const glm::vec4 planes[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                               row[3] - row[1], row[3] + row[2], row[3] - row[2]};
  for (const glm::vec4& p : planes) {
    float len = glm::length(glm::vec3(p));
    if (len <= 0) continue;
    if ((glm::dot(glm::vec3(p), s.center) + p.w) / len < -s.radius) return false;
  }
  return true;
}

}  // namespace desktop
