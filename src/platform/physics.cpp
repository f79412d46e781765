// Placeholder until the Bullet backend is wired in: no bodies, no hits.
#include "platform/physics.h"

#include "platform/world.h"

namespace platform {

// Answers every cast with a miss and drops forces and velocities; what still takes effect is the
// kinematic flag and a character's move, which goes straight to its transform.
struct Physics::Impl {};

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because a unique_ptr needs the full type to delete it.
Physics::~Physics() = default;
// The hit argument is left untouched, so callers must check the result before reading it.
bool Physics::Raycast(const vec3&, const vec3&, RaycastHit&, float, LayerMask, bool) { return false; }
bool Physics::SphereCast(const vec3&, float, const vec3&, RaycastHit&, float, LayerMask, bool) { return false; }
void Physics::CollectStaticTriangles(std::vector<vec3>&, std::vector<int>&) const {}
void Physics::Step(float) {}

Rigidbody* Collider::AttachedRigidbody() const {
  auto r = gameObject().GetComponentInParent<Rigidbody>();
  return r.get();
}
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}
vec3 Rigidbody::Velocity() const { return vec3(0); }
void Rigidbody::SetVelocity(const vec3&) {}
void Rigidbody::SetKinematic(bool on) { isKinematic = on; }
void Rigidbody::AddForce(const vec3&, ForceMode) {}
void Rigidbody::AddForceAtPosition(const vec3&, const vec3&, ForceMode) {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
int CharacterController::Move(const vec3& d) {
  // No sweep limits the move: from (1, 0, 2), a d of (0, -1, 0) ends at (1, -1, 2).
  transform().SetPosition(transform().Position() + d);
  return 0;
}
void CharacterController::OnEnable() {}

}  // namespace platform
