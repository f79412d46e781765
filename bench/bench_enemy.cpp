// Headless frame time of the Sandbox with its Crone chasing the player:
// scripts, physics and navigation, no window. The player is put at one end
// of the room and then the other every two seconds, so the Crone keeps
// running after him; it never attacks (attack radius 0), so the game never
// pauses. Goal: within 50 us a frame on this machine.
//   build/release/bench/bench_enemy
#include <benchmark/benchmark.h>

#include "enemies/enemy_controller.h"
#include "game_types.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "testing/allocation_counter.h"

namespace {

// state.range(0): 1 with the Crone, 0 in practice (the same level without
// it), for comparison.
void BM_SandboxEnemyChasing(benchmark::State& state) {
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  platform::World world(game::GameTypes(), o);
  const bool withCrone = state.range(0) == 1;
  world.prefs().SetInt("BunnyOn", withCrone ? 1 : 0);
  if (!world.scenes().LoadBuildList() || !world.scenes().LoadNow("Sandbox")) {
    state.SkipWithError("cannot load the Sandbox scene");
    return;
  }
  world.Frame(1.f / 60.f);
  platform::Entity* crone = world.Find("Crone");
  platform::Entity* player = world.Find("Player");
  auto controller = crone->GetComponent<game::EnemyController>();
  auto agent = crone->GetComponent<platform::NavAgent>();
  controller->lookRadius = 100;
  controller->attackRadius = 0;
  const platform::vec3 ends[2] = {{-1.8f, 0.9f, -2.2f}, {1.2f, 0.9f, 1.8f}};
  int frame = 0, end = 0;
  auto step = [&] {
    if (frame++ % 120 == 0) player->transform().SetPosition(ends[end ^= 1]);
    world.Frame(1.f / 60.f);
  };
  for (int i = 0; i < 240; ++i) step();  // warmed up: paths planned, hooks started

  // The whole frame's allocations, engine included, for the report.
  platform::StartCountingAllocations();
  long frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  const long allocations = platform::StopCountingAllocations();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["chase_speed"] = agent->speed;
  if (withCrone && (agent->speed != 2 || controller->gameOver)) state.SkipWithError("the Crone was not chasing");
}
BENCHMARK(BM_SandboxEnemyChasing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
