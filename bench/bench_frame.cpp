// Frame time of the windowed game at 1280 x 720 with software rendering
// (Mesa llvmpipe). Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_frame
// Goals: a Sandbox frame (game step + drawing, finished on the GPU side)
// within 5 ms on 15 cores; the first frame within 300 ms of start.
// BM_SandboxFrame/P/Q: P 0 = OpenGL 3.3 core, 1 = OpenGL ES 3.0; Q the
// quality level. For a phone's budget pin it to two cores:
//   taskset -c 0,1 xvfb-run ... bench_frame --benchmark_filter=SandboxFrame
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "desktop/window_app.h"
#include "game_types.h"
#include "platform/services/application.h"
#include "platform/core/registry.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Game {
  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<desktop::FrameRenderer> renderer;
  std::string error;

  bool Start(bool gles = false, int quality = 1) {
    desktop::WindowSettings settings{"bench", kW, kH, false};
    settings.gles = gles;
    window = desktop::Window::Open(settings, error);
    if (!window) return false;
    platform::WorldOptions o;
    o.assetDir = CRONEHOUSE_ASSET_DIR;
    world = std::make_unique<platform::World>(game::GameTypes(), o);
    if (!world->scenes().LoadBuildList() || !world->scenes().LoadNow("Sandbox")) {
      error = "cannot load the Sandbox scene";
      return false;
    }
    world->app().SetScreenSize(kW, kH);
    renderer = std::make_unique<desktop::FrameRenderer>(*world, CRONEHOUSE_ASSET_DIR);
    renderer->SetQualityLevel(quality);
    world->SetRenderCallback([this] {
      renderer->Render(kW, kH);
      glFinish();  // software GL works behind the call: count its time here
    });
    return true;
  }
  void Frame() {
    world->Frame(1.f / 60.f);
    window->Swap();
  }
  ~Game() {
    if (world) world->SetRenderCallback(nullptr);
    renderer.reset();
    world.reset();
  }
};

void BM_SandboxFrame(benchmark::State& state) {
  if (!desktop::DisplayAvailable()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  Game game;
  if (!game.Start(state.range(0) != 0, int(state.range(1)))) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) game.Frame();  // textures and text built, scripts started
  for (auto _ : state) game.Frame();
  state.counters["meshes"] = game.renderer->Scene().LastStats().drawn;
  state.counters["lights"] = game.renderer->Scene().LastStats().lights;
}
BENCHMARK(BM_SandboxFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// From nothing to the first finished frame: window, world, scene, renderer.
void BM_FirstFrame(benchmark::State& state) {
  if (!desktop::DisplayAvailable()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    Game game;
    if (!game.Start()) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    game.Frame();
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
