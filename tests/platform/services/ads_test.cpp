// The advertising service's test provider: what is served when, callbacks,
// and the consent answer kept across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/ads.h"
#include "testing/test_world.h"

namespace platform {
namespace {

TEST(Ads, NothingIsServedBeforeInitialisationThenAdsLoadOnRealTime) {
  TestWorld t;
  Ads& ads = t.world.ads();
  // Asked for too early on purpose. The banner has to be requested again after Initialize, as the
  // second call below does.
  ads.ShowBanner(Ads::BannerPosition::Top);
  t.Step(3);
  EXPECT_FALSE(ads.BannerAvailable()) << "a banner asked for before initialisation is forgotten";
  EXPECT_FALSE(ads.InterstitialAvailable());

  ads.Initialize();
  ads.ShowBanner(Ads::BannerPosition::Top);
  EXPECT_TRUE(ads.BannerAvailable());
  EXPECT_FALSE(ads.InterstitialAvailable()) << "an interstitial takes loadSeconds to load";
  t.world.time.timeScale = 0;  // the capture panel is up: loading goes on
  // The extra 0.05 s carries the clock past the load time, so the result doesn't hang on the exact
  // frame where loading ends.
  t.Step(ads.Config().loadSeconds + 0.05);
  EXPECT_TRUE(ads.InterstitialAvailable());
  EXPECT_TRUE(ads.RewardedVideoAvailable());
}

TEST(Ads, AClosedInterstitialCallsBackOnceAndTheNextOneLoads) {
  TestWorld t;
  Ads& ads = t.world.ads();
  // The settings are given by position, so reordering the struct's members would change what these
  // tests set. Here ads load in 0.5 s and the zero in third place means that none closes by
  // itself.
  ads.Configure({true, 0.5f, 0.f, 5.f, "Network A"});
  ads.Initialize();
  t.Step(0.6);
  std::vector<std::string> closed;
  // The callback holds a reference to the list and runs in a later frame, so the list must live
  // through the frames stepped below.
  ads.ShowInterstitial([&](const std::string& who) { closed.push_back(who); });
  EXPECT_EQ(ads.Current(), Ads::Showing::Interstitial);
  EXPECT_FALSE(ads.InterstitialAvailable()) << "one advertisement at a time";
  ads.ShowInterstitial([&](const std::string&) { closed.push_back("second"); });  // ignored while one is up
  t.Step(10);
  EXPECT_EQ(ads.Current(), Ads::Showing::Interstitial) << "only the player closes it";
  ads.Close();
  EXPECT_TRUE(closed.empty()) << "the callback runs at the next frame";
  t.Frames(1);
  EXPECT_EQ(closed, std::vector<std::string>{"Network A"});
  EXPECT_EQ(ads.Current(), Ads::Showing::None);
  // More frames after the callback show that it was dropped once it had run and isn't repeated.
  t.Frames(2);
  EXPECT_EQ(closed.size(), 1u);
  // Loading of the next interstitial takes its 0.5 s again, so it isn't ready a few frames after
  // the close but is after another 0.6 s.
  EXPECT_FALSE(ads.InterstitialAvailable());
  t.Step(0.6);
  EXPECT_TRUE(ads.InterstitialAvailable());
}

TEST(Ads, RewardedVideosCompleteOnlyWhenWatchedLongEnough) {
  TestWorld t;
  Ads& ads = t.world.ads();
  ads.Configure({true, 0.f, 0.f, 2.f, "Network B"});
  ads.Initialize();
  // Even with a load time of zero, a frame is run before the first video is asked for.
  t.Frames(1);
  std::vector<bool> results;
  auto record = [&](bool completed, const std::string& who) {
    EXPECT_EQ(who, "Network B");
    results.push_back(completed);
  };
  ads.ShowRewardedVideo(record);
  // The fourth setting asks for 2 s of watching: closing after 0.5 s reports false, closing after
  // 2.1 s reports true. Both closes still call back.
  t.Step(0.5);
  ads.Close();
  t.Frames(1);
  ads.ShowRewardedVideo(record);
  t.Step(2.1);
  ads.Close();
  t.Frames(1);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST(Ads, WithoutFillNothingIsEverServedAndAutoCloseEndsAnAd) {
  TestWorld t;
  Ads& ads = t.world.ads();
  ads.Configure({false, 0.f, 0.f, 5.f, "None"});
  ads.Initialize();
  ads.ShowBanner(Ads::BannerPosition::Top);
  t.Step(5);
  EXPECT_FALSE(ads.BannerAvailable());
  EXPECT_FALSE(ads.InterstitialAvailable());

  // Changing the settings after Initialize takes effect without initialising again. The third
  // value now closes an ad after 1 s: still up at 0.5 s, gone by 1.1 s, with no call to Close.
  ads.Configure({true, 0.f, 1.f, 5.f, "Auto"});
  t.Frames(1);
  bool closed = false;
  ads.ShowInterstitial([&](const std::string&) { closed = true; });
  t.Step(0.5);
  EXPECT_FALSE(closed);
  t.Step(0.6);
  EXPECT_TRUE(closed);
}

// A network's frequency cap: the next interstitial comes no sooner than
// capSeconds after the last was shown, however soon it was closed; rewarded
// videos are not capped.
TEST(Ads, TheFrequencyCapHoldsInterstitialsBackFromTheLastShown) {
  struct Case {
    float cap;
    double shownFor;  // before the player closes it
    double after;     // real seconds after closing
    bool interstitial;
  } cases[] = {
      {0, 0.1, 0.6, true},      // no cap: as soon as the next has loaded
      {120, 0.1, 0.6, false},   // loaded, but the cap holds it back
      {120, 0.1, 119.0, false}, // 119.1 s after it was shown
      {120, 0.1, 120.0, true},  // 120.1 s after
      {120, 119.5, 0.6, true},  // a long look at the last one counts too
  };
  for (const Case& c : cases) {
    TestWorld t;
    Ads& ads = t.world.ads();
    // Members not named keep their defaults, so nothing here depends on their position.
    Ads::Settings s{.fill = true, .loadSeconds = 0.5f};
    s.capSeconds = c.cap;
    ads.Configure(s);
    ads.Initialize();
    t.Step(0.6);
    // The first interstitial is never held back, as the cap counts from one already shown.
    ASSERT_TRUE(ads.InterstitialAvailable());
    ads.ShowInterstitial([](const std::string&) {});
    t.Step(c.shownFor);
    ads.Close();
    t.Frames(1);
    // Time since showing is shownFor plus after, plus the one frame between. In the last case
    // 119.5 + 0.6 passes 120 s, and the 0.6 s after closing also covers the 0.5 s load.
    t.Step(c.after);
    EXPECT_EQ(ads.InterstitialAvailable(), c.interstitial) << "cap " << c.cap << ", " << c.after << " s after closing";
    EXPECT_TRUE(ads.RewardedVideoAvailable()) << "the cap is for interstitials";
    // Called even when nothing is available: a capped request must leave the screen empty, not
    // just report that no ad is ready.
    ads.ShowInterstitial([](const std::string&) {});
    EXPECT_EQ(ads.Current() == Ads::Showing::Interstitial, c.interstitial) << "showing obeys the cap too";
  }
}

TEST(Ads, TheShippedSettingsCapInterstitialsAtOneEveryTwoMinutes) {
  std::ifstream in(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "ad_settings.json");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Ads::Settings s;
  std::string error;
  ASSERT_TRUE(Ads::ReadSettings(text, s, error)) << error;
  EXPECT_EQ(s.capSeconds, 120.f);
  EXPECT_EQ(Ads::Settings{}.capSeconds, 0.f) << "the provider itself caps nothing";
}

TEST(Ads, SettingsReadOverTheirBaseAndAMalformedOneChangesNothing) {
  struct Case {
    const char* json;
    bool ok;
    float cap;
    // The expected advertiser, which shows along with cap that a refused text leaves both fields
    // at their base values.
    std::string advertiser;
  } cases[] = {
      {R"({"capSeconds": 30})", true, 30, "Base"},
      {R"({"advertiser": "Net", "fill": false})", true, 5, "Net"},
      {R"({})", true, 5, "Base"},
      {R"({"capSeconds": -1})", false, 5, "Base"},
      {R"({"capSeconds": "120"})", false, 5, "Base"},
      {R"({"capSeconds": 60, "frequency": 2})", false, 5, "Base"},
      {R"([120])", false, 5, "Base"},
      {R"({"capSeconds": )", false, 5, "Base"},
  };
  // The base values differ from the defaults, so a reader that reset the settings first would be
  // caught. An unknown key refuses the whole text: the valid 60 beside "frequency" isn't applied
  // and the cap stays 5.
  for (const Case& c : cases) {
    Ads::Settings s;
    s.capSeconds = 5;
    s.advertiser = "Base";
    std::string error;
    EXPECT_EQ(Ads::ReadSettings(c.json, s, error), c.ok) << c.json;
    EXPECT_EQ(s.capSeconds, c.cap) << c.json;
    EXPECT_EQ(s.advertiser, c.advertiser) << c.json;
    // An error text is given exactly when reading fails.
    EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
  }
}

TEST(Ads, TheConsentAnswerOutlivesTheRunAndADamagedFileAsksAgain) {
  auto dir = MakeTempDir("ads");
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = dir;
  {
    // Each run has its own scope, so one world is gone before the next starts and the answer can
    // only come back through the folder.
    TestWorld first(o);
    EXPECT_FALSE(first.world.ads().ConsentRecorded());
    // Records a refusal on purpose: a stored "no" must come back as an answer and not be taken for
    // never having been asked.
    first.world.ads().RecordConsent(false);
  }
  {
    TestWorld second(o);
    ASSERT_TRUE(second.world.ads().ConsentRecorded());
    EXPECT_EQ(second.world.ads().Consent(), std::optional<bool>(false));
  }
  // Replaces the saved answer with JSON cut off after its key. The temporary stream closes at the
  // end of the statement, so the text is on disk before the third world reads it.
  std::ofstream(dir / "ads.json") << "{\"personalised\": ";
  {
    TestWorld third(o);
    EXPECT_FALSE(third.world.ads().ConsentRecorded());
    EXPECT_TRUE(third.Logged("Ads: ads.json is unreadable; consent will be asked again"));
  }
  // A world made without this test's folder still gives back the answer within the same run.
  TestWorld inMemory;
  inMemory.world.ads().RecordConsent(true);
  EXPECT_EQ(inMemory.world.ads().Consent(), std::optional<bool>(true));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
