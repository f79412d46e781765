#pragma once
// Shows a scenario as it runs: a window that draws the scenario's world after
// each of its frames. The scenario keeps driving input and time itself.
#include <functional>
#include <string>

namespace platform {
class World;
}

namespace desktop {

// Opens a window of the given size on `world` and returns what to call after each frame (it
// swaps the picture and keeps the window responsive). Empty, with `error`
// set, when no window can be opened.
// With `gles` it draws through OpenGL ES 3.0; with `sizeFixed` the window
// keeps its size whatever the scenario's world requests (screen_mode.h).
std::function<void()> PresentInWindow(platform::World& world, std::string& error, int width = 1280, int height = 720,
                                      bool gles = false, bool sizeFixed = false);

}  // namespace desktop
