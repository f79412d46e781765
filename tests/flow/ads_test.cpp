// bannerads: the banner asked for until it shows, and interstitial and
// rewarded requests that poll frame by frame, paused or not.
#include <gtest/gtest.h>

#include "flow/bannerads.h"
#include "flow/consent.h"
#include "platform/services/ads.h"
#include "testing/test_world.h"

namespace flowtest {
namespace {

using Showing = platform::Ads::Showing;

// Both components sit on the one "Ads" object, so hiding it affects them together. SetUp
// configures the service but leaves it uninitialised, because each test picks the moment of
// Initialize and several make their requests before it.
class BannerAds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Ads", "components": [{"type": "bannerads"}, {"type": "WatchVideo", "ads": "Ads"}]}]})"))
        << t.FaultText();
    ads().Configure({.fill = true, .loadSeconds = 0.5f, .advertiser = "House"});
  }
  platform::Ads& ads() { return t.world.ads(); }
  game::bannerads& banner() { return t.Get<game::bannerads>("Ads"); }
  platform::TestWorld t;
};

TEST_F(BannerAds, TheBannerIsAskedForEachFrameUntilTheServiceShowsIt) {
  // These frames run before Initialize to show that early requests leave nothing behind; the
  // single frame after it is then enough only because the banner is asked for again.
  t.Frames(3);
  EXPECT_FALSE(ads().BannerAvailable()) << "the uninitialised service forgets the requests";
  ads().Initialize();
  t.Frames(1);
  EXPECT_TRUE(ads().BannerAvailable());
  EXPECT_EQ(ads().Banner(), platform::Ads::BannerPosition::Top);
}

TEST_F(BannerAds, AnInterstitialAskedForWhilePausedIsServedDuringThePause) {
  ads().Initialize();
  // Frames still pass at time scale 0, but scaled game time stands still. The 0.5 s load has to
  // end between the 10th and the 40th frame, so both the load and the polling must run on unscaled
  // time.
  t.world.time.timeScale = 0;
  banner().Showinterstial();
  t.Frames(10);
  EXPECT_EQ(ads().Current(), Showing::None) << "still loading: the request keeps polling";
  EXPECT_EQ(t.world.RoutineCount(), 1u);
  t.Frames(30);
  EXPECT_EQ(ads().Current(), Showing::Interstitial);
  EXPECT_EQ(t.world.RoutineCount(), 0u);
  ads().Close();
  t.Frames(1);
  EXPECT_TRUE(t.Logged("Interstitial closed from: House -> Resume Game "));
  EXPECT_EQ(t.world.time.timeScale, 0.f) << "closing an advertisement does not resume the game";
}

TEST_F(BannerAds, TwoRequestsBeforeAnyIsReadyEachShowOne) {
  ads().Initialize();
  banner().Showinterstial();
  t.Get<game::WatchVideo>("Ads").OnWatchVideo();
  // 0.6 s outlasts the 0.5 s load, so one advertisement is ready and takes one request. The other
  // needs a fresh load after Close, which the 0.7 s step below covers.
  t.Step(0.6);
  EXPECT_EQ(ads().Current(), Showing::Interstitial);
  EXPECT_EQ(t.world.RoutineCount(), 1u) << "the second request waits for the next one";
  ads().Close();
  t.Step(0.7);
  EXPECT_EQ(ads().Current(), Showing::Interstitial);
  EXPECT_EQ(t.world.RoutineCount(), 0u);
}

TEST_F(BannerAds, ManyRequestsWhileNoneIsReadyShareOnePollAndAreEachServedInTurn) {
  for (int i = 0; i < 1000; ++i) banner().Showinterstial();
  t.Frames(5);
  EXPECT_EQ(t.world.RoutineCount(), 1u) << "one routine polls for every waiting request";
  ads().Initialize();
  // Each turn steps past one 0.5 s load, and Close frees the service for the next request. Three
  // served out of 1000 leaves 997, still behind the one shared routine.
  for (int served = 0; served < 3; ++served) {
    t.Step(0.6);
    ASSERT_EQ(ads().Current(), Showing::Interstitial) << "request " << served;
    ads().Close();
    t.Frames(1);
  }
  EXPECT_EQ(t.world.RoutineCount(), 1u) << "997 requests still wait their turn";
}

