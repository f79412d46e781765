#pragma once
// Internal to the navigation backend: turns triangles into a Detour mesh.
// Included only by the backend's own sources, so Detour stays hidden from
// the rest of the game.
#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <glm/vec3.hpp>

#include "platform/navigation/nav_world.h"

namespace platform::nav {

// Every walkable polygon carries this flag; Detour's default query filter
// skips polygons without flags, so a mesh left at Recast's 0 finds no path.
inline constexpr unsigned short kWalkableFlag = 0x01;

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The mesh: one tile for a small world, square tiles for a large one (see
// BakeSettings::tileSize); or null with *error set.
NavMeshPtr BakeNavMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                       const BakeSettings& settings, std::string* error);

}  // namespace platform::nav
