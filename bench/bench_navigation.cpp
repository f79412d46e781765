// Navigation costs on a house-sized level: the bake at scene load, one crowd
// update per frame, and planning a path across the house.
// Goals: bake of 20 rooms <= 100 ms; one update with 3 agents <= 30 us.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_world.h"

namespace {

using platform::nav::AgentId;
using platform::nav::AgentParams;
using platform::nav::NavGeometry;
using platform::nav::NavWorld;

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr float kRoom = 5.0f;  // inside size of a room
constexpr float kWall = 0.2f;
constexpr float kPitch = kRoom + kWall;
constexpr float kHeight = 2.8f;
constexpr float kDoor = 1.6f;

glm::vec3 RoomCentre(int room) {
  const int c = room % kColumns, r = room / kColumns;
  return {kWall + c * kPitch + kRoom * 0.5f, 0.0f, kWall + r * kPitch + kRoom * 0.5f};
}

// Twenty rooms in a 5 x 4 grid under one roof, a door in every inner wall,
// a table and a bed in each room.
NavGeometry House() {
  NavGeometry g;
  const float width = kColumns * kPitch + kWall, depth = kRows * kPitch + kWall;
  g.AddBox({0.0f, -0.2f, 0.0f}, {width, 0.0f, depth});
  g.AddBox({0.0f, kHeight, 0.0f}, {width, kHeight + 0.2f, depth});
  // Walls along x (constant z), one per grid line, split by doors.
  for (int line = 0; line <= kRows; ++line) {
    const float z = line * kPitch;
    for (int c = 0; c < kColumns; ++c) {
      const float x0 = c * kPitch, x1 = x0 + kPitch + kWall;
      const bool door = line > 0 && line < kRows;
      const float mid = (x0 + x1) * 0.5f;
      if (!door) {
        g.AddBox({x0, 0.0f, z}, {x1, kHeight, z + kWall});
      } else {
        g.AddBox({x0, 0.0f, z}, {mid - kDoor * 0.5f, kHeight, z + kWall});
        g.AddBox({mid + kDoor * 0.5f, 0.0f, z}, {x1, kHeight, z + kWall});
      }
    }
  }
  // Walls along z (constant x).
  for (int line = 0; line <= kColumns; ++line) {
    const float x = line * kPitch;
    for (int r = 0; r < kRows; ++r) {
      const float z0 = r * kPitch, z1 = z0 + kPitch + kWall;
      const bool door = line > 0 && line < kColumns;
      const float mid = (z0 + z1) * 0.5f;
      if (!door) {
        g.AddBox({x, 0.0f, z0}, {x + kWall, kHeight, z1});
      } else {
        g.AddBox({x, 0.0f, z0}, {x + kWall, kHeight, mid - kDoor * 0.5f});
        g.AddBox({x, 0.0f, mid + kDoor * 0.5f}, {x + kWall, kHeight, z1});
      }
    }
  }
  for (int room = 0; room < kColumns * kRows; ++room) {
    const glm::vec3 c = RoomCentre(room);
    g.AddBox(c + glm::vec3(-1.8f, 0.0f, 1.0f), c + glm::vec3(-0.6f, 0.8f, 2.2f));   // table
    g.AddBox(c + glm::vec3(0.6f, 0.0f, -2.4f), c + glm::vec3(2.4f, 0.5f, -0.4f));   // bed
  }
  return g;
}

// Argument: cell size in millimetres, 0 for the default (a third of the
// agent radius, 167 mm).
void BM_BakeHouse(benchmark::State& state) {
  const NavGeometry g = House();
  NavWorld world;
  platform::nav::BakeSettings settings;
  settings.cellSize = static_cast<float>(state.range(0)) / 1000.0f;
  std::string error;
  for (auto _ : state) {
    if (!world.Bake(g.vertices, g.indices, settings, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["triangles"] = static_cast<double>(g.indices.size() / 3);
  state.counters["polygons"] = world.PolygonCount();
}
BENCHMARK(BM_BakeHouse)->ArgName("cell_mm")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// Agents walk from room to room for ever; each one that arrives is sent on
// (that planning is timed too, as it happens in a game's frame), so every
// update has every agent walking.
void BM_CrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const NavGeometry g = House();
  NavWorld world(std::max(64, count));
  if (!world.Bake(g.vertices, g.indices)) {
    state.SkipWithError("bake failed");
    return;
  }
  constexpr int kRooms = kColumns * kRows;
  std::vector<AgentId> agents;
  std::vector<int> next;
  AgentParams params;
  params.speed = 2.0f;
  for (int i = 0; i < count; ++i) {
    const int room = i % kRooms;
    const int ring = i / kRooms;  // spread agents sharing a room around its centre
    const glm::vec3 offset((ring % 4) - 1.5f, 0.0f, (ring / 4 % 4) - 1.5f);
    const AgentId id = world.AddAgent(RoomCentre(room) + offset, params);
    if (!id.Valid()) {
      state.SkipWithError("could not place an agent");
      return;
    }
    agents.push_back(id);
    next.push_back((room * 7 + 3) % kRooms);
    world.SetDestination(id, RoomCentre(next.back()));
  }
  for (int frame = 0; frame < 120; ++frame) world.Update(1.0f / 60.0f);  // get them going
  for (auto _ : state) {
    world.Update(1.0f / 60.0f);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      if (world.HasPath(agents[i])) continue;
      next[i] = (next[i] * 7 + 3) % kRooms;
      world.SetDestination(agents[i], RoomCentre(next[i]));
    }
  }
  state.SetItemsProcessed(state.iterations());  // items = crowd updates
}
BENCHMARK(BM_CrowdUpdate)->Arg(1)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// SetDestination plans at once; this is its price from one corner room to
// the opposite one.
void BM_SetDestinationAcrossHouse(benchmark::State& state) {
  const NavGeometry g = House();
  NavWorld world;
  if (!world.Bake(g.vertices, g.indices)) {
    state.SkipWithError("bake failed");
    return;
  }
  const AgentId id = world.AddAgent(RoomCentre(0));
  const glm::vec3 targets[2] = {RoomCentre(kColumns * kRows - 1),
                                RoomCentre(kColumns * kRows - 1) + glm::vec3(0.5f, 0.0f, 0.0f)};
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.SetDestination(id, targets[i]));
    i ^= 1;  // a new target each time, so nothing is skipped
  }
  state.counters["path m"] = world.RemainingDistance(id);
}
BENCHMARK(BM_SetDestinationAcrossHouse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
