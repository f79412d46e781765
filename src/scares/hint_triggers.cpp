/*
 * Answers a body entering or leaving a volume with one small effect, such as a picture, text,
 * sound or clip. The volumes react only to the player's tag, except that FirstLevelPeekingTom
 * switches itself off whoever leaves. Some remove themselves on exit and so work once, while the
 * others can be visited again. GhostMovement has no trigger and simply moves its object every
 * frame.
 */
#include "scares/hint_triggers.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"
#include "world/scene_actions.h"

namespace game {

void FirstLevelPeekingTom::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  Show(peekingTom);
  peekingAnim->Play();
}

void FirstLevelPeekingTom::OnTriggerExit(platform::Collider& other) {
  if (BodyTagged(other, "Player")) {
    Hide(peekingTom);
    laugh->Play();
  }
  // Outside the tag test, so a body other than the player ends the volume too, without the laugh.
  entity().SetActive(false);
}

void FirstLevelPeekingTom::Describe(platform::TypeBuilder<FirstLevelPeekingTom>& t) {
  using F = FirstLevelPeekingTom;
  t.Doc("Scare: a face peeks while the player is inside and laughs as the player leaves.");
  t.Field("peekingTom", &F::peekingTom, "The face.").Required();
  t.Field("laugh", &F::laugh, "Played on leaving.").Required();
  t.Field("peekingAnim", &F::peekingAnim, "The face's clip.").Required();
}

void FirstLevelTrigger::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Player")) img->SetEnabled(true);
}

void FirstLevelTrigger::OnTriggerExit(platform::Collider& other) {
  if (BodyTagged(other, "Player")) entity().SetActive(false);
}

void FirstLevelTrigger::Describe(platform::TypeBuilder<FirstLevelTrigger>& t) {
  t.Doc("Hint: entering enables a picture; leaving removes the volume.");
  t.Field("img", &FirstLevelTrigger::img, "The picture enabled on entry.").Required();
}

// Looked up once and kept, so the object needs an AudioSource of its own before the first entry
// calls Play.
void SqueekingSound::OnStart() { sound = GetComponent<platform::AudioSource>(); }

void SqueekingSound::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Player")) sound->Play();
}

void SqueekingSound::Describe(platform::TypeBuilder<SqueekingSound>& t) {
  t.Doc("A squeak (this object's audio source) on every entry of the player.");
  // Marked as state rather than required because OnStart fills it in.
  t.Field("sound", &SqueekingSound::sound, "Set by code: the audio source on this object.").State();
}

void StairTriggerScript::OnTriggerEnter(platform::Collider& other) {
  if (BodyTagged(other, "Player")) Show(text);
}

void StairTriggerScript::OnTriggerExit(platform::Collider& other) {
  if (BodyTagged(other, "Player")) Hide(text);
}

void StairTriggerScript::Describe(platform::TypeBuilder<StairTriggerScript>& t) {
  t.Doc("Hint: the text shows while the player is inside.");
  t.Field("text", &StairTriggerScript::text, "The hint text.").Required();
}

void particleScript::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  // The effect is switched by showing and hiding its object; despite the wording of the log lines,
  // no play or stop is called.
  Show(Particle);
  Log("part play called");
}

void particleScript::OnTriggerExit(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  Hide(Particle);
  Log("part stop called");
}

void particleScript::Describe(platform::TypeBuilder<particleScript>& t) {
  t.Doc("An effect shown while the player is inside.");
  t.Field("Particle", &particleScript::Particle, "The effect.").Required();
  t.Field("part", &particleScript::part, "Not used.");
}

// Scaling by frame time keeps the drift at 2 units/s: a 0.05 s frame adds 0.1 to z.
void GhostMovement::OnFrame() { transform().Translate({0, 0, 2 * time().deltaTime}); }

void GhostMovement::Describe(platform::TypeBuilder<GhostMovement>& t) {
  t.Doc("Drifts this object along world z at 2 units per second.");
}

}  // namespace game
