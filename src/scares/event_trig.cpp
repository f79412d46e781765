/*
 * Drives a show-then-destroy event through one small state: count is 0 while waiting and 1 while
 * counting down. Entry shows the object, exit starts the countdown, and OnFrame adds up time and
 * destroys both objects when it runs out.
 */
#include "scares/event_trig.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace game {

// An unset (or destroyed) Trigger names no body at all.
bool EventTrig::Fires(const platform::Collider& body) const {
  return NachObject && Trigger && body.entity().Name() == Trigger->Name() && !DestroyYesNo;
}

void EventTrig::OnTriggerEnter(platform::Collider& other) {
  if (Fires(other) && count == 0) NachObject->SetActive(true);
}

void EventTrig::OnTriggerExit(platform::Collider& other) {
  // tim is left alone, so leaving again during a countdown does not restart it.
  if (Fires(other)) count = 1;
}

void EventTrig::OnFrame() {
  if (count != 1) return;
  tim += time().deltaTime;
  // Strictly greater: with TimeDestroy 2 and 0.5 s frames, a total of 2.0 still waits and 2.5
  // destroys.
  if (!(tim > TimeDestroy)) return;
  if (Trigger) world().Destroy(*Trigger);
  if (NachObject) world().Destroy(*NachObject);
  count = 0;
  tim = 0;
}

void EventTrig::Describe(platform::TypeBuilder<EventTrig>& t) {
  using E = EventTrig;
  t.Doc("Event: the body named like Trigger shows NachObject; both go TimeDestroy s after it leaves.");
  t.Field("NachObject", &E::NachObject, "The object the event shows.");
  t.Field("Trigger", &E::Trigger, "The object whose name identifies the body that fires the event.");
  t.Field("DestroyYesNo", &E::DestroyYesNo, "True: the event never fires.");
  t.Field("TimeDestroy", &E::TimeDestroy, "Seconds after the body left before both objects are destroyed.");
  t.Field("count", &E::count, "Set by code: 1 while counting down.").State();
  t.Field("tim", &E::tim, "Set by code: seconds counted so far.").State();
}

}  // namespace game
