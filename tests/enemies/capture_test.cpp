// The capture, counted from the frame t of the attack: "IsAttackComplete" at
// t + 1 s, the falling sound at t + 1.6 s, the watch-video or death panel
// with the game paused at t + 5 s; then the revival or the refusal, and the
// panels' other buttons.
#include "enemy_rig.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/services/ads.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"

namespace enemytest {
namespace {

// Catch brings the scene to the attack and records its time; the tests then check the later events
// relative to attackedAt, in rising order because the clock only runs forward.
class CaptureTest : public EnemyTest {
 protected:
  // The player stands still 2 units from the enemy, which attacks at once.
  void Catch(bool adsReady) {
    Load();
    // This has to come before the attack, since whether an interstitial is ready decides which
    // panel ends the capture.
    if (adsReady) t.world.ads().Initialize();
    PlacePlayer({0, 1, -5});
    // A look radius of zero keeps the enemy from noticing the player while both are placed and the
    // body settles; otherwise the attack could start before the scene is ready.
    enemy().lookRadius = 0;
    PlaceEnemy({2, 0, -5});
    Freeze();
    t.Frames(30);  // the body settles on the floor
    // The enemy stands 2 units away, within this stopping distance of 3, so it has no ground to
    // cover once its look radius is opened to 9.
    agent().stoppingDistance = 3;
    enemy().lookRadius = 9;
    // Stepping one frame at a time stops on the frame of the catch, so the time stored below is
    // that of the attack itself. The limit of 10 keeps a missed attack from looping forever.
    for (int i = 0; i < 10 && !body().isCaught; ++i) t.Frames(1);
    ASSERT_TRUE(body().isCaught);
    attackedAt = t.world.time.time;
  }
  bool Falling() { return t.Get<platform::AudioSource>("Crone/Fall").IsPlaying(); }
  double attackedAt = 0;
};

TEST_F(CaptureTest, TimelineWithAnInterstitialReadyEndsOnTheWatchVideoPanelWithTimeStopped) {
  Catch(true);
  EXPECT_TRUE(t.Get<platform::AudioSource>("Crone").IsPlaying()) << "the attack sound";
  EXPECT_TRUE(enemy().gameOver);

  // Each delay is checked 0.05 s before and after it is due, so an event that comes early fails as
  // surely as one that comes late.
  At(attackedAt, 0.95);
  EXPECT_FALSE(graph().GetBool("IsAttackComplete"));
  At(attackedAt, 1.05);
  EXPECT_TRUE(graph().GetBool("IsAttackComplete"));
  EXPECT_FALSE(Falling());

  At(attackedAt, 1.55);
  EXPECT_FALSE(Falling());
  At(attackedAt, 1.65);
  EXPECT_TRUE(Falling());

  At(attackedAt, 4.95);
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  EXPECT_EQ(t.world.time.timeScale, 1);
  At(attackedAt, 5.05);
  EXPECT_TRUE(Shown("Canvas/WatchVideo"));
  EXPECT_FALSE(Shown("Canvas/DeathPanel"));
  EXPECT_EQ(t.world.time.timeScale, 0);

  // The interstitial request is served while the game stands still.
  for (int i = 0; i < 10 && t.world.ads().Current() == platform::Ads::Showing::None; ++i) t.Frames(1);
  // The wait above is counted in frames because game time is stopped. It also ends after ten
  // frames without an ad, so this check is what tells the two outcomes apart.
  EXPECT_EQ(t.world.ads().Current(), platform::Ads::Showing::Interstitial);
  EXPECT_TRUE(body().isCaught);
}

TEST_F(CaptureTest, WithoutAnInterstitialTheDeathPanelIsShownAndTheRequestKeepsPolling) {
  Catch(false);
  At(attackedAt, 5.05);
  EXPECT_TRUE(Shown("Canvas/DeathPanel"));
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  EXPECT_EQ(t.world.time.timeScale, 0);
  // An unchanged count after 30 frames means the waiting request has neither given up nor been
  // started a second time.
  const size_t routines = t.world.RoutineCount();
  t.Frames(30);
  EXPECT_EQ(t.world.RoutineCount(), routines) << "the request still waits";
  EXPECT_GE(routines, 1u);
}

TEST_F(CaptureTest, AcceptingTheOfferRevivesAtOnceAtTheFarthestSpawnPoint) {
  Catch(true);
  At(attackedAt, 5.05);
  ASSERT_TRUE(Shown("Canvas/WatchVideo"));
  // The checks up to the next frame see what the button's handler did by itself, before any frame
  // hook has run.
  ASSERT_TRUE(t.Press("Canvas/WatchVideo/WatchBtn"));
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  EXPECT_FALSE(enemy().gameOver);
  EXPECT_FALSE(body().isCaught);
  EXPECT_TRUE(body().revived);
  EXPECT_TRUE(enemy().watched);
  EXPECT_TRUE(enemy().videoWatched);
  EXPECT_EQ(agent().speed, 1);
  EXPECT_EQ(t.world.time.timeScale, 1);
  EXPECT_TRUE(t.Logged("here Crone"));
  // The player stands at (0, -5): Spawn1 (-8, 8) is the farther one.
  EXPECT_FALSE(t.Get<platform::Image>("Canvas/JoystickBg").Enabled()) << "taken away during the capture";
  // The revived flag lasts until the body's next frame, which consumes it and gives the touch
  // controls back.
  t.Frames(1);
  EXPECT_FALSE(body().revived) << "the body played its revival";
  EXPECT_TRUE(t.Get<platform::Image>("Canvas/JoystickBg").Enabled());
  EXPECT_TRUE(Shown("Canvas/TouchPanel"));
  // From (0, -5) this spawn point is sqrt(8 * 8 + 13 * 13), about 15.3 units, away.
  const vec3 at = t.Get("Crone").transform().Position();
  EXPECT_NEAR(at.x, -8, 0.3);
  EXPECT_NEAR(at.z, 8, 0.3);

  // The clock is read one frame after the press, a small lag that the 0.1 s margins below absorb.
  const double revivedAt = t.world.time.time;
  At(revivedAt, 1.9);
  EXPECT_TRUE(enemy().videoWatched);
  At(revivedAt, 2.1);
  EXPECT_FALSE(enemy().videoWatched) << "abc, 2 s after the revival";
  EXPECT_FALSE(body().isCaught);
  EXPECT_FALSE(enemy().gameOver);
}

TEST_F(CaptureTest, ARevivalPutsEveryShownEnemyInTheListOnTheSameFarthestSpawnPoint) {
  Catch(true);
  // The list holds three enemies but only two are active, which separates being listed from being
  // shown.
  t.Get("Crone2").SetActive(true);
  enemy().crones = {t.Get("Crone").Self(), t.Get("Crone2").Self(), t.Get("Crone3").Self()};  // Crone3 stays hidden
  const vec3 crone3 = t.Get("Crone3").transform().Position();
  At(attackedAt, 5.05);
  enemy().OnWatchVideo();
  // "here Crone" is also the beginning of "here Crone2", so the two lines counted are those of
  // both shown enemies.
  EXPECT_EQ(LogCount("here Crone"), 2);
  EXPECT_TRUE(t.Logged("here Crone2"));
  EXPECT_FALSE(t.Logged("here Crone3"));
  t.Frames(1);
  for (const char* who : {"Crone", "Crone2"}) {
    const vec3 at = t.Get(who).transform().Position();
    EXPECT_NEAR(at.x, -8, 0.3) << who;
    EXPECT_NEAR(at.z, 8, 0.3) << who;
  }
  // The comparison is exact because a hidden enemy must not be touched at all, not merely end up
  // nearby.
  EXPECT_EQ(t.Get("Crone3").transform().Position(), crone3);
}

TEST_F(CaptureTest, RefusingTheOfferShowsTheDeathPanelAndKeepsTheGamePaused) {
  Catch(true);
  At(attackedAt, 5.05);
  // Taken while the offer is still open, so a request started by the refusal can be seen against
  // it.
  const size_t routines = t.world.RoutineCount();
  ASSERT_TRUE(t.Press("Canvas/WatchVideo/CloseBtn"));
  EXPECT_FALSE(Shown("Canvas/WatchVideo"));
  EXPECT_TRUE(Shown("Canvas/DeathPanel"));
  EXPECT_FALSE(body().revived);
  EXPECT_FALSE(enemy().videoWatched);
  EXPECT_EQ(agent().speed, 1);
  // Refusing resets the enemy's speed but not the time scale; the game stays stopped behind the
  // death panel.
  EXPECT_EQ(t.world.time.timeScale, 0);
  EXPECT_GE(t.world.RoutineCount(), routines) << "an interstitial was asked for";
}

TEST_F(EnemyTest, RefusingWithNoEnemyShownOnlyAsksForAnInterstitial) {
  Load();
  t.Frames(1);
  t.Get("Canvas/WatchVideo").SetActive(true);
  t.Get("Crone").SetActive(false);
  const size_t routines = t.world.RoutineCount();
  // The handler is called directly on the hidden enemy. It leaves both panels as they were, and
  // the one extra routine is the only trace of the call.
  enemy().OnClose();
  EXPECT_TRUE(Shown("Canvas/WatchVideo"));
  EXPECT_FALSE(Shown("Canvas/DeathPanel"));
  EXPECT_EQ(t.world.RoutineCount(), routines + 1);
}

TEST_F(EnemyTest, PauseResumeMainMenuAndContinue) {
  Load();
  t.Frames(1);
  const size_t routines = t.world.RoutineCount();
  ASSERT_TRUE(t.Press("Canvas/PauseBtn"));
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(t.world.time.timeScale, 0);
  EXPECT_EQ(t.world.RoutineCount(), routines + 1) << "an interstitial was asked for";
  ASSERT_TRUE(t.Press("Canvas/PausePanel/ResumeBtn"));
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(t.world.time.timeScale, 1);

  // Time is stopped by hand first, since resuming has just set the scale to 1 and the next check
  // would otherwise pass whatever the handler did.
  t.world.time.timeScale = 0;
  enemy().OnMainMenu();
  EXPECT_EQ(t.world.time.timeScale, 1);

  enemy().OnLevelCompleteContinue();
  EXPECT_EQ(t.world.prefs().GetInt("OutterLevelLoaded"), 1);
}

struct BunnyRow {
  int stored;  // -1: the key is absent
  bool shown;
};

class BunnyOnTest : public EnemyTest, public ::testing::WithParamInterface<BunnyRow> {};

// An absent key counts as 0, and values other than 0 keep the enemy, as the row with 2 shows.
TEST_P(BunnyOnTest, TheStoredKeyDecidesWhetherTheEnemyStaysAtItsFirstFrame) {
  Load({}, GetParam().stored);
  t.Frames(2);
  EXPECT_EQ(Shown("Crone"), GetParam().shown);
  // The component's own switch stays on even where its object is hidden, so the two have to be
  // checked apart.
  EXPECT_EQ(agent().Enabled(), true) << "its components were still looked up";
}

INSTANTIATE_TEST_SUITE_P(Enemy, BunnyOnTest,
                         ::testing::Values(BunnyRow{-1, false}, BunnyRow{0, false}, BunnyRow{1, true}, BunnyRow{2, true}));

}  // namespace
}  // namespace enemytest
