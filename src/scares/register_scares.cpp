/*
 * Enters the scare scripts in the type registry, each under a string spelled like its class.
 * Besides the scares themselves this covers two helpers that only act on sounds and pictures of
 * others, Stinger and ScareToneDown.
 */
#include "platform/core/registry.h"
#include "scares/stinger.h"
#include "scares/dead_girls.h"
#include "scares/door_slams.h"
#include "scares/event_trig.h"
#include "scares/floating_ghost.h"
#include "scares/hint_triggers.h"
#include "scares/knocking_door.h"
#include "scares/scare_tone_down.h"

namespace game {

// The scripted scares register here, one line each.
void RegisterScaresTypes(platform::TypeRegistry& r) {
  r.Register<FloatingGhost>("FloatingGhost");
  r.Register<Stinger>("Stinger");
  r.Register<GhostDoorClose>("GhostDoorClose");
  r.Register<SuddenDoorClose>("SuddenDoorClose");
  r.Register<GhostMovement>("GhostMovement");
  r.Register<KnockingDoor>("KnockingDoor");
  r.Register<DeadGirlCrawl>("DeadGirlCrawl");
  r.Register<DeadGirlFalling>("DeadGirlFalling");
  r.Register<FirstLevelPeekingTom>("FirstLevelPeekingTom");
  r.Register<FirstLevelTrigger>("FirstLevelTrigger");
  r.Register<SqueekingSound>("SqueekingSound");
  r.Register<StairTriggerScript>("StairTriggerScript");
  r.Register<particleScript>("particleScript");
  r.Register<EventTrig>("EventTrig");
  // It works on the FloatingGhost objects it finds in the world, not through a wired reference,
  // and needs no particular place in this list.
  r.Register<ScareToneDown>("ScareToneDown");
}

}  // namespace game
