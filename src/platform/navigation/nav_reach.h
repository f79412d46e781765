#pragma once
// Where one walker can get to. A navigation mesh baked from a world's static
// colliders with the scene's settings (as the level load bakes it), plus
// boxes that stand for closed doors, and the part of it connected to a start
// point. The content check proves with it that a level's items can be
// reached; the world's own mesh and its agents are left alone.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/navigation.h"

namespace platform {

class World;

// A solid box added to the bake: a closed door, say. Half sizes in world
// units, turned by `rotation` about its centre.
struct NavBox {
  vec3 center{0};
  vec3 halfSize{0.5f};
  quat rotation{1, 0, 0, 0};
};

class NavReach {
 public:
  NavReach(World& world, const NavBakeSettings& settings, const std::vector<NavBox>& walls, const vec3& start);
  ~NavReach();
  NavReach(const NavReach&) = delete;
  NavReach& operator=(const NavReach&) = delete;

  // False when there is nothing to walk on, or `start` is not within 2 m of
  // the mesh; then nothing is reachable and Why() says which.
  bool StartOnMesh() const;
  const std::string& Why() const { return why_; }
  // The reachable point nearest `point` (straight line); false when nothing
  // is reachable.
  bool Nearest(const vec3& point, vec3* out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string why_;
};

}  // namespace platform
