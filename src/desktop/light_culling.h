#pragma once
// Which lights can touch which meshes, and which meshes the camera can see.
// Software GL pays for every light in every shaded pixel, so each draw gets
// only the lights whose reach overlaps the mesh's bounding sphere, and a mesh
// wholly outside the view is not drawn at all. Tests are conservative: a
// light or mesh is dropped only when it cannot contribute.
#include <vector>

#include "platform/math.h"

namespace desktop {

enum class LightKind { Point = 0, Spot = 1, Directional = 2 };

struct SceneLight {
  LightKind kind = LightKind::Point;
  glm::vec3 position{0};
  float range = 10;
  glm::vec3 axis{0, 0, 1};  // unit, spot and directional lights shine along it
  float cosHalfCone = 0;    // spot lights: cosine of half the cone angle
};

struct BoundingSphere {
  glm::vec3 center{0};
  float radius = 0;
};

// The sphere around `positions` (their box's centre and half diagonal).
BoundingSphere BoundsOf(const std::vector<glm::vec3>& positions);
// The sphere carried by a model matrix (radius grows with the largest scale).
BoundingSphere Transformed(const BoundingSphere& local, const glm::mat4& model);

bool LightReaches(const SceneLight& light, const BoundingSphere& sphere);
// Against the six planes of the view-projection's frustum.
bool InView(const glm::mat4& viewProjection, const BoundingSphere& sphere);

}  // namespace desktop
