// The Sandbox's Crone: it patrols the room's north side, notices a player
// who comes near, and loses him in the hiding locker.
#include "enemies/hiding_script.h"
#include "enemy_rig.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"

namespace enemytest {
namespace {

class SandboxCrone : public ::testing::Test {
 protected:
  void SetUp() override {
    t.world.prefs().SetInt("BunnyOn", 1);
    ASSERT_TRUE(t.world.scenes().LoadBuildList());
    ASSERT_TRUE(t.world.scenes().LoadNow("Sandbox"));
    t.Frames(2);
  }
  platform::Entity& crone() { return t.Get("Crone"); }
  platform::NavAgent& agent() { return t.Get<platform::NavAgent>("Crone"); }
  platform::Entity& player() { return t.Get("Player"); }
  platform::TestWorld t;
};

TEST_F(SandboxCrone, PatrolsBetweenItsWaypointsWhileThePlayerKeepsAway) {
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < 60 * 12; ++i) {
    t.Frames(1);
    minX = std::min(minX, crone().transform().Position().x);
    maxX = std::max(maxX, crone().transform().Position().x);
  }
  EXPECT_LT(minX, -1.5f);
  EXPECT_GT(maxX, 0.2f);
  EXPECT_TRUE(crone().ActiveSelf());
  EXPECT_FALSE(t.Get<game::FirstPersonController>("Player").isCaught);
}

TEST_F(SandboxCrone, ChasesAPlayerWhoComesNearAndLosesHimInTheLocker) {
  player().transform().SetPosition({-0.5f, 0.9f, 1.2f});
  t.Frames(3);
  EXPECT_EQ(agent().speed, 2) << "seen";
  // Into the locker: moved inside by its button, hidden by its volume.
  player().transform().SetPosition({1.55f, 0.9f, -2.45f});
  t.Frames(3);
  ASSERT_TRUE(t.Get("Canvas/HideBtn").ActiveSelf());
  ASSERT_TRUE(t.Press("Canvas/HideBtn"));
  t.Frames(3);
  EXPECT_TRUE(t.Get<game::PlayerController>("Player").isHidden);
  EXPECT_FALSE(t.Get<game::FirstPersonController>("Player").isCaught);
  // The hide button swapped itself for the way out, and stepping inside did
  // not count as leaving the spot (which would withdraw both).
  EXPECT_TRUE(t.Get("Canvas/UnhideBtn").ActiveSelf());
  EXPECT_FALSE(t.Get("Canvas/HideBtn").ActiveSelf());
  ASSERT_TRUE(t.Press("Canvas/UnhideBtn"));
  t.Frames(3);
  EXPECT_FALSE(t.Get<game::PlayerController>("Player").isHidden);
  EXPECT_FALSE(t.Get("Canvas/UnhideBtn").ActiveSelf());
  EXPECT_TRUE(t.Get("Canvas/HideBtn").ActiveSelf());
}

}  // namespace
}  // namespace enemytest
