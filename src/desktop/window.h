#pragma once
// The SDL2 window with its OpenGL 3.3 core context (functions through
// libepoxy). Full screen is borderless at the desktop's size (F11, Alt+Enter)
// or, when the game asks for a resolution, a real mode of that size when the
// display has one (else borderless, with one log line).
#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/input_feeder.h"

namespace platform {
struct Resolution;
class Log;
}  // namespace platform

namespace desktop {

struct WindowSettings {
  std::string title = "Crone House";
  int width = 1280, height = 720;
  bool vsync = true;
};

class Window {
 public:
  // Null with a reason when SDL video or a GL 3.3 core context is missing.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;

  SDL_Window* Sdl() const { return window_; }
  SDL_GLContext Context() const { return context_; }
  ScreenMetrics Metrics() const;
  void Swap() { SDL_GL_SwapWindow(window_); }

  void ToggleFullScreen();
  // Applies a resolution the game requested (Application::SetResolution).
  void Apply(const platform::Resolution& r, platform::Log& log);
  // The mode the window is in now: its size and whether it is full screen.
  platform::Resolution InForce() const;
  void ApplyCursor(bool visible, bool locked);

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool cursorVisible_ = true, cursorLocked_ = false;
};

// Whether SDL can open its video subsystem on a display someone can see
// (or on its offscreen driver when SDL_VIDEODRIVER=offscreen asks for it).
bool VideoAvailable();

}  // namespace desktop
