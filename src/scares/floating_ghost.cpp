/*
 * Plays a scare as one coroutine: the trigger shows the ghost and screams at once, then BlackOut
 * waits between steps and finally switches the volume off.
 */
#include "scares/floating_ghost.h"

#include "platform/core/registry.h"
#include "platform/services/audio.h"
#include "world/scene_actions.h"

namespace game {

void FloatingGhost::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  Show(ghost);
  scream->Play();
  StartRoutine(BlackOut());
}

// Measured from the entry, the cover is up from 2 to 3, 5 to 6 and 7 to 8 s; the ghost is visible
// from 0 to 3 and 5 to 7 s.
platform::Routine FloatingGhost::BlackOut() {
  co_await platform::Seconds(2);
  Show(blackOut);
  co_await platform::Seconds(1);
  Hide(blackOut);
  Hide(ghost);
  co_await platform::Seconds(2);
  Show(blackOut);
  Show(ghost);
  co_await platform::Seconds(1);
  Hide(blackOut);
  co_await platform::Seconds(1);
  Show(blackOut);
  Hide(ghost);
  co_await platform::Seconds(1);
  Hide(blackOut);
  entity().SetActive(false);
}

void FloatingGhost::Describe(platform::TypeBuilder<FloatingGhost>& t) {
  t.Doc("Scare: the ghost appears with a scream while the screen blacks out in bursts.");
  t.Field("blackOut", &FloatingGhost::blackOut, "The full-screen black cover.").Required();
  t.Field("ghost", &FloatingGhost::ghost, "The ghost.").Required();
  t.Field("scream", &FloatingGhost::scream, "The scream.").Required();
}

}  // namespace game
