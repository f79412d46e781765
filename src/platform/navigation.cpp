// Placeholder until the Recast/Detour backend is wired in.
#include "platform/navigation.h"

#include "platform/world.h"

namespace platform {

// Defined ahead of the constructor and destructor because unique_ptr needs the complete type to
// create and delete it.
struct Navigation::Impl {};

Navigation::Navigation(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
Navigation::~Navigation() = default;
bool Navigation::Bake(const NavBakeSettings&) { return true; }
void Navigation::Update(float) {}

bool NavMeshAgent::SetDestination(const vec3&) { return false; }
// Matches RemainingDistance below: the destination is the object's own position, so the distance
// left is zero.
vec3 NavMeshAgent::Destination() const { return transform().Position(); }
vec3 NavMeshAgent::NextPosition() const { return transform().Position(); }
float NavMeshAgent::RemainingDistance() const { return 0; }
bool NavMeshAgent::HasPath() const { return false; }
vec3 NavMeshAgent::Velocity() const { return vec3(0); }
bool NavMeshAgent::IsOnNavMesh() const { return false; }
// Places the object directly at the given point, with no path or mesh consulted, and reports
// success.
bool NavMeshAgent::Warp(const vec3& p) {
  transform().SetPosition(p);
  return true;
}
void NavMeshAgent::ResetPath() {}
void NavMeshAgent::OnEnable() {}
void NavMeshAgent::OnDisable() {}

}  // namespace platform
