// The nail gun: a shot stops the enemy the player last looked at, hides it
// 3.1 s later and brings it back at a spawn point 30 s after that.
#include <gtest/gtest.h>

#include "enemies/enemy_controller.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/navigation/navigation.h"
#include "platform/content/prefs.h"
#include "player_rig.h"

namespace playertest {
namespace {

class NailGunTest : public PlayerTest {
 protected:
  void SetUp() override {
    t.world.prefs().SetInt("BunnyOn", 1);
    RigOptions o;
    o.props = {Prop("Door", "Door", {}, {0, -50, 0})};
    Load(o);
    t.Frames(1);
    Call("OnNailGunPickUp");
    Call("OnNailPickUp");  // nothing remembered yet: just the nails
  }
  void Aim(const char* path) { player().rayCastObj = t.Get(path).Self(); }
  platform::Entity& crone() { return t.Get("Crone"); }
  platform::NavAgent& agent() { return t.Get<platform::NavAgent>("Crone"); }
};

TEST_F(NailGunTest, TwoShotsHideTheEnemyAndBringItBackThirtySecondsAfterEachHide) {
  player().nailsCounter = 2;
  Aim("Crone");
  const double start = t.world.time.time;
  Call("OnFireBtn");
  EXPECT_TRUE(t.Get<platform::AnimationGraph>("Crone").GetBool("Dead"));
  EXPECT_FALSE(agent().Enabled());
  EXPECT_TRUE(t.Get<platform::ClipPlayer>("Player/Camera/Hand/NailGun").IsPlaying("Shoot"));
  EXPECT_TRUE(t.Get<platform::AudioSource>("Player/Camera/Hand/NailGun").IsPlaying());
  EXPECT_EQ(player().nailsCounter, 1);

  t.Step(1.0);
  Call("OnFireBtn");  // second hit, 1 s later: a second hide-and-return
  EXPECT_EQ(player().nailsCounter, 0);

  auto at = [&](double s) { t.Step(start + s - t.world.time.time); };
  at(3.0);
  EXPECT_TRUE(crone().ActiveSelf());
  at(3.2);
  EXPECT_FALSE(crone().ActiveSelf());
  at(33.0);
  EXPECT_FALSE(crone().ActiveSelf());
  at(33.2);  // back, at the spawn point farthest from the player
  EXPECT_TRUE(crone().ActiveSelf());
  EXPECT_TRUE(agent().Enabled());
  // Put there within the last 0.1 s, and walking back to its path since, at
  // the walking speed of 1 unit a second.
  EXPECT_NEAR(glm::distance(crone().transform().Position(), t.Get("Spawn2").transform().Position()), 0, 0.05 + 0.1);
  EXPECT_EQ(LogCount("here Crone"), 1);
  at(34.2);  // the second sequence: its hide fell while the enemy was away; now it returns again
  EXPECT_TRUE(crone().ActiveSelf());
  EXPECT_EQ(LogCount("here Crone"), 2);
  // Each return walks the enemy back to its patrol, at the waypoint's next point.
  EXPECT_TRUE(t.Get("PathPoint").ActiveSelf());
  EXPECT_EQ(LogCount("back to path wapoint"), 2);
  EXPECT_FALSE(t.Logged("null reference"));
  EXPECT_TRUE(t.Logged("position: (-6.00, 0.00, -6.00)"));
}

TEST_F(NailGunTest, TheLastNailIsFiredOnceThenTheGunSaysItIsEmpty) {
  player().nailsCounter = 1;
  Aim("Crone");
  Call("OnFireBtn");
  EXPECT_EQ(player().nailsCounter, 0);
  EXPECT_FALSE(Shown("nailGunTxt"));
  Call("OnFireBtn");
  EXPECT_TRUE(Shown("nailGunTxt"));
  EXPECT_EQ(player().nailsCounter, 0);
}

TEST_F(NailGunTest, WithoutNailsNothingIsFired) {
  player().hasNail = false;
  Aim("Crone");
  Call("OnFireBtn");
  EXPECT_TRUE(Shown("nailGunTxt"));
  EXPECT_TRUE(agent().Enabled());
  EXPECT_EQ(player().nailsCounter, 15);
}

TEST_F(NailGunTest, FiringAtADoorDoesNothing) {
  Aim("Door");
  Call("OnFireBtn");
  EXPECT_FALSE(t.Get<platform::AudioSource>("Player/Camera/Hand/NailGun").IsPlaying());
  EXPECT_EQ(player().nailsCounter, 15);
  EXPECT_TRUE(agent().Enabled());
  t.Step(4);
  EXPECT_TRUE(crone().ActiveSelf());
}

TEST_F(NailGunTest, FiringBeforeAnythingWasLookedAtDoesNothing) {
  player().rayCastObj = nullptr;
  Call("OnFireBtn");
  EXPECT_EQ(player().nailsCounter, 15);
  EXPECT_FALSE(t.Logged("null reference"));
}

}  // namespace
}  // namespace playertest
