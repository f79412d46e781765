#pragma once
// Tweens: turn an object to given Euler angles over a given time (scaled
// time; a newer tween on the same object replaces the older one).
#include <vector>

#include "platform/core/object.h"

namespace platform {

class World;

class Tweens {
 public:
  // Made like every service, with its world; tweens need nothing from it.
  explicit Tweens(World&) {}
  // Local Euler angles, eased in and out, along the shortest way.
  void RotateTo(Entity& object, const vec3& localEuler, float seconds);
  // World Euler angles: the target is converted to local angles under the
  // parent's rotation at the moment of the request (doors hang under turned
  // rooms and frames; their parents do not turn while they swing).
  void RotateToWorld(Entity& object, const vec3& worldEuler, float seconds);
  bool IsTweening(const Entity& object) const;
  void Update(float dt);  // frame step 6

 private:
  struct Running {
    Ref<Entity> object;
    quat from, to;
    float elapsed = 0, duration = 0;
  };
  void Start(Entity& object, const quat& localTarget, float seconds);
  std::vector<Running> running_;
};

}  // namespace platform
