/*
 * Computes where test advertisements sit and draws them. ClearOfBanner and DrawAds both take the
 * strip from AdBanner, so the space kept free matches what is painted, and the close button
 * likewise has one rectangle for all its users. Every size follows from the screen size passed in,
 * so nothing is kept between calls.
 */
#include "desktop/ad_layer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "desktop/ui_renderer.h"

namespace desktop {

namespace {
// As the UI scales (Ui::Scale): by the screen's shorter side, so a banner on
// a portrait phone is no larger beside the menu's text than on a landscape one.
float Scale(int width, int height) { return std::max(0.25f, float(std::min(width, height)) / 720.f); }
}  // namespace

// At 1280 x 720 the scale is 1 and a top banner spans y 664 to 720, a bottom one 0 to 56. The
// scale stops shrinking at 0.25, which leaves a strip of 14 pixels.
platform::Rect AdBanner(platform::Ads::BannerPosition position, int width, int height) {
  // Adaptive: the whole width, 56 reference pixels high.
  float h = std::round(56 * Scale(width, height));
  float y = position == platform::Ads::BannerPosition::Top ? float(height) - h : 0.f;
  return {{0, y}, {float(width), y + h}};
}

platform::ScreenInsets ClearOfBanner(platform::ScreenInsets insets, const platform::Ads& ads, int width, int height) {
  if (!ads.BannerAvailable()) return insets;
  const float h = AdBanner(ads.Banner(), width, height).Size().y;
  float& edge = ads.Banner() == platform::Ads::BannerPosition::Top ? insets.top : insets.bottom;
  // The larger of the two, not their sum, because the banner starts at the screen's edge and
  // overlaps the inset: 30 with a 56 pixel banner gives 56, while 80 stays 80.
  edge = std::max(edge, h);
  return insets;
}

// Top right corner, as y grows upwards. At 1920 x 1080 the scale is 1.5, so the button spans x
// 1776 to 1884 and y 936 to 1044.
platform::Rect AdCloseButton(int width, int height) {
  float s = Scale(width, height), size = 72 * s, margin = 24 * s;
  return {{float(width) - margin - size, float(height) - margin - size}, {float(width) - margin, float(height) - margin}};
}

void UiRenderer::DrawAds(const platform::Ads& ads, int width, int height) {
  const float s = Scale(width, height);
  const int center = TTF_WRAPPED_ALIGN_CENTER;
  if (ads.BannerAvailable()) {
    platform::Rect banner = AdBanner(ads.Banner(), width, height);
    Quad(banner, {0.93f, 0.93f, 0.9f, 1}, 0, false);
    Label("Test banner · " + ads.Config().advertiser, banner, int(22 * s), center, {0.2f, 0.2f, 0.25f, 1});
  }
  // The banner does not depend on this test; what follows is the full-screen advertisement, whose
  // opaque background comes after the banner and covers it.
  if (ads.Current() == platform::Ads::Showing::None) return;
  const float w = float(width), h = float(height);
  Quad({{0, 0}, {w, h}}, {0.05f, 0.06f, 0.09f, 1}, 0, false);
  bool video = ads.Current() == platform::Ads::Showing::RewardedVideo;
  Label(video ? "Test rewarded video" : "Test advertisement", {{0, h * 0.5f}, {w, h * 0.7f}}, int(48 * s), center,
        {1, 1, 1, 1});
  Label("from " + ads.Config().advertiser, {{0, h * 0.38f}, {w, h * 0.5f}}, int(26 * s), center, {0.7f, 0.75f, 0.85f, 1});
  // Comes after the background, which would otherwise hide the button.
  platform::Rect close = AdCloseButton(width, height);
  Quad(close, {0.85f, 0.85f, 0.85f, 1}, 0, false);
  Label("X", close, int(36 * s), center, {0.1f, 0.1f, 0.1f, 1});
}

}  // namespace desktop
