/*
 * Turns a yes or no, whether a listed Crone is chasing, into a fade. OnFrame raises `level`, holds
 * it or lowers it, then derives the layer's volume and playing state from it. `lostFor_` carries
 * the time since the chase ended from frame to frame.
 */
#include "enemies/chase_music.h"

#include <algorithm>

#include "enemies/enemy_controller.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/services/audio.h"

namespace game {

using namespace platform;

void ChaseMusic::OnFrame() {
  const float dt = time().deltaTime;
  const bool chased = std::any_of(crones.begin(), crones.end(), [](const Ref<Entity>& c) {
    const Ref<EnemyController> e = c ? c->GetComponent<EnemyController>() : Ref<EnemyController>();
    return e && e->Chasing();
  });
  if (chased) {
    lostFor_ = 0;
    // riseSeconds may be 0, so the divisor is floored to avoid dividing by zero. At 1.5 s, a 0.03
    // s frame adds 0.02.
    level += dt / std::max(0.01f, riseSeconds);
  } else if ((lostFor_ += dt) >= holdSeconds) {
    level -= dt / std::max(0.01f, fallSeconds);
  }
  level = std::clamp(level, 0.f, 1.f);
  layer->volume = fullVolume * level;
  if (level > 0 && !layer->IsPlaying()) layer->Play();
  // The exact comparison with 0 works because clamp returns the bound itself.
  if (level == 0 && layer->IsPlaying()) layer->Stop();
}

void ChaseMusic::Describe(TypeBuilder<ChaseMusic>& t) {
  t.Doc("The chase layer: rises while any of its Crones chases, falls away after she loses the player.");
  t.Field("crones", &ChaseMusic::crones, "The level's Crones.").Required();
  t.Field("layer", &ChaseMusic::layer, "The looped chase music.").Required();
  t.Field("fullVolume", &ChaseMusic::fullVolume, "Its volume at the height of a chase.").Range(0, 1);
  t.Field("riseSeconds", &ChaseMusic::riseSeconds, "Seconds from silent to full.").Range(0, 30);
  t.Field("holdSeconds", &ChaseMusic::holdSeconds, "Seconds it stays after the chase ends.").Range(0, 30);
  t.Field("fallSeconds", &ChaseMusic::fallSeconds, "Seconds from full to silent.").Range(0, 30);
  t.Field("level", &ChaseMusic::level, "Set by code: 0 silent to 1 full.").State();
}

}  // namespace game
