/*
 * Bakes a private mesh from the world's static triangles plus the wall boxes, then floods it from
 * the start. The constructor does all of this; a failed step leaves the reached list empty and a
 * reason in why_, and the queries only read that list.
 */
#include "platform/navigation/nav_reach.h"

#include <cstdint>

#include "platform/core/world.h"
#include "platform/navigation/nav_world.h"
#include "platform/physics/physics.h"

namespace platform {

struct NavReach::Impl {
  // No agent is added, but mesh lookups need the crowd's filter, so one slot is kept.
  nav::NavWorld nav{1};
  std::vector<std::uint64_t> reached;
};

namespace {

// Twelve triangles, both windings welcome (the bake takes either).
void AddBox(const NavBox& box, std::vector<vec3>& vertices, std::vector<int>& indices) {
  const int first = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i) {
    const vec3 corner((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
    vertices.push_back(box.center + box.rotation * (corner * box.halfSize));
  }
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // Splits each quad along a diagonal: 0, 1, 3, 2 gives triangles 0 1 3 and 0 3 2.
  for (const auto& f : kFaces)
    for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]}) indices.push_back(first + t);
}

}  // namespace

NavReach::NavReach(World& world, const NavBakeSettings& settings, const std::vector<NavBox>& walls, const vec3& start)
    : impl_(std::make_unique<Impl>()) {
  std::vector<vec3> vertices;
  std::vector<int> indices;
  world.physics().CollectStaticTriangles(vertices, indices);
  // Tested before the walls go in, since their tops alone could bake as floor.
  if (indices.empty()) {
    why_ = "the level has no static colliders to walk on";
    return;
  }
  for (const NavBox& w : walls) AddBox(w, vertices, indices);
  const nav::BakeSettings s = nav::SettingsForAgent(settings);
  std::string error;
  if (!impl_->nav.Bake(vertices, indices, s, &error)) {
    why_ = "the navigation mesh could not be baked: " + error;
    return;
  }
  impl_->reached = impl_->nav.ConnectedPolygons(start);
  if (impl_->reached.empty()) why_ = "the player's start is not on the navigation mesh";
}

NavReach::~NavReach() = default;

bool NavReach::StartOnMesh() const { return !impl_->reached.empty(); }

// Scans the whole reached list; an empty one leaves out untouched.
bool NavReach::Nearest(const vec3& point, vec3* out) const { return impl_->nav.NearestOn(impl_->reached, point, out); }

}  // namespace platform
