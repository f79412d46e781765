// Physics backend speed in a house-sized world: 20 rooms of boxes (floors,
// ceilings, walls with doorways, furniture, a trigger volume each), about
// 330 colliders, and the player's capsule where the player stands. Goal:
// a look ray within 2 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/physics_scene.h"

namespace {

using namespace platform::physics;

constexpr std::uint32_t kDefaultRayMask = ~(1u << 2);
constexpr float kRoom = 6.0f;   // room width and depth
constexpr float kStorey = 3.0f;
constexpr int kColumns = 5;
constexpr int kRows = 4;

// Small deterministic generator so every run casts the same rays.
class Lcg {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return float(state_ >> 40) / float(1u << 24);
  }
  float Range(float low, float high) { return low + (high - low) * Next(); }

 private:
  std::uint64_t state_ = 12345;
};

void AddBox(PhysicsScene& scene, glm::vec3 centre, glm::vec3 half, bool trigger = false) {
  BodyDesc desc;
  desc.shape = Box{half};
  desc.pose.position = centre;
  desc.isTrigger = trigger;
  scene.AddBody(desc);
}

// A wall along x or z with a 1 m doorway in its middle.
void AddWallWithDoor(PhysicsScene& scene, glm::vec3 centre, bool alongX) {
  const float piece = (kRoom - 1.0f) / 4.0f;  // half length of each side piece
  for (float side : {-1.0f, 1.0f}) {
    const float offset = side * (0.5f + piece);
    const glm::vec3 at = centre + (alongX ? glm::vec3(offset, 0, 0) : glm::vec3(0, 0, offset));
    AddBox(scene, at, alongX ? glm::vec3(piece, kStorey / 2, 0.1f) : glm::vec3(0.1f, kStorey / 2, piece));
  }
}

void BuildHouse(PhysicsScene& scene) {
  Lcg random;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const glm::vec3 corner(float(column) * kRoom, 0, float(row) * kRoom);
      const glm::vec3 middle = corner + glm::vec3(kRoom / 2, 0, kRoom / 2);
      AddBox(scene, middle + glm::vec3(0, -0.1f, 0), {kRoom / 2, 0.1f, kRoom / 2});
      AddBox(scene, middle + glm::vec3(0, kStorey + 0.1f, 0), {kRoom / 2, 0.1f, kRoom / 2});
      AddWallWithDoor(scene, corner + glm::vec3(kRoom / 2, kStorey / 2, 0), true);
      AddWallWithDoor(scene, corner + glm::vec3(kRoom / 2, kStorey / 2, kRoom), true);
      AddWallWithDoor(scene, corner + glm::vec3(0, kStorey / 2, kRoom / 2), false);
      AddWallWithDoor(scene, corner + glm::vec3(kRoom, kStorey / 2, kRoom / 2), false);
      for (int i = 0; i < 5; ++i) {  // tables, beds, cupboards
        const glm::vec3 half(random.Range(0.2f, 0.8f), random.Range(0.2f, 0.9f), random.Range(0.2f, 0.8f));
        const glm::vec3 at = corner + glm::vec3(random.Range(1.0f, kRoom - 1.0f), half.y, random.Range(1.0f, kRoom - 1.0f));
        AddBox(scene, at, half);
      }
      AddBox(scene, middle + glm::vec3(0, 1, 0), {1, 1, 1}, true);  // a scare volume
    }
  }
}

struct Ray {
  glm::vec3 origin, direction;
};

std::vector<Ray> LookRays(int count) {
  Lcg random;
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 origin(random.Range(0.5f, kColumns * kRoom - 0.5f), 1.6f, random.Range(0.5f, kRows * kRoom - 0.5f));
    const float yaw = random.Range(0.0f, 6.2831853f);
    const float pitch = random.Range(-0.6f, 0.3f);
    rays.push_back({origin, {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)}});
  }
  return rays;
}

void BM_LookRay(benchmark::State& state) {
  PhysicsScene scene;
  BuildHouse(scene);
  scene.Step(0.02f);
  const std::vector<Ray> rays = LookRays(4096);
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const Ray& ray = rays[next++ & 4095];
    const auto hit = scene.Raycast(ray.origin, ray.direction, float(state.range(0)), kDefaultRayMask, true);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_LookRay)->Arg(10)->Arg(1000000);

// The body's ground cast: a sphere of the capsule's radius from the middle
// of the player's own capsule, down half its height.
void BM_GroundSphereCast(benchmark::State& state) {
  PhysicsScene scene;
  BuildHouse(scene);
  CharacterDesc desc;
  desc.position = {kRoom / 2, 1.1f, kRoom / 2};
  const CharacterId player = scene.AddCharacter(desc);
  // The body leaves its own capsule out, as the first-person body does.
  const BodyId body = scene.CharacterBody(player);
  scene.Step(0.02f);
  const std::vector<Ray> rays = LookRays(4096);
  std::size_t next = 0;
  for (auto _ : state) {
    const glm::vec3 spot = rays[next++ & 4095].origin;
    const glm::vec3 centre(spot.x, 1.1f, spot.z);
    scene.SetCharacterPosition(player, centre);
    benchmark::DoNotOptimize(scene.SphereCast(centre, 0.5f, {0, -1, 0}, 1.0f, 0xFFFFFFFFu, false, body));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroundSphereCast);

// The player walking about a room: turns every second, bumps into furniture
// and walls, steps along, falls nowhere.
void BM_CapsuleMove(benchmark::State& state) {
  PhysicsScene scene;
  BuildHouse(scene);
  CharacterDesc desc;
  desc.position = {kRoom / 2, 1.1f, kRoom / 2};
  const CharacterId player = scene.AddCharacter(desc);
  Lcg random;
  glm::vec3 velocity(0);
  float vertical = 0;
  int step = 0;
  for (auto _ : state) {
    if (step++ % 50 == 0) {
      const float yaw = random.Range(0.0f, 6.2831853f);
      velocity = glm::vec3(std::sin(yaw), 0, std::cos(yaw)) * 3.0f;
    }
    vertical = scene.IsGrounded(player) ? -2.0f : vertical - 9.81f * 0.02f;
    benchmark::DoNotOptimize(scene.Move(player, glm::vec3(velocity.x, vertical, velocity.z) * 0.02f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapsuleMove);

// One physics step of the house with a few loose boxes and all 20 trigger
// volumes measured.
void BM_StepWithTriggers(benchmark::State& state) {
  PhysicsScene scene;
  BuildHouse(scene);
  for (int i = 0; i < 10; ++i) {
    BodyDesc box;
    box.shape = Box{glm::vec3(0.25f)};
    box.pose.position = {1.5f + kRoom * float(i % kColumns), 0.25f, 1.5f + kRoom * float(i / kColumns)};
    box.motion = Motion::Dynamic;
    scene.AddBody(box);
  }
  for (auto _ : state) {
    scene.Step(0.02f);
    benchmark::DoNotOptimize(scene.TriggerEvents().size());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithTriggers);

}  // namespace

BENCHMARK_MAIN();
