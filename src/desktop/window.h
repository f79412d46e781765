#pragma once
// The SDL2 window with its OpenGL context (functions through libepoxy):
// OpenGL 3.3 core, or OpenGL ES 3.0 when asked (--gles) or when no desktop
// context can be had (phones, some embedded drivers). Full screen is borderless at the desktop's size (F11, Alt+Enter)
// or, when the game asks for a resolution, a real mode of that size when the
// display has one (else borderless, with one log line).
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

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
  bool gles = false;  // go straight to OpenGL ES 3.0
};

class Window {
 public:
  // Null with a reason when SDL video or both GL contexts are missing.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;

  SDL_Window* Sdl() const { return window_; }
  SDL_GLContext Context() const { return context_; }
  bool Gles() const { return gles_; }
  // "OpenGL 3.3 core" or "OpenGL ES 3.0", and why ES when it was a fallback.
  std::string ProfileText() const;
  // The window's size and its drawable's, as the display server shows them.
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
  bool TryProfile(const WindowSettings& settings, bool gles, std::string& error);
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  std::string fallbackReason_;
  bool cursorVisible_ = true, cursorLocked_ = false;
};

// The window's size as the display server has it (X: asked of the server);
// none where SDL's own answer is all there is.
std::optional<std::pair<int, int>> DisplayServerSize(SDL_Window* window);

// Whether SDL can open its video subsystem on a display someone can see
// (or on its offscreen driver when SDL_VIDEODRIVER=offscreen asks for it).
bool VideoAvailable();

}  // namespace desktop
