/*
 * Swings a door open when the enemy enters and back while it stays inside. Local y decides which
 * handler acts: at exactly 0 the entry opens the door, and at other values the stay handler asks
 * for the return to the angle OnStart stored.
 */
#include "world/house_door.h"

#include "platform/core/registry.h"
#include "world/animation_controller.h"
#include "world/scene_actions.h"

namespace game {

void HouseDoor::OnStart() {
  ac = GetComponent<AnimationController>();
  angle = WorldEuler(entity()).y;
}

void HouseDoor::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Enemy") || LocalEuler(entity()).y != 0) return;
  const platform::vec3 e = WorldEuler(entity());
  // The guard above lets only a local y of 0 through, so the sum is 40.
  TurnTo(entity(), {e.x, LocalEuler(entity()).y + 40, e.z}, 3);
  isopen = true;
}

void HouseDoor::OnTriggerStay(platform::Collider& other) {
  // The test is exact, so a door even a fraction of a degree off 0 is sent back.
  if (!BodyTagged(other, "Enemy") || LocalEuler(entity()).y == 0) return;
  const platform::vec3 e = WorldEuler(entity());
  TurnTo(entity(), {e.x, angle, e.z}, 3);
  isopen = false;
}

void HouseDoor::Describe(platform::TypeBuilder<HouseDoor>& t) {
  t.Doc("A house door that the passing enemy nudges open and that swings back while it stays.");
  t.Field("ac", &HouseDoor::ac, "Set by code: the AnimationController on this object.").State();
  t.Field("isopen", &HouseDoor::isopen, "Set by code: the enemy's entry opened the door.").State();
  t.Field("angle", &HouseDoor::angle, "Set by code: the door's world y at the first frame.").State();
}

}  // namespace game
