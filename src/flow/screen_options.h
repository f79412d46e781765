#pragma once
// The menu's three options as the game applies them: the sound slider is the
// listener volume, the graphics slider plus one (halves to the even level) is
// the quality level, and the resolution slider picks a full-screen mode from
// a fixed table. Both the menu's first frame and its confirm button read the
// values back from the store and apply them through here.
#include <optional>

namespace platform {
class World;
struct Resolution;
}

namespace game {

// The mode for a resolution slider value, compared exactly; none for any
// value outside the table (the resolution is then left as it is).
std::optional<platform::Resolution> ResolutionFor(float sliderValue);
int QualityLevelFor(float graphicsSlider);
void ApplyStoredOptions(platform::World& world);

}  // namespace game
