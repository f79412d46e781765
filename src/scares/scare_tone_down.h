#pragma once
// On the HUD's canvas: while the comfort setting "ComfortReducedScares" is on,
// the scares are presented more gently and keep every time and outcome: the
// screams, stingers and the capture's sounds play quieter, and the capture's
// blood overlay and a ghost's black-out flashes are dimmed. Read every frame,
// so the setting applies at once; off, everything is as authored.
#include <string>
#include <vector>

#include "platform/core/script.h"

namespace platform {
class AudioSource;
class Image;
}

namespace game {

// The share of its authored volume (or opacity) a toned-down scare keeps.
inline constexpr float kToneDownSound = 0.35f, kToneDownPicture = 0.35f;

// Whether a clip is one the tone-down makes quieter.
bool IsScareClip(const std::string& clip);

class ScareToneDown : public platform::Script {
 public:
  void OnFrame() override;
  static void Describe(platform::TypeBuilder<ScareToneDown>& t);

 private:
  template <class T> struct Authored {
    platform::Ref<T> what;
    float value;
  };
  void Apply(float soundShare, float pictureShare);
  void Picture(const platform::Ref<platform::Image>& image, float share);
  std::vector<Authored<platform::AudioSource>> sounds_;
  std::vector<Authored<platform::Image>> pictures_;
};

}  // namespace game
