#pragma once
// Turns the public shape descriptions into Bullet shapes (internal).
#include <memory>

#include "platform/physics/scene_impl.h"

namespace platform::physics {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshStorage> mesh;  // set for triangle meshes
};

// Scale is baked into the dimensions (see physics_types.h); sizes are kept
// at 1 mm or more so that no shape degenerates.
BuiltShape BuildShape(const Shape& shape, glm::vec3 scale);
// An upright capsule; height is end to end and never less than 2 * radius.
std::unique_ptr<btCapsuleShape> BuildUprightCapsule(float radius, float height);

}  // namespace platform::physics
