#pragma once
// The built-in meshes, shared by the renderer and by mesh colliders so that
// what is drawn is what is hit. All are unit-sized around the origin (scale
// them with the transform): "box" 1 x 1 x 1; "sphere" diameter 1; "cylinder"
// diameter 1, height 1; "capsule" diameter 1, height 2; "plane" 1 x 1 in XZ
// facing up; "quad" 1 x 1 in XY facing -Z (toward a camera looking down +Z).
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct MeshData {
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<unsigned> indices;  // triangles
};

// Null for an unknown name. Built once, shared.
const MeshData* BuiltinMesh(std::string_view name);

}  // namespace platform
