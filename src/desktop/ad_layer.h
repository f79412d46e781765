#pragma once
// Where the ad service's test advertisements sit on a screen of the given
// size (pixels, origin bottom left): the banner strip, and the close button
// of a full-screen advertisement. The UI draws them, the input feeder sends
// presses on the close button to Ads::Close and keeps every other press away
// from the game while an advertisement is up.
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace desktop {

platform::Rect AdBanner(platform::Ads::BannerPosition position, int width, int height);
platform::Rect AdCloseButton(int width, int height);
// The HUD's insets widened so that nothing anchored to an edge sits under a
// shown banner (on a tall screen the banner is taller than the pause
// button's distance from the top).
platform::ScreenInsets ClearOfBanner(platform::ScreenInsets insets, const platform::Ads& ads, int width, int height);

}  // namespace desktop
