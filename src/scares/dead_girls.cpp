/*
 * Runs two timed scares on the same pattern: the player's entry sets the scene and schedules a
 * delayed method, which sets run and schedules the closing one. Between those two calls OnFrame
 * moves the figure each frame, and the closing call clears run, hides the figure and switches the
 * volume off. The classes share only the two helpers below, not state.
 */
#include "scares/dead_girls.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "world/scene_actions.h"

namespace game {
namespace {

// Only ever turns a parameter on; nothing here turns it off again. The figure must be set and
// carry an AnimationGraph, since both are dereferenced directly.
void SetState(const platform::Ref<platform::Entity>& figure, const char* parameter) {
  figure->GetComponent<platform::AnimationGraph>()->SetBool(parameter, true);
}

// Along the figure's own forward axis.
void RunForward(platform::Entity& figure, float speed, float dt) {
  // Speed times frame time gives the distance, so the pace does not depend on the frame rate: at 5
  // units/s a 0.02 s frame moves 0.1 unit.
  figure.transform().Translate(figure.transform().Forward() * (speed * dt));
}

}  // namespace

void DeadGirlCrawl::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  SetState(deadGirl, "PlayerEnterd");
  girlStandingSound->Play();
  CallLater(&DeadGirlCrawl::StartRun, 5);
}

void DeadGirlCrawl::StartRun() {
  Scream->Play();
  SetState(deadGirl, "Run");
  run = true;
  evilLaugh->Play();
  // Counted from the start of the run, so the girl covers about 5 * 5 = 25 units before she is
  // hidden.
  CallLater(&DeadGirlCrawl::TurnoffGirl, 5);
}

void DeadGirlCrawl::OnFrame() {
  if (run) RunForward(*deadGirl, 5, time().deltaTime);
}

void DeadGirlCrawl::TurnoffGirl() {
  run = false;
  Hide(deadGirl);
  entity().SetActive(false);
}

void DeadGirlCrawl::Describe(platform::TypeBuilder<DeadGirlCrawl>& t) {
  using D = DeadGirlCrawl;
  t.Doc("Scare: the dead girl stands up, screams and crawls at the player, then is gone.");
  t.Field("deadGirl", &D::deadGirl, "The girl, with a state machine (PlayerEnterd, Run).").Required();
  t.Field("run", &D::run, "Set by code: she is crawling.").State();
  t.Field("girlStandingSound", &D::girlStandingSound, "Played on entry.").Required();
  t.Field("Scream", &D::Scream, "Played as she starts to crawl.").Required();
  t.Field("evilLaugh", &D::evilLaugh, "Played as she starts to crawl.").Required();
  t.Method("StartRun", &D::StartRun);
  t.Method("TurnoffGirl", &D::TurnoffGirl);
}

void DeadGirlFalling::OnTriggerEnter(platform::Collider& other) {
  if (!BodyTagged(other, "Player")) return;
  fallingSound->Play();
  Show(fallingGirl);
  Show(parasite);
  CallLater(&DeadGirlFalling::ParasiteRun, 5);
}

void DeadGirlFalling::ParasiteRun() {
  SetState(parasite, "Run");
  parasiteLaugh->Play();
  run = true;
  // Seven seconds at 1 unit/s carry the figure about 7 units; the 5 s wait before the run is not
  // part of this delay.
  CallLater(&DeadGirlFalling::TurnParasiteOff, 7);
}

void DeadGirlFalling::OnFrame() {
  if (run) RunForward(*parasite, 1, time().deltaTime);
}

void DeadGirlFalling::TurnParasiteOff() {
  run = false;
  Hide(parasite);
  entity().SetActive(false);
}

void DeadGirlFalling::Describe(platform::TypeBuilder<DeadGirlFalling>& t) {
  using D = DeadGirlFalling;
  t.Doc("Scare: a body falls, a figure shows, laughs and runs off, then is gone.");
  t.Field("fallingGirl", &D::fallingGirl, "The falling body; stays shown.").Required();
  t.Field("parasite", &D::parasite, "The figure, with a state machine (Run).").Required();
  t.Field("run", &D::run, "Set by code: the figure is running.").State();
  t.Field("parasiteLaugh", &D::parasiteLaugh, "Played as the figure runs.").Required();
  t.Field("fallingSound", &D::fallingSound, "Played on entry.").Required();
  t.Method("ParasiteRun", &D::ParasiteRun);
  t.Method("TurnParasiteOff", &D::TurnParasiteOff);
}

}  // namespace game
