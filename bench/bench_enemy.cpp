// Headless frame time with the Crones chasing the player: the Sandbox with
// its one Crone, the House with its three; scripts, physics and navigation,
// no window. Goal: within 50 us a frame on this machine.
//   build/release/bench/bench_enemy
#include <benchmark/benchmark.h>

#include <vector>

#include "enemies/enemy_controller.h"
#include "game_types.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "testing/allocation_counter.h"

namespace {

// Runs `scene` with its Crones chasing the player, who is put at one end of
// `ends` and then the other every two seconds, so they keep running after
// him; they never attack (attack radius 0), so the game never pauses.
void Chase(benchmark::State& state, const char* scene, std::vector<const char*> crones,
           const platform::vec3 (&ends)[2], bool withCrones) {
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  platform::World world(game::GameTypes(), o);
  world.prefs().SetInt("BunnyOn", withCrones ? 1 : 0);
  if (!world.scenes().LoadBuildList() || !world.scenes().LoadNow(scene)) {
    state.SkipWithError("cannot load the scene");
    return;
  }
  world.Frame(1.f / 60.f);
  platform::Entity* player = world.Find("Player");
  std::vector<platform::Ref<game::EnemyController>> controllers;
  std::vector<platform::Ref<platform::NavAgent>> agents;
  for (const char* name : crones) {
    platform::Entity* crone = world.Find(name);
    if (!crone || !player) {
      state.SkipWithError("the scene has no such Crone or no player");
      return;
    }
    controllers.push_back(crone->GetComponent<game::EnemyController>());
    agents.push_back(crone->GetComponent<platform::NavAgent>());
    controllers.back()->lookRadius = 100;
    controllers.back()->attackRadius = 0;
  }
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
  int chasing = 0;
  for (std::size_t i = 0; i < agents.size(); ++i)
    if (agents[i]->speed == 2 && !controllers[i]->gameOver && agents[i]->entity().ActiveInHierarchy()) ++chasing;
  state.counters["chasing"] = chasing;
  if (withCrones && chasing != static_cast<int>(agents.size())) state.SkipWithError("not every Crone was chasing");
}

// state.range(0): 1 with the Crone, 0 in practice (the same level without
// it), for comparison.
void BM_SandboxEnemyChasing(benchmark::State& state) {
  const platform::vec3 ends[2] = {{-1.8f, 0.9f, -2.2f}, {1.2f, 0.9f, 1.8f}};
  Chase(state, "Sandbox", {"Crone"}, ends, state.range(0) == 1);
}
BENCHMARK(BM_SandboxEnemyChasing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The House with its three Crones after the player on the ground floor.
// Goal: within 50 us a frame.
void BM_HouseThreeCronesChasing(benchmark::State& state) {
  const platform::vec3 ends[2] = {{0.f, 0.9f, -2.2f}, {-3.f, 0.9f, -2.2f}};
  Chase(state, "House", {"Crone", "CroneBasement", "CroneUpstairs"}, ends, state.range(0) == 1);
}
BENCHMARK(BM_HouseThreeCronesChasing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
