#pragma once
// Triangles of the static world gathered for a bake. The scene core adds its
// colliders here and hands vertices and indices to NavWorld::Bake.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform::nav {

struct NavGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle

  // A box given by its centre and size in the space of `toWorld` (a box
  // collider: centre and size local to its object). Faces are wound
  // clockwise seen from outside, the left-handed front-face convention.
  void AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size);
  // An axis-aligned box between two corners, in world space.
  void AddBox(glm::vec3 min, glm::vec3 max);
};

}  // namespace platform::nav
