#pragma once
// Door: a door that plays its open and its close clip in turn when the Q key
// goes down while a ray from this object (along its forward axis) hits an
// object tagged NameTagLock. A press while a clip still plays is ignored.
#include <string>

#include "platform/core/script.h"
#include "platform/physics/physics.h"

namespace platform {
class AudioSource;
class ClipPlayer;
}

namespace game {

class Door : public platform::Script {
 public:
  platform::Ref<platform::AudioSource> _AudioSource;
  std::string audioClipLock;  // played on each accepted press
  platform::Ref<platform::ClipPlayer> _Animation;
  std::string animationOpenClip, animationCloseClip;
  float RayDistance = 0;
  platform::RaycastHit hit;  // the ray's last hit
  std::string NameTagLock;

  void OnFrame() override;
  static void Describe(platform::TypeBuilder<Door>& t);

 private:
  int num = 0;  // 0: the next press opens, 1: it closes
};

}  // namespace game
