#pragma once
// GearBox: the gear goes in, the gears turn 0.5 s later, the shutter rises
// with its sound 1 s after that, and everything stops 4 s later. Each step
// schedules the next by name; a second press starts a second chain beside
// the first.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
class ClipPlayer;
}

namespace game {

class GearBox : public platform::Script {
 public:
  using Clip = platform::Ref<platform::ClipPlayer>;
  platform::Ref<platform::Entity> gearTobeOn, gearToBeOff;
  Clip gear1, gear2, gear3, gear4, gear5, gear6, gearKeyAnim, shutterAnim;
  platform::Ref<platform::AudioSource> shutterSound;

  void OnGearUnlock();
  void AnimationRun();
  void ShutterAnimation();
  void StopAll();

  static void Describe(platform::TypeBuilder<GearBox>& t);
};

}  // namespace game
