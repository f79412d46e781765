/*
 * Turns a Crone's movement and chase state into sound, frame by frame. OnFrame counts time towards
 * the next step at the agent's speed, and Step picks the clip by the floor's tag. It then compares
 * this frame's chase state with the last one's to time the cries, and eases the breath volume. The
 * controller and the three audio sources must be present; the agent and `footsteps` may be absent.
 */
#include "enemies/crone_voice.h"

#include <algorithm>

#include "enemies/enemy_controller.h"
#include "movement/foot_step_sound.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/services/audio.h"

namespace game {

using namespace platform;

namespace {
constexpr float kWalking = 0.2f;          // slower than this she stands
constexpr float kBreathFadeSeconds = 1;   // full breath to none
constexpr float kGroundRay = 1.5f;        // from half a metre above her feet
}  // namespace

void CroneVoice::Step(const vec3& feet) {
  RaycastHit ground;
  const vec3 from = feet + vec3(0, 0.5f, 0);
  // Starting 0.5 above her feet, the ray reaches 1 m below them; with no floor that near the step
  // is silent.
  if (!world().physics().Raycast(from, vec3(0, -1, 0), ground, kGroundRay, LayerMask::DefaultRaycast(), false) ||
      !ground.entity)
    return;
  const std::vector<std::string>* clips = footsteps ? footsteps->ClipsFor(ground.entity->Tag()) : nullptr;
  if (!clips || clips->empty()) clips = &stepClips;
  if (clips->empty()) return;
  steps->pitch = stepPitch;
  // The counter runs on when the floor changes: at 6, a list of four clips plays index 2.
  steps->PlayOneShot((*clips)[nextStep_++ % clips->size()]);
}

void CroneVoice::OnFrame() {
  const float dt = time().deltaTime;
  const Ref<EnemyController> crone = GetComponent<EnemyController>();
  const Ref<NavAgent> agent = GetComponent<NavAgent>();
  const vec3 v = agent && agent->Enabled() ? agent->Velocity() : vec3(0);
  const float speed = glm::length(vec3(v.x, 0, v.z));
  if (speed > kWalking) {
    sinceStep_ += dt;
    // A 0.8 m stride takes 0.8 s at speed 1 and 0.4 s at speed 2.
    if (sinceStep_ >= stride / speed) {
      sinceStep_ = 0;
      Step(transform().Position());
    }
  } else {
    sinceStep_ = 0;
  }

  const bool chasing = crone->Chasing();
  // `chasing_` still holds last frame's answer here, so the cry sounds once per chase and restarts
  // the wait for a snarl.
  if (chasing && !chasing_) {
    voice->PlayOneShot(spottedClip);
    sinceCall_ = 0;
  } else if (chasing && (sinceCall_ += dt) >= chaseCallSeconds) {
    voice->PlayOneShot(chaseClip);
    sinceCall_ = 0;
  }
  chasing_ = chasing;

  const float toward = chasing ? 0.f : breathVolume;
  // The limit scales with breathVolume, so a full fade takes 1 s at any volume; at 0.7, a 0.02 s
  // frame moves it by 0.014.
  const float most = dt * breathVolume / kBreathFadeSeconds;
  breath->volume += std::clamp(toward - breath->volume, -most, most);
}

void CroneVoice::Describe(TypeBuilder<CroneVoice>& t) {
  t.Doc("On a Crone's object: the Crone heard: her steps on the floor under her, breathing while she roams, cries when she sees and "
        "chases the player.");
  t.Field("footsteps", &CroneVoice::footsteps, "The step clips of each floor (the player's); may be left empty.");
  t.Field("stepClips", &CroneVoice::stepClips, "Her steps on floors it has no clips for.").Names(AssetKind::Sound);
  t.Field("steps", &CroneVoice::steps, "Plays her steps, at her feet.").Required();
  t.Field("breath", &CroneVoice::breath, "Her looped breathing, faded out while she chases.").Required();
  t.Field("voice", &CroneVoice::voice, "Plays her cries.").Required();
  t.Field("spottedClip", &CroneVoice::spottedClip, "Her cry when she sees the player.").Names(AssetKind::Sound);
  t.Field("chaseClip", &CroneVoice::chaseClip, "Her snarl during a chase.").Names(AssetKind::Sound);
  t.Field("stride", &CroneVoice::stride, "Metres between her steps.").Range(0.1f, 5);
  t.Field("stepPitch", &CroneVoice::stepPitch, "Pitch of her steps.").Range(0.1f, 4);
  t.Field("breathVolume", &CroneVoice::breathVolume, "Her breathing's volume while she roams.").Range(0, 1);
  t.Field("chaseCallSeconds", &CroneVoice::chaseCallSeconds, "Seconds between snarls in a chase.").Range(0.5f, 60);
}

}  // namespace game
