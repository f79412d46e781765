/*
 * Compares the application's request with the copy last handed on and forwards just the
 * differences, so the starting values set in the constructor decide what the first Follow counts
 * as a change.
 */
#include "desktop/screen_mode.h"

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "platform/core/world.h"

namespace desktop {

ScreenModeFollower::ScreenModeFollower(platform::World& world, Window& window, FrameRenderer& renderer)
    : world_(world), window_(window), renderer_(renderer), applied_(world.app().RequestedResolution()),
      quality_(world.app().QualityLevel()) {
  // Pushed here because Follow would see no difference from quality_ and stay silent.
  renderer_.SetQualityLevel(quality_);
  world_.app().SetResolutionInForce(window_.InForce());
}

void ScreenModeFollower::Follow() {
  const platform::Resolution& want = world_.app().RequestedResolution();
  if (want.width != applied_.width || want.height != applied_.height || want.fullScreen != applied_.fullScreen) {
    // Keeps the request, not the resulting mode, so a display that settles on another size isn't
    // asked again each frame.
    applied_ = want;
    window_.Apply(applied_, world_.log);
  }
  // What the window is now (F11 and the display may differ from the request).
  world_.app().SetResolutionInForce(window_.InForce());
  if (world_.app().QualityLevel() != quality_) {
    quality_ = world_.app().QualityLevel();
    renderer_.SetQualityLevel(quality_);
  }
}

}  // namespace desktop
