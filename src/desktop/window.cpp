#include "desktop/window.h"

#include <epoxy/gl.h>

#include <string>

#ifdef CRONEHOUSE_HAS_X11
#include <SDL_syswm.h>
#endif

#include "platform/services/application.h"
#include "platform/core/log.h"

namespace desktop {

namespace {
// SDL counts its subsystem starts; each Window holds one.
bool StartVideo(std::string& error) {
  // A tap must arrive once: as a finger, not also as a synthetic mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A phone keeps the game landscape, either way up.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // On Android the loop keeps running while paused, so the lifecycle events
  // reach it (lifecycle.h) instead of waiting in the queue behind a block.
  SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  // Started again after a stop, SDL now and then misses the X server and
  // settles on its offscreen driver: the game then plays with no window.
  // While a display server is named and offscreen was not asked for, try again.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool serverNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
  for (int retry = 0; retry < 8 && serverNamed && !asked && SDL_GetCurrentVideoDriver() &&
                      std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
       ++retry) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("SDL video: ") + SDL_GetError();
      return false;
    }
  }
  if (SDL_GetNumVideoDisplays() < 1) {
    error = "SDL video: no display";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}
}  // namespace

bool VideoAvailable() {
  std::string error;
  if (!StartVideo(error)) return false;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The dummy driver cannot make GL windows. SDL falls back to its offscreen
  // driver when there is no display server: a game nobody can see counts as
  // no display, unless the offscreen driver was asked for (CI captures).
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver == "offscreen") return asked && std::string(asked) == "offscreen";
  return driver != "dummy" && !driver.empty();
}

bool Window::TryProfile(const WindowSettings& settings, bool gles, std::string& error) {
  const char* name = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth buffer
  // Each try gets a window of its own: SDL picks the GL library (GLX or EGL)
  // for a window as it is made.
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  if (!context_) {
    error = std::string("no ") + name + " context: " + SDL_GetError();
  } else if (epoxy_is_desktop_gl() == gles || epoxy_gl_version() < (gles ? 30 : 33)) {
    error = std::string("no ") + name + " context: the driver gave " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION));
  } else {
    gles_ = gles;
    return true;
  }
  if (context_) SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  return false;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  std::unique_ptr<Window> w(new Window());  // its destructor lets go of SDL video
  if (!settings.gles && w->TryProfile(settings, false, error)) {
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return w;
  }
  if (!settings.gles) w->fallbackReason_ = error;
  std::string esError;
  if (!w->TryProfile(settings, true, esError)) {
    error = settings.gles ? esError : error + "; " + esError;
    return nullptr;
  }
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  return w;
}

std::string Window::ProfileText() const {
  if (!gles_) return "OpenGL 3.3 core";
  return fallbackReason_.empty() ? "OpenGL ES 3.0" : "OpenGL ES 3.0 (" + fallbackReason_ + ")";
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<std::pair<int, int>> DisplayServerSize(SDL_Window* window) {
#ifdef CRONEHOUSE_HAS_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Window root;
  int x, y;
  unsigned w, h, border, depth;
  if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return std::nullopt;
  return std::pair<int, int>{int(w), int(h)};
#else
  (void)window;
  return std::nullopt;
#endif
}

ScreenMetrics Window::Metrics() const {
  ScreenMetrics m;
  SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
  SDL_GL_GetDrawableSize(window_, &m.drawableWidth, &m.drawableHeight);
  // Made full screen on an X server without a window manager, the window
  // keeps its size while SDL takes it for the display's: the server's answer
  // decides, so the picture and the UI fit the window the player sees.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
    if (auto real = DisplayServerSize(window_); real && (real->first != m.windowWidth || real->second != m.windowHeight))
      m = {real->first, real->second, real->first, real->second};
  return m;
}

void Window::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Apply(const platform::Resolution& r, platform::Log& log) {
  if (r.width <= 0 || r.height <= 0) return;
  if (!r.fullScreen) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, r.width, r.height);
    return;
  }
  SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, r.width, r.height, 0, nullptr}, got{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &want, &got) && got.w == r.width && got.h == r.height) {
    SDL_SetWindowDisplayMode(window_, &got);
    SDL_SetWindowSize(window_, r.width, r.height);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) return;
  }
  log.Line("Display has no " + std::to_string(r.width) + " x " + std::to_string(r.height) +
           " mode; using borderless full screen at the desktop's size");
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

platform::Resolution Window::InForce() const {
  ScreenMetrics m = Metrics();
  bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;  // either full-screen kind
  return {m.windowWidth, m.windowHeight, fullScreen};
}

void Window::ApplyCursor(bool visible, bool locked) {
  if (visible != cursorVisible_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  if (locked != cursorLocked_) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  cursorVisible_ = visible;
  cursorLocked_ = locked;
}

}  // namespace desktop
