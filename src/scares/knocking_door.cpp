/*
 * Ties a knocking clip and sound to the player's presence in a volume: OnStart finds the sound on
 * this object, entry starts both, and exit stops the clip and destroys the object.
 */
#include "scares/knocking_door.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "world/scene_actions.h"

namespace game {

void KnockingDoor::OnStart() { knockingDoorAS = GetComponent<platform::AudioSource>(); }

void KnockingDoor::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  knockingdoorAnim->Play();
  knockingDoorAS->Play();
}

void KnockingDoor::OnTriggerExit(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  knockingdoorAnim->Stop();
  // Destroying the volume makes this a single visit, and the sound needs no Stop of its own.
  world().Destroy(entity());
}

void KnockingDoor::Describe(platform::TypeBuilder<KnockingDoor>& t) {
  t.Doc("Scare: knocking while the player is inside; leaving ends it and destroys the volume.");
  t.Field("knockingdoorAnim", &KnockingDoor::knockingdoorAnim, "The knocking clip.").Required();
  t.Field("knockingDoorAS", &KnockingDoor::knockingDoorAS, "Set by code: the audio source on this object.").State();
}

}  // namespace game
