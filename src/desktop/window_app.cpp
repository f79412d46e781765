// The windowed game: one SDL window, one World, the frame loop.
//
// Each pass: SDL events go to the inspector (F1) and otherwise to the input
// feeder; the resolution and quality the game asked for are applied; the
// world steps with the real frame time (clamped to 0.1 s so a stall does not
// become a leap), drawing from its render step; then the window swaps.
// In the background, minimised or without focus the world does not step and
// every sound is held (the game's time scale is left alone; lifecycle.h);
// runs with --frames keep going on focus loss, so timed captures never stall.
#include "desktop/window_app.h"

#include <chrono>
#include <cstdio>

#include "desktop/frame_renderer.h"
#include "desktop/input_feeder.h"
#include "movement/comfort.h"
#include "platform/content/prefs.h"
#include "desktop/inspector.h"
#include "desktop/lifecycle.h"
#include "desktop/openal_output.h"
#include "desktop/sound_walls.h"
#include "desktop/ad_layer.h"
#include "desktop/browser_loop.h"
#include "desktop/safe_area.h"
#include "desktop/screen_mode.h"
#include "desktop/window.h"
#include "platform/services/application.h"
#include "platform/content/images.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"
#include "platform/services/render.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"

namespace desktop {

namespace {
using Clock = std::chrono::steady_clock;

float Seconds(Clock::duration d) { return std::chrono::duration<float>(d).count(); }
}  // namespace

bool DisplayAvailable() { return VideoAvailable(); }

int RunWindowed(const WindowOptions& options, const OpenWorldFn& open) {
  std::string error;
  WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.gles = options.gles;
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "cronehouse: %s\n", error.c_str());
    return 2;
  }

  std::string soundError;
  std::unique_ptr<OpenAlOutput> sound = OpenAlOutput::Open(soundError);

  std::filesystem::path assetDir = options.assetDir.empty() ? std::filesystem::path(CRONEHOUSE_ASSET_DIR) : options.assetDir;
  Inspector inspector(window->Sdl(), window->Context());
  FrameInfo info;
  info.sound = sound ? "Sound: OpenAL, " + sound->DeviceName() : "Sound: " + soundError + "; playing silent";
  std::unique_ptr<platform::World> opened = open([&](platform::World& w) {
    w.log.SetListener([&inspector](const std::string& line) { inspector.AddLogLine(line); });
    w.log.Line("Renderer: " + window->ProfileText());
    w.app().SetOpenEnabled(true);  // play opens links; scenarios only record them
    if (sound) w.audio().SetBackend(sound.get());
    else w.log.Line(info.sound);
  });
  if (!opened) return 1;
  platform::World& world = *opened;
  if (sound)
    sound->SetWallCounter([&world](const platform::vec3& listener, const platform::AudioSource& s) {
      return WallsBetween(world.physics(), listener, s.transform().Position(), &s.entity());
    });

  std::unique_ptr<FrameRenderer> renderer;
  try {
    renderer = std::make_unique<FrameRenderer>(world, assetDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cronehouse: renderer: %s\n", e.what());
    return 1;
  }
  InputFeeder feeder(world);
  std::string padError;
  if (!feeder.StartGamepads(padError)) world.log.Line(padError + "; playing without gamepads");

  ScreenMetrics metrics = window->Metrics();
  world.SetRenderCallback([&] {
    auto start = Clock::now();
    if (sound)
      if (platform::Camera* cam = platform::MainCamera(world))
        sound->SetListener(cam->transform().Position(), cam->transform().Forward(), cam->transform().Up());
    renderer->Render(metrics.drawableWidth, metrics.drawableHeight);
    info.meshesDrawn = renderer->Scene().LastStats().drawn;
    info.lights = renderer->Scene().LastStats().lights;
    info.widgets = renderer->Ui().LastWidgetCount();
    info.effects = renderer->EffectsApplied();
    inspector.Draw(world, info);
    info.renderMs = Seconds(Clock::now() - start) * 1000.f;
  });

  ScreenModeFollower screenMode(world, *window, *renderer, options.sizeFixed);
  Lifecycle lifecycle(world, sound.get(), &feeder, renderer.get());
  lifecycle.SetPauseOnFocusLoss(options.frames < 0);
  int frame = 0;
  int exitCode = 0;
  auto last = Clock::now();
  // One pass of the loop; false once the window is to close.
  auto pass = [&]() -> bool {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      lifecycle.Handle(e);
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F1) inspector.Toggle();
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) screenMode.ToggleFullScreen();
      }
      if (inspector.Handle(e)) continue;
      feeder.Handle(e);
    }
    if (!running) return false;

    if (lifecycle.Paused()) {
#ifndef __EMSCRIPTEN__
      SDL_WaitEventTimeout(nullptr, 100);  // the browser calls again by itself
#endif
      last = Clock::now();  // the time away is not game time
      return true;
    }

    screenMode.Follow();
    info.qualityLevel = screenMode.QualityLevel();
    window->ApplyCursor(world.input().cursorVisible, world.input().cursorLocked);
    metrics = window->Metrics();
    feeder.SetScreen(metrics);
    world.app().SetScreenSize(metrics.drawableWidth, metrics.drawableHeight);

    auto now = Clock::now();
    float dt = std::min(0.1f, Seconds(now - last));
    info.frameMs = Seconds(now - last) * 1000.f;
    last = now;
    const game::Comfort comfort = game::ReadComfort(world.prefs());
    renderer->SetBrightness(comfort.brightness);
    world.app().SetSafeInsets(ClearOfBanner(SafeInsets(window->Sdl(), metrics, comfort.hudMargin), world.ads(),
                                            metrics.drawableWidth, metrics.drawableHeight));
    feeder.BeforeFrame();
    world.Frame(dt);
    ++frame;

    if (options.frames >= 0 && frame >= options.frames) {
      if (!options.screenshot.empty()) {
        if (platform::SavePng(options.screenshot, world.app().CaptureScreen())) {
          std::printf("Screenshot written to %s\n", options.screenshot.c_str());
        } else {
          std::fprintf(stderr, "cronehouse: cannot write screenshot %s\n", options.screenshot.c_str());
          exitCode = 1;
        }
      }
      running = false;
    }
    window->Swap();
    return running && !world.app().QuitRequested();
  };
#ifdef __EMSCRIPTEN__
  RunInBrowser(pass);
#else
  while (pass()) {
  }
#endif
  world.SetRenderCallback(nullptr);
  return exitCode;
}

}  // namespace desktop