TEST_F(BannerAds, RequestsMadeWhileHiddenOrBeforeHidingEndWithTheObject) {
  banner().Showinterstial();
  banner().Showinterstial();
  t.Frames(2);
  t.Get("Ads").SetActive(false);
  banner().Showinterstial();  // no routine runs on a hidden object
  t.Get("Ads").SetActive(true);
  // Initialising only after the object is shown again means that none of the three earlier
  // requests could have been served before the hiding dropped them.
  ads().Initialize();
  t.Step(1);
  EXPECT_EQ(ads().Current(), Showing::None) << "every request ended with the hiding";
  banner().Showinterstial();
  // 0.1 s is enough here because the advertisement already loaded during the 1 s step above. The
  // last 1 s step is longer than another load, so a leftover request would show itself by then.
  t.Step(0.1);
  EXPECT_EQ(ads().Current(), Showing::Interstitial) << "a new request after showing again is served";
  ads().Close();
  t.Step(1);
  EXPECT_EQ(ads().Current(), Showing::None) << "and only that one";
}

TEST_F(BannerAds, AWaitingRequestEndsWhenItsObjectIsHidden) {
  banner().Showinterstial();
  t.Frames(2);
  // Unlike the test above, the object stays hidden while the service loads, so nothing may show
  // even with an advertisement ready.
  t.Get("Ads").SetActive(false);
  ads().Initialize();
  t.Step(1);
  EXPECT_EQ(ads().Current(), Showing::None);
}

TEST_F(BannerAds, NoFillMeansTheRequestWaitsWithoutEnd) {
  ads().Configure({.fill = false});
  ads().Initialize();
  banner().Showinterstial();
  t.Step(30);
  EXPECT_EQ(ads().Current(), Showing::None);
  EXPECT_EQ(t.world.RoutineCount(), 1u);
}

TEST_F(BannerAds, ARewardedVideoReportsItsOutcomeAndGrantsNothing) {
  struct Case { float watched; const char* line; };
  // With a 5 s video, closing after 0.2 s reports False and after 6 s True. The two lines differ,
  // so the first pass's log entry cannot satisfy the second.
  for (Case c : {Case{0.2f, "Closed rewarded from: House -> Completed False"},
                 Case{6, "Closed rewarded from: House -> Completed True"}}) {
    ads().Configure({.fill = true, .loadSeconds = 0, .videoSeconds = 5, .advertiser = "House"});
    ads().Initialize();
    banner().Showreward();
    t.Frames(1);
    ASSERT_EQ(ads().Current(), Showing::RewardedVideo);
    t.Step(c.watched);
    ads().Close();
    t.Frames(1);
    EXPECT_TRUE(t.Logged(c.line)) << c.line;
  }
}

// The service keeps its callback when the scene that asked is gone (an
// advertisement still up while the next scene loads): the closed line still
// reaches the log.
TEST_F(BannerAds, TheClosedLinesAreLoggedWhenTheObjectIsGoneBeforeTheAdCloses) {
  struct Case {
    bool rewarded;
    const char* line;
  } cases[] = {{false, "Interstitial closed from: House -> Resume Game "},
               {true, "Closed rewarded from: House -> Completed False"}};
  for (const Case& c : cases) {
    // Each case destroys its "Ads" object, so it gets a world of its own instead of the fixture's.
    platform::TestWorld w;
    ASSERT_TRUE(w.Load(R"({"objects": [{"name": "Ads", "components": [{"type": "bannerads"}]}]})")) << w.FaultText();
    w.world.ads().Configure({.fill = true, .loadSeconds = 0, .advertiser = "House"});
    w.world.ads().Initialize();
    w.Frames(1);
    game::bannerads& b = w.Get<game::bannerads>("Ads");
    if (c.rewarded) b.Showreward();
    else b.Showinterstial();
    // No frame passes between the request and this check: with a zero load time the advertisement
    // is ready after the frame above. It must be up before Destroy, or there would be no close to
    // report.
    ASSERT_NE(w.world.ads().Current(), Showing::None) << c.line;
    w.world.Destroy(w.Get("Ads"));
    w.Frames(1);
    w.world.ads().Close();
    w.Frames(1);
    EXPECT_TRUE(w.Logged(c.line)) << c.line;
  }
}

}  // namespace
}  // namespace flowtest
