#pragma once
// Which lights can touch which meshes, and which meshes the camera can see.
// Software GL pays for every light in every shaded pixel, so each draw gets
// only the lights whose reach overlaps the mesh (its bounding sphere, then
// its box: floors and walls are long and thin), and a mesh wholly outside the
// view is not drawn at all. Tests are conservative: a light or mesh is
// dropped only when it cannot contribute.
#include <vector>

#include "platform/core/math.h"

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

// A mesh's own axis-aligned box.
struct LocalBox {
  glm::vec3 center{0}, half{0};
};
LocalBox BoundsOf(const std::vector<glm::vec3>& positions);

// A mesh's box placed in the world, and the sphere around it.
struct WorldBounds {
  BoundingSphere sphere;
  glm::vec3 center{0}, axis[3], half{0};  // the box: unit axes, half extents along them
  bool box = false;                         // false when the model shears the box (sphere only)
};
WorldBounds Place(const LocalBox& local, const glm::mat4& model);

bool LightReaches(const SceneLight& light, const WorldBounds& bounds);
// Against the six planes of the view-projection's frustum.
bool InView(const glm::mat4& viewProjection, const BoundingSphere& sphere);

}  // namespace desktop
