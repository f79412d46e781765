/*
 * Plays door slams from trigger volumes that are spent by their first entry. The tag test guards
 * only the effects, while switching the volume off stands outside it. GhostDoorClose goes on after
 * that through two delayed calls, and SuddenDoorClose does everything within the entry itself.
 */
#include "scares/door_slams.h"

#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "world/scene_actions.h"

namespace game {

void GhostDoorClose::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Player")) {
    doorCloseAnim->Play("GhostDoorAnimation");
    doorclosesound->Play();
    // Both delays count from the entry rather than from each other, so the ghost goes 1 s after
    // the laugh starts.
    CallLater(&GhostDoorClose::Laugh, 1);
    CallLater(&GhostDoorClose::GhostOff, 2);
  }
  entity().SetActive(false);
}

void GhostDoorClose::Laugh() { laughSound->Play(); }
void GhostDoorClose::GhostOff() { Hide(ghost); }

void GhostDoorClose::Describe(platform::TypeBuilder<GhostDoorClose>& t) {
  using G = GhostDoorClose;
  t.Doc("Scare: a door slams (clip GhostDoorAnimation), a laugh at 1 s, the ghost gone at 2 s.");
  t.Field("doorCloseAnim", &G::doorCloseAnim, "Plays GhostDoorAnimation.").Required();
  t.Field("doorclosesound", &G::doorclosesound, "The slam.").Required();
  t.Field("ghost", &G::ghost, "Hidden 2 s after the slam.").Required();
  t.Field("laughSound", &G::laughSound, "Played 1 s after the slam.").Required();
  t.Method("Laugh", &G::Laugh);
  t.Method("GhostOff", &G::GhostOff);
}

void SuddenDoorClose::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Player")) {
    // No clip name is passed here, so this door plays its default clip, while the other one is
    // asked for its clip by name.
    doorAnim->Play();
    doorclose->Play();
    doorOpenAnim->Play("GhostDoorAnimation 1");
  }
  entity().SetActive(false);
}

void SuddenDoorClose::Describe(platform::TypeBuilder<SuddenDoorClose>& t) {
  using S = SuddenDoorClose;
  t.Doc("Scare: doors slam at once (default clip, and GhostDoorAnimation 1) with a slam sound.");
  t.Field("doorAnim", &S::doorAnim, "Plays its default clip.").Required();
  t.Field("doorclose", &S::doorclose, "The slam.").Required();
  t.Field("ghost", &S::ghost, "Not used.");
  t.Field("doorOpenAnim", &S::doorOpenAnim, "Plays GhostDoorAnimation 1.").Required();
}

}  // namespace game
