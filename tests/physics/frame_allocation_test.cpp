// A walking frame allocates nothing once the game has settled: the body's
// step (ground cast, capsule move, capsule hits), the look scan, the hook
// passes and the engine's per-frame passes all reuse their room. This
// program counts every operator new while a frame runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game_types.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"

// Our delete pairs with our new through malloc and free; GCC cannot see that
// once the calls are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Forward, then back, sliding a little sideways now and then: the capsule
// slides along the floor and meets what the Sandbox has.
void Walk(platform::World& world, int frames) {
  for (int i = 0; i < frames; ++i) {
    world.input().SetAxis("Vertical", (i / 90) % 2 ? -1.f : 1.f);
    world.input().SetAxis("Horizontal", (i / 40) % 3 == 0 ? 0.5f : 0.f);
    world.Frame(1.f / 60.f);
  }
}

TEST(FrameAllocationTest, WalkingAboutTheSandboxAllocatesNothingPerFrame) {
  platform::WorldOptions options;
  options.assetDir = CRONEHOUSE_ASSET_DIR;
  platform::World world(game::GameTypes(), options);
  ASSERT_TRUE(world.scenes().LoadBuildList());
  ASSERT_TRUE(world.scenes().LoadNow("Sandbox"));
  Walk(world, 360);  // lists and scratch room grow to what the walk needs
  const auto before = world.time.frameCount;
  g_allocations = 0;
  g_counting = true;
  Walk(world, 360);
  g_counting = false;
  EXPECT_EQ(world.time.frameCount - before, 360);
  EXPECT_EQ(g_allocations.load(), 0) << "allocations in 360 walking frames";
}

}  // namespace
