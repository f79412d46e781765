#pragma once
// CroneVoice: what a player hears of one Crone, read from the controller and
// agent on its own object without changing either. Her steps on the floor
// under her (the floors' clips as the player's FootStepSound has them, else
// `stepClips`), lower than the player's,
// one a stride of the speed she walks; her breathing and humming while she
// roams, fading out in the chase; a cry on the frame she sees the player and
// a snarl every chaseCallSeconds while she chases. Clips follow in turn, not
// by chance, so the game's random numbers stay the game's.
#include <string>
#include <vector>

#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class EnemyController;
class FootStepSound;

class CroneVoice : public platform::Script {
 public:
  platform::Ref<FootStepSound> footsteps;  // optional
  std::vector<std::string> stepClips{"footstep_wood_1", "footstep_wood_2", "footstep_wood_3", "footstep_wood_4"};
  platform::Ref<platform::AudioSource> steps;   // at her feet
  platform::Ref<platform::AudioSource> breath;  // looped, while she roams
  platform::Ref<platform::AudioSource> voice;   // her cries
  std::string spottedClip = "crone_spotted";
  std::string chaseClip = "crone_chase";
  float stride = 0.8f;            // metres between steps
  float stepPitch = 0.8f;         // her steps are heavier than the player's
  float breathVolume = 0.7f;
  float chaseCallSeconds = 3.5f;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<CroneVoice>& t);

 private:
  void Step(const platform::vec3& feet);
  bool chasing_ = false;
  float sinceStep_ = 0;
  float sinceCall_ = 0;
  unsigned nextStep_ = 0;
};

}  // namespace game
