/*
 * Turns a shape description and a scale into a Bullet collision shape whose dimensions already
 * include the scale. BuildShape picks the conversion by the kind of shape: primitives use the
 * absolute scale and return a shape alone, while MakeMesh keeps the sign and also returns the
 * arrays that Bullet reads in place. That storage must therefore live as long as the mesh shape.
 */
#include "platform/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform::physics {
namespace {

constexpr float kMinSize = 0.001f;
// Bullet keeps a box's rounding margin inside its extents; a thin box must not
// get a margin larger than itself.
constexpr float kBoxMargin = 0.04f;

// Negative sizes lose their sign, and zero, NaN or infinity become the minimum: -2 gives 2, 0
// gives 0.001.
float Size(float value) { return std::isfinite(value) ? std::max(std::abs(value), kMinSize) : kMinSize; }

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, Axis axis) {
  radius = Size(radius);
  // Bullet wants only the straight part between the caps. Height 1.8 with radius 0.3 leaves 1.2;
  // height 0.5 would leave -0.1, so it becomes 0 and the capsule is a sphere.
  const float cylinder = std::max(Size(height) - 2.0f * radius, 0.0f);
  switch (axis) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

BuiltShape MakeMesh(const TriangleMesh& source, glm::vec3 scale) {
  auto mesh = std::make_unique<MeshStorage>();
  mesh->positions.reserve(source.vertices.size() * 3);
  for (const glm::vec3& v : source.vertices) {
    // A bad vertex is replaced, not skipped, because removing it would shift the indices of those
    // after it.
    const glm::vec3 p = IsFinite(v * scale) ? v * scale : glm::vec3(0.0f);
    mesh->positions.insert(mesh->positions.end(), {p.x, p.y, p.z});
  }
  // Triangles that point past the vertex list are dropped rather than read.
  const std::size_t vertexCount = source.vertices.size();
  // An incomplete triangle at the end is ignored: 7 indices make 2 triangles.
  for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    const std::uint32_t a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
    if (a < vertexCount && b < vertexCount && c < vertexCount) {
      mesh->indices.insert(mesh->indices.end(), {int(a), int(b), int(c)});
    }
  }
  BuiltShape built;
  if (mesh->indices.empty()) {
    built.shape = std::make_unique<btEmptyShape>();  // nothing to hit, but still a body
    return built;
  }
  btIndexedMesh part;
  part.m_numTriangles = int(mesh->indices.size() / 3);
  // Bullet keeps these raw pointers, so neither vector may grow from here on.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = int(vertexCount);
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = sizeof(btScalar) == sizeof(double) ? PHY_DOUBLE : PHY_FLOAT;
  mesh->array.addIndexedMesh(part, PHY_INTEGER);
  built.shape = std::make_unique<btBvhTriangleMeshShape>(&mesh->array, true);
  // Moving the unique_ptr leaves the storage at its address, so the shape's pointer to the array
  // stays valid.
  built.mesh = std::move(mesh);
  return built;
}

}  // namespace

BuiltShape BuildShape(const Shape& shape, glm::vec3 scale) {
  struct Visitor {
    glm::vec3 s;      // |scale|: primitives only grow or shrink
    glm::vec3 scale;  // a mesh may also be mirrored
    BuiltShape operator()(const Box& box) const {
      const btVector3 half(Size(box.halfExtents.x * s.x), Size(box.halfExtents.y * s.y), Size(box.halfExtents.z * s.z));
      auto shape = std::make_unique<btBoxShape>(half);
      // A smallest half extent of 0.02 gets a margin of 0.01; from 0.08 upwards the cap of 0.04
      // applies.
      shape->setMargin(std::min(kBoxMargin, 0.5f * float(std::min({half.x(), half.y(), half.z()}))));
      return {std::move(shape), nullptr};
    }
    BuiltShape operator()(const Sphere& sphere) const {
      // A sphere cannot stretch, so the largest factor wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      return {std::make_unique<btSphereShape>(Size(sphere.radius * std::max({s.x, s.y, s.z}))), nullptr};
    }
    BuiltShape operator()(const Capsule& capsule) const {
      // Used as an index, so the axes must be numbered x, y, z from 0. For Y at scale (2, 3, 1),
      // the length factor is 3 and the radius factor 2.
      const int along = int(capsule.axis);
      const float length = s[along];
      const float across = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
      return {MakeCapsule(capsule.radius * across, capsule.height * length, capsule.axis), nullptr};
    }
    BuiltShape operator()(const TriangleMesh& mesh) const { return MakeMesh(mesh, scale); }
  };
  return std::visit(Visitor{glm::abs(scale), scale}, shape);
}

std::unique_ptr<btCapsuleShape> BuildUprightCapsule(float radius, float height) {
  radius = Size(radius);
  return std::make_unique<btCapsuleShape>(radius, std::max(Size(height) - 2.0f * radius, 0.0f));
}

}  // namespace platform::physics
