#include "desktop/scenario_window.h"

#include <memory>

#include "desktop/frame_renderer.h"
#include "desktop/screen_mode.h"
#include "desktop/window.h"
#include "platform/services/application.h"
#include "platform/core/world.h"

namespace desktop {

std::function<void()> PresentInWindow(platform::World& world, std::string& error, int width, int height, bool gles,
                                       bool sizeFixed) {
  WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.gles = gles;
  std::shared_ptr<Window> window = Window::Open(settings, error);
  if (!window) return {};
  std::shared_ptr<FrameRenderer> renderer;
  try {
    renderer = std::make_shared<FrameRenderer>(world, world.Options().assetDir);
  } catch (const std::exception& e) {
    error = std::string("renderer: ") + e.what();
    return {};
  }
  auto screenMode = std::make_shared<ScreenModeFollower>(world, *window, *renderer, sizeFixed);
  world.SetRenderCallback([&world, window, renderer, screenMode] {
    // The menus set the screen mode during the frame: in force before drawing.
    screenMode->Follow();
    ScreenMetrics m = window->Metrics();
    world.app().SetScreenSize(m.drawableWidth, m.drawableHeight);
    renderer->Render(m.drawableWidth, m.drawableHeight);
  });
  return [window, renderer, screenMode] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }  // the scenario is the only input; just keep the window alive
    window->Swap();
    screenMode->Follow();  // a request made after drawing is in force for the next step
  };
}

}  // namespace desktop
