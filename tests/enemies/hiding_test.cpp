// Hiding in the locker: the buttons, the move inside and out, isHidden
// following the locker's volume, and the crawl attack when the first enemy
// saw the player hide.
#include "enemies/hiding_script.h"
#include "enemies/locker_hiding_trigger.h"
#include "enemy_rig.h"
#include "platform/services/ads.h"
#include "platform/services/audio.h"

namespace enemytest {
namespace {

const vec3 kAtSpot{-7.5f, 1, -6};  // in front of the locker

// Each test starts with the level's patrol switched off, the enemy frozen in the open and the
// player away from the locker, so distances change just where a test moves someone.
class HidingTest : public EnemyTest {
 protected:
  void SetUp() override {
    Load();
    t.Get("Waypoints").SetActive(false);
    PlaceEnemy({-2, 0, -6});
    Freeze();
    PlacePlayer({-4, 1, -8});
    t.Frames(2);
  }
  game::HidingScript& spot() { return t.Get<game::HidingScript>("Locker/Spot"); }
  // The move is a bare change of position; the frames after it let the trigger overlap be noticed,
  // and before that the spot's buttons have no effect.
  void ToSpot() {
    PlacePlayer(kAtSpot);
    t.Frames(3);
  }
  bool Screaming() { return t.Get<platform::AudioSource>("Locker/Spot").IsPlaying(); }
};

TEST_F(HidingTest, InsideTheLookRadiusTheEnemyWaitsCrawlsInAfterThreeSecondsAndHandsOverTwoLater) {
  // With ads initialised the attack hands over to the WatchVideo panel. The unhiding test below
  // leaves this out and gets the death panel.
  t.world.ads().Initialize();
  ToSpot();
  ASSERT_TRUE(Shown("Canvas/HideBtn"));
  ASSERT_LT(spot().distance, enemy().lookRadius);
  ASSERT_TRUE(t.Press("Canvas/HideBtn"));
  // Read right after the press, so the later checks count from hiding: 2.9 and 3.1 bracket the
  // three-second wait, 4.9 and 5.1 the two seconds of the attack.
  const double hid = t.world.time.time;
  EXPECT_TRUE(t.Logged("in the onhide "));
  EXPECT_TRUE(spot().hidden);
  EXPECT_TRUE(spot().hiddenFound);
  EXPECT_TRUE(graph().GetBool("Wait"));
  t.Frames(3);
  EXPECT_TRUE(record().isHidden) << "the body is in the locker's volume";
  // Multiplying by (1, 0, 1) drops the height, so just the place on the floor is compared.
  EXPECT_NEAR(glm::distance(player().transform().Position() * vec3(1, 0, 1), vec3(-9.5f, 0, -6)), 0, 0.1);
  // The first enemy stares at the player.
  const vec3 toPlayer = glm::normalize(player().transform().Position() - t.Get("Crone").transform().Position());
  // For unit vectors 0.99 means facing within about 8 degrees.
  EXPECT_GT(glm::dot(t.Get("Crone").transform().Forward(), toPlayer), 0.99f);

  At(hid, 2.9);
  EXPECT_FALSE(graph().GetBool("HiddenFound"));
  At(hid, 3.1);
  EXPECT_TRUE(graph().GetBool("HiddenFound"));
  EXPECT_TRUE(Screaming());
  At(hid, 4.9);
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  At(hid, 5.1);
  EXPECT_TRUE(Shown("Canvas/WatchVideo"));
  EXPECT_EQ(t.world.time.timeScale, 0);
  EXPECT_FALSE(graph().GetBool("HiddenFound"));
  EXPECT_FALSE(spot().hiddenFound);
  EXPECT_FALSE(body().isCaught) << "a crawl attack does not catch the body";
  EXPECT_FALSE(enemy().gameOver);
}

TEST_F(HidingTest, ExactlyAtTheLookRadiusTheEnemyGoesBackToItsPath) {
  ToSpot();
  // Set to the very distance the spot measured, so it must be read after ToSpot. Equal counts as
  // outside here, unlike in the chase, which does start at exactly the look radius.
  enemy().lookRadius = spot().distance;
  spot().OnHide1();
  EXPECT_FALSE(spot().hiddenFound);
  EXPECT_FALSE(graph().GetBool("Wait"));
  EXPECT_TRUE(t.Logged("back to path wapoint WP2"));
  // Longer than the three and two seconds together, so an attack wrongly begun would have shown by
  // now.
  t.Step(5.5);
  EXPECT_FALSE(graph().GetBool("HiddenFound"));
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  EXPECT_FALSE(Shown("Canvas/DeathPanel"));
}

TEST_F(HidingTest, UnhidingWithinThreeSecondsStillEndsInTheCrawlAttackAndThePanel) {
  ToSpot();
  spot().OnHide1();
  const double hid = t.world.time.time;
  t.Step(1);
  t.Get("Canvas/UnhideBtn").SetActive(true);  // the level's own button wiring shows it
  ASSERT_TRUE(t.Press("Canvas/UnhideBtn"));
  EXPECT_TRUE(t.Logged("in the unhide"));
  EXPECT_TRUE(graph().GetBool("isPlayerInRange"));
  EXPECT_FALSE(spot().isFound);
  EXPECT_FALSE(Shown("Canvas/UnhideBtn"));
  EXPECT_TRUE(Shown("Canvas/HideBtn"));
  // Still counted from hiding, although the player came out after 1 s: unhiding neither cancels
  // nor restarts the wait.
  At(hid, 3.1);
  EXPECT_TRUE(graph().GetBool("HiddenFound"));
  At(hid, 5.1);
  EXPECT_TRUE(Shown("Canvas/DeathPanel")) << "no interstitial ready: the death panel";
}

TEST_F(HidingTest, AfterUnhidingTheHideButtonDoesNothingUntilThePlayerComesBack) {
  ToSpot();
  spot().OnUnHide1(nullptr);
  EXPECT_FALSE(spot().isFound);
  // Read after OnUnHide1, so a move made by unhiding itself is not blamed on the hide button.
  const vec3 here = player().transform().Position();
  spot().OnHide1();
  EXPECT_FALSE(t.Logged("in the onhide "));
  EXPECT_NEAR(glm::distance(player().transform().Position(), here), 0, 1e-4);
  PlacePlayer({-4, 1, -8});
  t.Frames(3);
  EXPECT_FALSE(Shown("Canvas/HideBtn")) << "leaving the spot withdraws the buttons";
  // Leaving and entering again is what arms the spot once more; the log was still free of the hide
  // line before this, so finding it now proves the second call worked.
  ToSpot();
  spot().OnHide1();
  EXPECT_TRUE(t.Logged("in the onhide "));
}

TEST_F(EnemyTest, BeforeThePlayerReachesTheSpotTheButtonsDoNothing) {
  Load();
  t.Frames(2);
  auto& spot = t.Get<game::HidingScript>("Locker/Spot");
  const vec3 here = player().transform().Position();
  spot.OnHide1();
  spot.OnUnHide1(nullptr);
  EXPECT_NEAR(glm::distance(player().transform().Position(), here), 0, 1e-3);
  EXPECT_FALSE(t.Logged("in the onhide "));
  EXPECT_FALSE(t.Logged("in the unhide"));
  EXPECT_EQ(LogCount("in the ontrigger enter"), 1);
}

TEST_F(EnemyTest, WithTheFirstEnemyNeverShownTheSecondPreparesACrawlAttackWhateverTheDistance) {
  Load();
  // Switched before the first frame runs, so the first enemy is not active in any frame of this
  // test.
  t.Get("Crone").SetActive(false);
  t.Get("Crone2").SetActive(true);
  PlacePlayer({-7.5f, 1, -6});
  t.Frames(3);
  auto& spot = t.Get<game::HidingScript>("Locker/Spot");
  // With the first enemy off the distance stays 0, which is below any positive look radius. Where
  // the second enemy really stands plays no part.
  EXPECT_EQ(spot.distance, 0);
  spot.OnHide1();
  EXPECT_TRUE(graph("Crone2").GetBool("Wait"));
  EXPECT_FALSE(graph("Crone").GetBool("Wait"));
  t.Step(3.1);
  EXPECT_TRUE(graph("Crone2").GetBool("HiddenFound"));
}

TEST_F(EnemyTest, TheLockerVolumeNotTheButtonsHidesThePlayer) {
  Load();
  t.Frames(2);
  // No button is pressed in this test, so the flags can come from the volume alone.
  PlacePlayer({-9.5f, 1, -6});  // inside the locker's volume
  t.Frames(3);
  EXPECT_TRUE(record().isHidden);
  EXPECT_TRUE(t.Get<game::LockerHidingTrigger>("Locker/Volume").hidden);
  PlacePlayer({-4, 1, -8});
  t.Frames(3);
  EXPECT_FALSE(record().isHidden);
  EXPECT_FALSE(t.Get<game::LockerHidingTrigger>("Locker/Volume").hidden);
}

}  // namespace
}  // namespace enemytest
