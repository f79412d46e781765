#include "desktop/safe_area.h"

#include <algorithm>

namespace desktop {

platform::ScreenInsets SafeInsets(const SDL_Rect& window, const SDL_Rect& usable, const ScreenMetrics& metrics,
                                  float margin) {
  margin = std::max(0.f, margin);
  auto outside = [margin](int over) { return float(std::max(0, over)) + margin; };
  // SDL's rectangles run from the top; the engine's screen from the bottom.
  float left = outside(usable.x - window.x);
  float right = outside(window.x + window.w - (usable.x + usable.w));
  float top = outside(usable.y - window.y);
  float bottom = outside(window.y + window.h - (usable.y + usable.h));
  // Never more than the whole window: a HUD squeezed to nothing still lays out.
  auto fit = [](float& a, float& b, float span) {
    if (a + b <= span) return;
    float k = span / std::max(1.f, a + b);
    a *= k;
    b *= k;
  };
  fit(left, right, float(window.w));
  fit(top, bottom, float(window.h));
  float sx = float(metrics.drawableWidth) / float(std::max(1, metrics.windowWidth));
  float sy = float(metrics.drawableHeight) / float(std::max(1, metrics.windowHeight));
  return {left * sx, right * sx, bottom * sy, top * sy};
}

platform::ScreenInsets SafeInsets(SDL_Window* window, const ScreenMetrics& metrics, float margin) {
  SDL_Rect w{0, 0, metrics.windowWidth, metrics.windowHeight};
  SDL_GetWindowPosition(window, &w.x, &w.y);
  int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable = w;  // no answer: all of the window is usable
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = w;
  return SafeInsets(w, usable, metrics, margin);
}

}  // namespace desktop
