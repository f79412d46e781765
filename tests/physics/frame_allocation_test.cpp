// A walking frame allocates nothing once the game has settled: the body's
// step (ground cast, capsule move, capsule hits), the look scan, the hook
// passes and the engine's per-frame passes all reuse their room.
#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"
#include "testing/allocation_counter.h"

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
  platform::StartCountingAllocations();
  Walk(world, 360);
  const long allocations = platform::StopCountingAllocations();
  EXPECT_EQ(world.time.frameCount - before, 360);
  EXPECT_EQ(allocations, 0) << "allocations in 360 walking frames";
}

}  // namespace
