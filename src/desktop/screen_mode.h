#pragma once
// Puts the application's requested screen mode and quality level into
// effect: a changed resolution goes to the window, a changed quality level to
// the renderer. Called once a frame by every window loop; each change is
// applied once, so a frame without changes costs a comparison. The mode the
// window is then in goes back to the application as the mode in force.
//
// On a desktop the window decides how to honour a requested resolution: at
// that size, in the display mode the player chose (the preference
// "DisplayFullScreen", 1 for full screen; absent or 0 keeps a window), and
// not at all while the run's size was fixed (--window-size): the window then
// stays as it was opened. The one preference written here is the player's own
// F11 (or Alt+Enter): the display mode turned over and stored, as the options'
// toggle does; with the size fixed it turns the window over for the run only.
#include <optional>

#include "platform/services/application.h"

namespace platform {
class World;
}

namespace desktop {

class Window;
class FrameRenderer;

inline constexpr const char* kDisplayFullScreenKey = "DisplayFullScreen";

// The mode the window takes for a request; none while the size is fixed.
std::optional<platform::Resolution> WindowModeFor(const platform::Resolution& requested, bool playerChoseFullScreen,
                                                  bool sizeFixed);

class ScreenModeFollower {
 public:
  // The window was opened windowed at the size it has; a request, or the
  // player's full-screen choice, is applied at the first Follow.
  ScreenModeFollower(platform::World& world, Window& window, FrameRenderer& renderer, bool sizeFixed = false);
  void Follow();
  void ToggleFullScreen();
  int QualityLevel() const { return quality_; }

 private:
  platform::World& world_;
  Window& window_;
  FrameRenderer& renderer_;
  bool sizeFixed_;
  std::optional<platform::Resolution> applied_;
  int quality_;
};

}  // namespace desktop
