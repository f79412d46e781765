#include "platform/navigation/nav_geometry.h"

#include <array>

#include <glm/vec4.hpp>

namespace platform::nav {

void NavGeometry::AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  const int base = static_cast<int>(vertices.size());
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                               (i & 4) ? h.z : -h.z);
    vertices.push_back(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
  }
  // Two triangles per face, clockwise seen from outside in a left-handed
  // frame (the top seen from above, +X right and +Z up the page: 2 → 6 → 7
  // turns clockwise). That is the same order Recast calls up-facing.
  static constexpr std::array<int, 36> kFaces = {
      2, 6, 7, 2, 7, 3,  // +Y top
      0, 1, 5, 0, 5, 4,  // -Y bottom
      0, 2, 3, 0, 3, 1,  // -Z back
      4, 5, 7, 4, 7, 6,  // +Z front
      0, 4, 6, 0, 6, 2,  // -X left
      1, 3, 7, 1, 7, 5,  // +X right
  };
  for (int index : kFaces) indices.push_back(base + index);
}

void NavGeometry::AddBox(glm::vec3 min, glm::vec3 max) {
  AddBox(glm::mat4(1.0f), (min + max) * 0.5f, max - min);
}

}  // namespace platform::nav
