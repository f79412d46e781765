#pragma once
// ChaseMusic: the chase layer of a level's music. While any of `crones`
// chases (EnemyController::Chasing), `layer` rises to full in riseSeconds;
// holdSeconds after the last one lost the player it falls away over
// fallSeconds and stops. Time scale 0 holds it where it is.
#include <vector>

#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class ChaseMusic : public platform::Script {
 public:
  std::vector<platform::Ref<platform::Entity>> crones;
  platform::Ref<platform::AudioSource> layer;  // looped, on the music bus
  float fullVolume = 1;
  float riseSeconds = 1.5f;
  float holdSeconds = 2;
  float fallSeconds = 4;
  float level = 0;  // 0 silent .. 1 full

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<ChaseMusic>& t);

 private:
  float lostFor_ = 0;
};

}  // namespace game
