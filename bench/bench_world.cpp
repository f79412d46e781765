// Headless frame cost of the whole world: the Sandbox standing and walking,
// and how a frame, a load and the memory grow with the size of a level
// (static colliders, scripted objects, bare objects, and static colliders
// with the navigation mesh baked at load). Per-object costs are
// the counters "per_object_ns" (frame time over the object count).
//
// Peak memory is the process's high-water mark, so run one size per process
// for honest figures: bench/scaling.sh does that.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_types.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/services/input.h"
#include "testing/test_world.h"

namespace {

using platform::World;

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

std::unique_ptr<World> Sandbox() {
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  auto world = std::make_unique<World>(game::GameTypes(), o);
  if (!world->scenes().LoadBuildList() || !world->scenes().LoadNow("Sandbox")) return nullptr;
  for (int i = 0; i < 30; ++i) world->Frame(1.f / 60.f);  // scripts started, the player settled
  return world;
}

void BM_SandboxStanding(benchmark::State& state) {
  auto world = Sandbox();
  if (!world) return state.SkipWithError("cannot load the Sandbox scene");
  for (auto _ : state) world->Frame(1.f / 60.f);
}
BENCHMARK(BM_SandboxStanding)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Walks forward and back, turning a little, so the capsule keeps sliding
// along the floor and now and then along a wall.
void BM_SandboxWalking(benchmark::State& state) {
  auto world = Sandbox();
  if (!world) return state.SkipWithError("cannot load the Sandbox scene");
  long frame = 0;
  for (auto _ : state) {
    const bool back = (frame / 120) % 2 == 1;
    world->input().SetAxis("Vertical", back ? -1.f : 1.f);
    world->input().SetAxis("Horizontal", (frame / 45) % 3 == 0 ? 0.5f : 0.f);
    world->Frame(1.f / 60.f);
    ++frame;
  }
}
BENCHMARK(BM_SandboxWalking)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- scaling -----------------------------------------------------------------

// The cheapest script there is: clears a vector every frame.
class Idle : public platform::Script {
 public:
  std::vector<int> scratch;
  void OnFrame() override { scratch.clear(); }
  static void Describe(platform::TypeBuilder<Idle>&) {}
};

const platform::TypeRegistry& BenchTypes() {
  static platform::TypeRegistry* types = [] {
    auto* t = new platform::TypeRegistry();
    t->Register<Idle>("BenchIdle");
    return t;
  }();
  return *types;
}

enum class Kind { StaticColliders, Scripts, Bare, BakedColliders };

// A level of `count` objects, the ground and the rest on a grid, written as a
// scene file so loading goes through the scene loader as a real level does
// (which takes at most 100,000 objects).
std::string LevelJson(Kind kind, int count) {
  // The baked level has the navigation mesh made at load, over a ground as
  // large as the grid of boxes.
  const int side = 1 + static_cast<int>(std::sqrt(double(count)));
  std::string json = kind == Kind::BakedColliders ? R"({"name": "Scale", "navigation": {}, "objects": [)"
                                                  : R"({"name": "Scale", "objects": [)";
  const int ground = kind == Kind::BakedColliders ? side + 80 : 40;
  json += R"({"name": "Ground", "position": [)" + std::to_string(ground / 2) + R"(, -0.5, )" +
          std::to_string(ground / 2) + R"(], "scale": [)" + std::to_string(ground) + ", 1, " +
          std::to_string(ground) + R"(], "components": [{"type": "BoxCollider"}]})";
  const bool boxes = kind == Kind::StaticColliders || kind == Kind::BakedColliders;
  const char* component = boxes                   ? R"([{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}])"
                          : kind == Kind::Scripts       ? R"([{"type": "BenchIdle"}])"
                                                        : "[]";
  char buffer[256];
  for (int i = 0; i + 1 < count; ++i) {
    std::snprintf(buffer, sizeof buffer, R"(,{"name": "O%d", "position": [%g, %g, %g], "components": %s})", i,
                  (i % side) * 1.0 + 30.0, 0.25 + (i / side / side) * 1.0, ((i / side) % side) * 1.0 + 30.0, component);
    json += buffer;
  }
  json += "]}";
  return json;
}

void Scaling(benchmark::State& state, Kind kind) {
  const int count = static_cast<int>(state.range(0));
  const std::string json = LevelJson(kind, count);
  platform::TestWorld t(BenchTypes());
  const auto start = std::chrono::steady_clock::now();
  if (!t.Load(json)) return state.SkipWithError(t.FaultText().c_str());
  t.world.Frame(1.f / 60.f);  // creation and start of every object
  const double loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (int i = 0; i < 5; ++i) t.world.Frame(1.f / 60.f);
  for (auto _ : state) t.world.Frame(1.f / 60.f);
  state.counters["load_ms"] = loadSeconds * 1e3;
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["per_object_ns"] =
      benchmark::Counter(double(state.iterations()) * count / 1e9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StaticColliders(benchmark::State& state) { Scaling(state, Kind::StaticColliders); }
void BM_ScriptedObjects(benchmark::State& state) { Scaling(state, Kind::Scripts); }
void BM_BareObjects(benchmark::State& state) { Scaling(state, Kind::Bare); }
void BM_BakedColliders(benchmark::State& state) { Scaling(state, Kind::BakedColliders); }
BENCHMARK(BM_StaticColliders)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_ScriptedObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BareObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// Static colliders with the navigation mesh baked from them as the level loads.
BENCHMARK(BM_BakedColliders)->Arg(100000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// ---- hostile shapes ------------------------------------------------------------

// Loads a scene file and runs its first frame, once per iteration.
void LoadOnce(benchmark::State& state, const std::string& json) {
  for (auto _ : state) {
    platform::TestWorld t(BenchTypes());
    if (!t.Load(json)) return state.SkipWithError(t.FaultText().c_str());
    t.world.Frame(1.f / 60.f);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

// One object carrying `count` components of one type, overlapping each other.
void ManyComponents(benchmark::State& state, const char* type) {
  std::string json = R"({"objects": [{"name": "Heap", "components": [)";
  for (int i = 0; i < state.range(0); ++i) json += std::string(i ? "," : "") + R"({"type": ")" + type + R"("})";
  LoadOnce(state, json + "]}]}");
}
void BM_ManyColliders(benchmark::State& state) { ManyComponents(state, "BoxCollider"); }
void BM_ManyRigidBodies(benchmark::State& state) { ManyComponents(state, "RigidBody"); }
BENCHMARK(BM_ManyColliders)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyRigidBodies)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Prefabs of ten children, each an instance of the next prefab, `levels`
// deep, the top one with `top` children: five levels with 9 at the top make
// 100,000 objects, the most a scene may have; with 10, 111,111, which the
// load refuses.
void BM_PrefabFanOut(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  std::string json = R"({"prefabs": {)";
  for (int i = 0; i < levels; ++i) {
    json += (i ? "," : "") + std::string("\"P") + std::to_string(i) + R"(": {"name": "N", "children": [)";
    for (int k = 0; k < (i ? 10 : state.range(1)); ++k) json += (k ? "," : "") + std::string(R"({"prefab": "P)") + std::to_string(i + 1) + "\"}";
    json += "]}";
  }
  json += ",\"P" + std::to_string(levels) + R"(": {"name": "Leaf"}}, "objects": [{"prefab": "P0"}]})";
  for (auto _ : state) {
    platform::TestWorld t(BenchTypes());
    t.Load(json);  // past the cap it is refused: the time is the time to say so
    t.world.Frame(1.f / 60.f);
  }
}
BENCHMARK(BM_PrefabFanOut)->Args({4, 10})->Args({5, 9})->Args({5, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
