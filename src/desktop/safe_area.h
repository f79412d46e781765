#pragma once
// The HUD's safe area: the parts of the window that lie outside the display's
// usable bounds (SDL_GetDisplayUsableBounds: where a phone's notch, rounded
// corners and system bars are not), plus the player's margin on every side,
// as insets in drawable pixels for Application::SetSafeInsets. The margin is
// the comfort setting "ComfortHudMargin", in window units like SDL's
// rectangles.
#include <SDL.h>

#include "desktop/input_feeder.h"
#include "platform/services/application.h"

namespace desktop {

platform::ScreenInsets SafeInsets(const SDL_Rect& window, const SDL_Rect& usable, const ScreenMetrics& metrics,
                                  float margin);
// The same for an open window, asking SDL where it is and what is usable.
platform::ScreenInsets SafeInsets(SDL_Window* window, const ScreenMetrics& metrics, float margin);

}  // namespace desktop
