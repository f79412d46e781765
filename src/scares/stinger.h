#pragma once
// Stinger: the music's jolt under a scare. The frame `cue` (the scare's own
// sound) starts, `stinger` plays; a stinger source marked `ducks` lowers the
// level's beds while it sounds.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class Stinger : public platform::Script {
 public:
  platform::Ref<platform::AudioSource> cue;
  platform::Ref<platform::AudioSource> stinger;

  void OnFrame() override;

  static void Describe(platform::TypeBuilder<Stinger>& t);

 private:
  bool cueWasPlaying_ = false;
};

}  // namespace game
