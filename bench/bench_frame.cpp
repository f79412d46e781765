// Frame time of the windowed game at 1280 x 720 with software rendering
// (Mesa llvmpipe). Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_frame
// Goals: a Sandbox frame and a House frame (game step + drawing, finished on
// the GPU side) within 5 ms each on 15 cores; the first frame within 300 ms
// of start.
// BM_SandboxFrame/P/Q and BM_HouseFrame/P/Q: P 0 = OpenGL 3.3 core, 1 =
// OpenGL ES 3.0; Q the quality level. The House frame stands in the hall
// looking down it, flashlight on (its colour filter runs too).
// BM_SandboxFrameNoFxaa: the medium level without its FXAA, to weigh it.
// For a phone's budget pin it to two cores:
//   taskset -c 0,1 xvfb-run ... bench_frame --benchmark_filter=SandboxFrame
// The figures to compare are the counters median_ms and p90_ms.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "desktop/window_app.h"
#include "game_types.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/core/registry.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"
#include "platform/services/render.h"

namespace {

constexpr int kW = 1280, kH = 720;

struct Game {
  std::unique_ptr<desktop::Window> window;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<desktop::FrameRenderer> renderer;
  std::string error;

  bool Start(bool gles = false, int quality = 1, const char* scene = "Sandbox") {
    desktop::WindowSettings settings{"bench", kW, kH, false};
    settings.gles = gles;
    window = desktop::Window::Open(settings, error);
    if (!window) return false;
    platform::WorldOptions o;
    o.assetDir = CRONEHOUSE_ASSET_DIR;
    world = std::make_unique<platform::World>(game::GameTypes(), o);
    // A player who has answered the consent question: the frames measured
    // are play, not the one-off panel over it.
    world->ads().RecordConsent(false);
    if (!world->scenes().LoadBuildList() || !world->scenes().LoadNow(scene)) {
      error = std::string("cannot load the scene ") + scene;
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
  double swapMs = 0;  // time spent handing finished frames to the display
  int swaps = 0;
  void Frame() {
    world->Frame(1.f / 60.f);
    const auto start = std::chrono::steady_clock::now();
    window->Swap();
    swapMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++swaps;
  }
  ~Game() {
    if (world) world->SetRenderCallback(nullptr);
    renderer.reset();
    world.reset();
  }
};

// CPU time of every thread of the process (software GL draws on its own
// threads), in milliseconds: the work a frame takes, which the load of a
// shared machine changes far less than the wall-clock time.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Runs `game` frame after frame once it has settled (textures and text
// built, scripts started). Besides the mean it reports the median frame
// (median_ms) and the 90th percentile (p90_ms): on a shared machine a few
// frames stall behind other work, and the median is the renderer's own cost;
// and the CPU time of all threads per frame (cpu_ms); swap_ms is the share
// of a frame spent handing it to the display, which the renderer cannot cut.
void MeasureFrames(benchmark::State& state, Game& game) {
  for (int i = 0; i < 10; ++i) game.Frame();
  game.swapMs = 0;
  game.swaps = 0;
  std::vector<double> ms;
  const double cpuStart = ProcessCpuMs();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    game.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (ms.empty()) return;
  state.counters["swap_ms"] = game.swapMs / std::max(1, game.swaps);
  state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / double(ms.size());
  std::sort(ms.begin(), ms.end());
  state.counters["min_ms"] = ms.front();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  state.counters["meshes"] = game.renderer->Scene().LastStats().drawn;
  state.counters["lights"] = game.renderer->Scene().LastStats().lights;
  state.counters["lights_per_draw"] =
      double(game.renderer->Scene().LastStats().lightsPerDraw) / std::max(1, game.renderer->Scene().LastStats().drawn);
}

// Xvfb now and then refuses the connection that follows a closed window for
// a moment: ask again before giving up, so a run measures every benchmark.
bool DisplayComesUp() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (desktop::DisplayAvailable()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

bool Started(benchmark::State& state, Game& game, const char* scene) {
  if (!DisplayComesUp()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  if (!game.Start(state.range(0) != 0, int(state.range(1)), scene)) {
    // The library keeps the message's pointer, not a copy: keep the text.
    static std::string message;
    message = game.error;
    state.SkipWithError(message.c_str());
    return false;
  }
  return true;
}

void BM_SandboxFrame(benchmark::State& state) {
  Game game;
  if (Started(state, game, "Sandbox")) MeasureFrames(state, game);
}
BENCHMARK(BM_SandboxFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

void BM_SandboxFrameNoFxaa(benchmark::State& state) {
  Game game;
  if (!Started(state, game, "Sandbox")) return;
  desktop::QualitySettings plain = desktop::QualityFor(1);
  plain.fxaa = false;
  game.renderer->SetQuality(plain);
  MeasureFrames(state, game);
}
BENCHMARK(BM_SandboxFrameNoFxaa)->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// In the hall, just past the porch door, looking down the hall with the
// flashlight on, as a player who has found it walks in.
void BM_HouseFrame(benchmark::State& state) {
  Game game;
  if (!Started(state, game, "House")) return;
  platform::Entity* player = game.world->Find("Player");
  platform::Entity* torch = game.world->Find("Player/FirstPersonCharacter/Flashlight");
  if (!player || !torch || !torch->GetComponent<platform::Light>()) {
    state.SkipWithError("the House has no Player with a Flashlight light");
    return;
  }
  game.Frame();
  player->transform().SetPosition({0, 0.99f, 1.9f});
  player->transform().SetEulerAngles({0, 90, 0});
  torch->GetComponent<platform::Light>()->SetEnabled(true);
  MeasureFrames(state, game);
}
BENCHMARK(BM_HouseFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// From nothing to the first finished frame: window, world, scene, renderer.
void BM_FirstFrame(benchmark::State& state) {
  if (!DisplayComesUp()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    Game game;
    if (!game.Start()) {
      static std::string message;  // the library keeps the pointer
      message = game.error;
      state.SkipWithError(message.c_str());
      return;
    }
    game.Frame();
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
