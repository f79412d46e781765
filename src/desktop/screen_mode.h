#pragma once
// Puts the application's requested screen mode and quality level into
// effect: a changed resolution or full-screen flag goes to the window (a
// display mode when the display offers one), a changed quality level to the
// renderer. Called once a frame by every window loop; each change is applied
// once, so a frame without changes costs a comparison. The mode the window
// is then in goes back to the application as the mode in force.
#include "platform/services/application.h"

namespace platform {
class World;
}

namespace desktop {

class Window;
class FrameRenderer;

class ScreenModeFollower {
 public:
  // Takes the current request as already in force (the window was opened for it).
  ScreenModeFollower(platform::World& world, Window& window, FrameRenderer& renderer);
  void Follow();
  int QualityLevel() const { return quality_; }

 private:
  platform::World& world_;
  Window& window_;
  FrameRenderer& renderer_;
  platform::Resolution applied_;
  int quality_;
};

}  // namespace desktop
