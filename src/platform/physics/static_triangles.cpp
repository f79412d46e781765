// Static geometry as triangles, for the navigation bake.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/physics/scene_impl.h"

namespace platform::physics {
namespace {

// Appends one body's geometry to the caller's lists, moving vertices from the body's space to the
// world's. It holds references, so the lists must outlive it.
class TriangleSink {
 public:
  TriangleSink(const btTransform& transform, std::vector<glm::vec3>& vertices, std::vector<int>& indices)
      : transform_(transform), vertices_(vertices), indices_(indices) {}

  int Vertex(const btVector3& local) {
    vertices_.push_back(ToGlm(transform_ * local));
    // The index counts everything already in the shared list, so triangles of different bodies can
    // sit side by side without renumbering.
    return int(vertices_.size() - 1);
  }
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Corners must follow the outline in order. Both halves share the a-c diagonal and keep the
  // quad's winding.
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  btTransform transform_;
  std::vector<glm::vec3>& vertices_;
  std::vector<int>& indices_;
};

void AddBox(TriangleSink& sink, const btVector3& half) {
  int corner[8];
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks the sign on one axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // binary 101, so it lies at +x, -y, +z.
    corner[i] = sink.Vertex(btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                                      i & 4 ? half.z() : -half.z()));
  }
  // Wound so that cross(b - a, c - a) points out of the box.
  sink.Quad(corner[0], corner[4], corner[6], corner[2]);  // -x
  // For example, 1 to 3 runs along +y and 1 to 7 along +y+z; their cross product points to +x.
  sink.Quad(corner[1], corner[3], corner[7], corner[5]);  // +x
  sink.Quad(corner[0], corner[1], corner[5], corner[4]);  // -y
  sink.Quad(corner[2], corner[6], corner[7], corner[3]);  // +y
  sink.Quad(corner[0], corner[2], corner[3], corner[1]);  // -z
  sink.Quad(corner[4], corner[5], corner[7], corner[6]);  // +z
}

// A coarse capsule (a sphere when halfLength is 0) around local `axis`: good
// enough for walkable-area baking, which is all this is for.
void AddRound(TriangleSink& sink, float radius, float halfLength, int axis) {
  constexpr int kSegments = 12;
  constexpr int kRingsPerCap = 3;
  // The other two axes follow in cyclic order, which keeps the frame right-handed, so one winding
  // faces outwards whichever axis is chosen.
  auto local = [axis](float along, float x, float y) {
    btVector3 v;
    v[axis] = along;
    v[(axis + 1) % 3] = x;
    v[(axis + 2) % 3] = y;
    return v;
  };
  const int bottom = sink.Vertex(local(-halfLength - radius, 0, 0));
  std::vector<int> previous;
  for (int ring = 1; ring <= 2 * kRingsPerCap; ++ring) {
    // Rings 1..kRingsPerCap close the lower cap; the rest mirror them above.
    const bool upper = ring > kRingsPerCap;
    // Rings 1 to 6 use steps 1, 2, 3, 3, 4, 5, which are angles of -60, -30, 0, 0, 30 and 60
    // degrees. The equator comes twice, once at each end of the straight part, so the quads
    // between them form the cylinder. For a sphere those two rings coincide. The poles are single
    // vertices added separately.
    const int step = upper ? ring - 1 : ring;
    const float angle = -glm::half_pi<float>() + glm::half_pi<float>() * float(step) / float(kRingsPerCap);
    const float along = radius * std::sin(angle) + (upper ? halfLength : -halfLength);
    const float across = radius * std::cos(angle);
    std::vector<int> current;
    for (int s = 0; s < kSegments; ++s) {
      const float around = glm::two_pi<float>() * float(s) / float(kSegments);
      current.push_back(sink.Vertex(local(along, across * std::cos(around), across * std::sin(around))));
    }
    for (int s = 0; s < kSegments; ++s) {
      // Wraps the last segment round to the first, 11 to 0, to close the ring.
      const int next = (s + 1) % kSegments;
      if (previous.empty()) {
        // Next comes before current here, the reverse of the top fan, so that the lower cap faces
        // down and out.
        sink.Triangle(bottom, current[next], current[s]);
      } else {
        sink.Quad(previous[s], previous[next], current[next], current[s]);
      }
    }
    previous = std::move(current);
  }
  // Close the top with the mirror of the lowest ring's fan.
  const int top = sink.Vertex(local(halfLength + radius, 0, 0));
  for (int s = 0; s < kSegments; ++s) sink.Triangle(top, previous[s], previous[(s + 1) % kSegments]);
}

}  // namespace

// Adds to the lists without clearing them, so what the caller already collected stays valid. Empty
// slots, bodies out of the world, triggers, characters and whatever can move are passed over.
void PhysicsScene::CollectStaticTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
  for (const auto& record : impl_->bodies) {
    if (!record || !record->inWorld || record->trigger || record->character || record->motion != Motion::Static) {
      continue;
    }
    TriangleSink sink(record->body->getWorldTransform(), vertices, indices);
    const btCollisionShape& shape = *record->shape;
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        AddBox(sink, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        // With no straight part the axis hardly matters; 1 puts the poles on local y.
        AddRound(sink, float(static_cast<const btSphereShape&>(shape).getRadius()), 0.0f, 1);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        AddRound(sink, float(capsule.getRadius()), float(capsule.getHalfHeight()), capsule.getUpAxis());
        break;
      }
      case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        const MeshStorage& mesh = *record->mesh;
        // Must be read before the vertices are added. Mesh indices count from 0, so with 100
        // vertices already in the list, index 2 becomes 102. Every mesh vertex is added, even an
        // unused one, or this offset would not hold.
        const int first = int(vertices.size());
        for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
          sink.Vertex(btVector3(mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]));
        }
        for (int index : mesh.indices) indices.push_back(first + index);
        break;
      }
      default:
        break;  // empty shapes
    }
  }
}

}  // namespace platform::physics
