// Headless frame time with the Crones chasing the player: the Sandbox with
// its one Crone, the House with its three; scripts, physics and navigation,
// no window. Goal: within 50 us a frame on this machine.
// And the House's sound with its three Crones: their voices and the chase
// layer, then OpenAL Soft's output on its loopback device (voices, walls
// counted by rays, reverb) and its mixing. Goal: the sound's share within
// 200 us a frame.
//   build/release/bench/bench_enemy
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/openal_output.h"
#include "desktop/sound_walls.h"
#include "enemies/chase_music.h"
#include "enemies/crone_voice.h"
#include "enemies/enemy_controller.h"
#include "game_types.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "platform/services/audio.h"
#include "platform/services/render.h"
#include "testing/allocation_counter.h"

namespace {

// How much of the sound runs: none of the game's sound scripts, the
// scripts, the scripts and OpenAL Soft's output with its mixing on this
// thread (a loopback device only moves on as it mixes).
enum class Sound { Silent, Scripts, Heard };

// Runs `scene` with its Crones chasing the player, who is put at one end of
// `ends` and then the other every two seconds, so they keep running after
// him; they never attack (attack radius 0), so the game never pauses.
void Chase(benchmark::State& state, const char* scene, std::vector<const char*> crones,
           const platform::vec3 (&ends)[2], bool withCrones, Sound sound = Sound::Scripts) {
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
  if (sound == Sound::Silent) {
    world.ForEachComponent<game::CroneVoice>([](game::CroneVoice& v) { v.SetEnabled(false); });
    world.ForEachComponent<game::ChaseMusic>([](game::ChaseMusic& m) { m.SetEnabled(false); });
  }
  std::unique_ptr<desktop::OpenAlOutput> out;
  if (sound == Sound::Heard) {
    std::string error;
    out = desktop::OpenAlOutput::OpenLoopback(44100, error);
    if (!out) {
      state.SkipWithError(error.c_str());
      return;
    }
    out->SetWallCounter([&world](const platform::vec3& listener, const platform::AudioSource& s) {
      return desktop::WallsBetween(world.physics(), listener, s.transform().Position(), &s.entity());
    });
    world.audio().SetBackend(out.get());
  }
  int frame = 0, end = 0;
  auto step = [&] {
    if (frame++ % 120 == 0) player->transform().SetPosition(ends[end ^= 1]);
    world.Frame(1.f / 60.f);
    if (!out) return;
    if (platform::Camera* cam = platform::MainCamera(world))
      out->SetListener(cam->transform().Position(), cam->transform().Forward(), cam->transform().Up());
    benchmark::DoNotOptimize(out->Render(44100 / 60));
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
  if (out) {
    state.counters["voices"] = static_cast<double>(out->VoiceCount());
    state.counters["overflows"] = static_cast<double>(out->Overflows());
    world.audio().SetBackend(nullptr);
  }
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

// The same chase heard: state.range(0) is the Sound (0 silent, 1 the
// scripts, 2 and the output mixed); the sound's share is the difference to 0.
void BM_HouseThreeCronesHeard(benchmark::State& state) {
  const platform::vec3 ends[2] = {{0.f, 0.9f, -2.2f}, {-3.f, 0.9f, -2.2f}};
  Chase(state, "House", {"Crone", "CroneBasement", "CroneUpstairs"}, ends, true, static_cast<Sound>(state.range(0)));
}
BENCHMARK(BM_HouseThreeCronesHeard)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
