/*
 * Keeps window and renderer in step with the world's settings. Follow joins the requested size
 * with the stored full-screen preference, applies a changed result, then reports the mode really
 * in force and passes on a new quality level. ToggleFullScreen normally just flips the preference,
 * which the next Follow carries out.
 */
#include "desktop/screen_mode.h"

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "platform/content/prefs.h"
#include "platform/core/world.h"

namespace desktop {

std::optional<platform::Resolution> WindowModeFor(const platform::Resolution& requested, bool playerChoseFullScreen,
                                                  bool sizeFixed) {
  if (sizeFixed) return std::nullopt;
  // The request's own fullScreen flag is ignored; the player's choice decides.
  return platform::Resolution{requested.width, requested.height, playerChoseFullScreen};
}

ScreenModeFollower::ScreenModeFollower(platform::World& world, Window& window, FrameRenderer& renderer, bool sizeFixed)
    : world_(world), window_(window), renderer_(renderer), sizeFixed_(sizeFixed), quality_(world.app().QualityLevel()) {
  renderer_.SetQualityLevel(quality_);
  const platform::Resolution opened = window_.InForce();
  applied_ = opened;  // so an unchanged default request moves nothing
  world_.app().SetResolutionInForce(opened);
}

void ScreenModeFollower::Follow() {
  const bool full = world_.prefs().GetInt(kDisplayFullScreenKey) == 1;
  const std::optional<platform::Resolution> want = WindowModeFor(world_.app().RequestedResolution(), full, sizeFixed_);
  // Compared with the last request, not the window's actual mode, so a size the display did not
  // grant is not asked for again every frame.
  if (want && (!applied_ || want->width != applied_->width || want->height != applied_->height ||
               want->fullScreen != applied_->fullScreen)) {
    applied_ = want;
    window_.Apply(*want, world_.log);
  }
  // What the window is now (F11 and the display may differ from the request).
  world_.app().SetResolutionInForce(window_.InForce());
  if (world_.app().QualityLevel() != quality_) {
    quality_ = world_.app().QualityLevel();
    renderer_.SetQualityLevel(quality_);
  }
}

void ScreenModeFollower::ToggleFullScreen() {
  // With a fixed size Follow applies no mode, so a changed preference would not reach the window.
  if (sizeFixed_) {
    window_.ToggleFullScreen();
    return;
  }
  world_.prefs().SetInt(kDisplayFullScreenKey, window_.InForce().fullScreen ? 0 : 1);
}

}  // namespace desktop
