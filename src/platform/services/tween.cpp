/*
 * Both kinds of turn become a local target rotation in Start, which keeps one entry per object;
 * Update then moves the entries on and drops them once finished or their object is gone.
 */
#include "platform/services/tween.h"

#include <algorithm>

namespace platform {

void Tweens::RotateTo(Entity& object, const vec3& localEuler, float seconds) {
  Start(object, EulerToQuat(localEuler), seconds);
}

void Tweens::Start(Entity& object, const quat& localTarget, float seconds) {
  std::erase_if(running_, [&](const Running& r) { return r.object.get() == &object; });
  Running r{object.Self(), object.transform().LocalRotation(), localTarget, 0, std::max(0.f, seconds)};
  // Set at once, so Update never divides by a zero duration.
  if (r.duration <= 0) {
    object.transform().SetLocalRotation(r.to);
    return;
  }
  running_.push_back(r);
}

void Tweens::RotateToWorld(Entity& object, const vec3& worldEuler, float seconds) {
  const Transform* parent = object.transform().Parent();
  const quat parentWorld = parent ? parent->Rotation() : quat(1, 0, 0, 0);
  // Under a parent turned 90 degrees about y, a world target of 90 about y becomes a local turn of
  // 0.
  Start(object, glm::normalize(glm::inverse(parentWorld) * EulerToQuat(worldEuler)), seconds);
}

bool Tweens::IsTweening(const Entity& object) const {
  return std::any_of(running_.begin(), running_.end(), [&](const Running& r) { return r.object.get() == &object; });
}

void Tweens::Update(float dt) {
  for (auto& r : running_) {
    Entity* o = r.object.get();
    if (!o) continue;
    // Capping makes the last step land exactly on the target.
    r.elapsed = std::min(r.duration, r.elapsed + dt);
    float t = r.elapsed / r.duration;
    // Slow at both ends: a quarter of the time gives about 0.16 of the turn, half gives 0.5.
    float eased = t * t * (3 - 2 * t);
    o->transform().SetLocalRotation(Slerp(r.from, r.to, eased));
  }
  std::erase_if(running_, [](const Running& r) { return !r.object || r.elapsed >= r.duration; });
}

}  // namespace platform
