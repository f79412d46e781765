/*
 * Casts a ray from the listener toward the source, resumes just past each collider it hits, and
 * counts those that belong neither to the sound's object nor to a player, until the distance or
 * the limit runs out.
 */
#include "desktop/sound_walls.h"

#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace desktop {

namespace {
// Part of the sound's own object (its body) or of the player's.
bool Passes(const platform::Entity& hit, const platform::Entity* sourceObject) {
  for (const platform::Transform* t = &hit.transform(); t; t = t->Parent()) {
    if (&t->entity() == sourceObject || t->entity().HasTag("Player")) return true;
  }
  // The other way up: a hit on an ancestor of the source passes too.
  for (const platform::Transform* t = sourceObject ? &sourceObject->transform() : nullptr; t; t = t->Parent())
    if (&t->entity() == &hit) return true;
  return false;
}
}  // namespace

int WallsBetween(platform::Physics& physics, const platform::vec3& listener, const platform::vec3& source,
                 const platform::Entity* sourceObject, int most) {
  const platform::vec3 to = source - listener;
  float left = glm::length(to);
  // Nearly coincident points give no usable direction to divide out.
  if (left < 1e-3f) return 0;
  const platform::vec3 dir = to / left;
  platform::vec3 from = listener;
  const platform::Collider* last = nullptr;
  int walls = 0;
  // Every cast either ends the walk or moves past one collider.
  for (int casts = 0; casts < 4 * most && walls < most; ++casts) {
    platform::RaycastHit hit;
    if (!physics.Raycast(from, dir, hit, left, platform::LayerMask::DefaultRaycast(), false, last) || !hit.collider) break;
    if (!hit.entity || !Passes(*hit.entity, sourceObject)) ++walls;
    // The extra 0.01 starts the next ray beyond this surface: a hit at 2 with 5 left leaves 2.99.
    const float step = hit.distance + 0.01f;
    from += dir * step;
    left -= step;
    last = hit.collider;
    if (left <= 0) break;
  }
  return walls;
}

}  // namespace desktop
