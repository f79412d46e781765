#include "flow/screen_options.h"

#include <array>
#include <cmath>

#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"

namespace game {

namespace {
struct Mode {
  float value;
  int width, height;
};
// Value 2 is 1600 x 900: the 16:9 mode between 720p and 1080p.
constexpr std::array<Mode, 4> kModes{{{0, 800, 600}, {1, 1280, 720}, {2, 1600, 900}, {3, 1920, 1080}}};
}  // namespace

std::optional<platform::Resolution> ResolutionFor(float sliderValue) {
  for (const Mode& m : kModes)
    if (m.value == sliderValue) return platform::Resolution{m.width, m.height, true};
  return std::nullopt;
}

// nearbyint rounds in the default mode, to nearest with halves to even.
int QualityLevelFor(float graphicsSlider) { return static_cast<int>(std::nearbyint(graphicsSlider + 1.f)); }

void ApplyStoredOptions(platform::World& world) {
  platform::Prefs& prefs = world.prefs();
  world.audio().listenerVolume = prefs.GetFloat("SliderSound");
  world.app().SetQualityLevel(QualityLevelFor(prefs.GetFloat("SliderGraph")));
  if (auto mode = ResolutionFor(prefs.GetFloat("SliderResolut")))
    world.app().SetResolution(mode->width, mode->height, mode->fullScreen);
}

}  // namespace game
