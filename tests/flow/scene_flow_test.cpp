// Scene changes: the intro countdown, the loading screen, the stage buttons,
// the tips panel and the store links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "flow/bannerads.h"
#include "flow/loaders.h"
#include "flow/scene_buttons.h"
#include "flow_rig.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

// The number goes into the scene as given, so zero and negative waits can be tested too.
std::string IntroScene(int waitTime) {
  return R"({"name": "Intro", "objects": [{"name": "Intro", "components": [{"type": "Intro", "waitTime": )" +
         std::to_string(waitTime) + "}]}]}";
}

TEST(Intro, CountsWholeSecondsOfGameTimeThenOpensIndexOne) {
  GameFolder game;
  game.WriteScene("Intro", IntroScene(3));
  auto t = game.Start("Intro");
  // The wait is 3 s: 2.9 s pass here, the 5 s under a frozen clock add nothing, and the last 0.2 s
  // bring the count to 3.1 and open the menu.
  t->Step(2.9);
  EXPECT_EQ(t->world.scenes().ActiveName(), "Intro");
  t->world.time.timeScale = 0;  // a frozen clock holds the countdown
  t->Step(5);
  EXPECT_EQ(t->world.scenes().ActiveName(), "Intro");
  t->world.time.timeScale = 1;
  t->Step(0.2);
  EXPECT_EQ(t->world.scenes().ActiveName(), "Menu");
}

TEST(Intro, ZeroOrLessOpensIndexOneAtTheFirstFrame) {
  for (int wait : {0, -2}) {
    GameFolder game;
    game.WriteScene("Intro", IntroScene(wait));
    auto t = game.Start("Intro");
    t->Frames(1);
    EXPECT_EQ(t->world.scenes().ActiveName(), "Menu") << wait;
  }
}

// Runs a Start scene that has the button handlers, the loading screen and the tips panel together.
// Tests that go through several cases call SetUp again for a fresh world; the folder and its
// stored settings stay.
class MenuButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    game.WriteScene("Start", R"({"name": "Start", "objects": [
      {"name": "Ads", "components": [{"type": "bannerads"}, {"type": "main", "ads": "Ads"}, {"type": "UI"}]},
      {"name": "Loader", "components": [{"type": "LoadingScreen", "loadingScreen": "Picture"}]},
      {"name": "Tips"},
      {"name": "Picture", "active": false}]})");
    t = game.Start("Start");
    // No ad can be filled, so the buttons take the path where no interstitial is ready.
    t->world.ads().Configure({.fill = false});
    t->Frames(1);
  }
  GameFolder game;
  std::unique_ptr<platform::TestWorld> t;
};

TEST_F(MenuButtons, TheLoadingScreenAlwaysStartsIndexSevenWithOrWithoutTheEnemy) {
  struct Case { bool practice; int bunny; };
  // The order matters: the first case leaves a 1 for "BunnyOn" in the data folder, so the 0
  // expected in the second must have been written by the practice call and cannot be an absent
  // key's default.
  for (Case c : {Case{false, 1}, Case{true, 0}}) {
    SetUp();
    auto& loader = t->Get<game::LoadingScreen>("Loader");
    if (c.practice) loader.LoadLevelPraciceMode(3);
    else loader.LoadLevel(3);
    // The 3 passed to the loader does not choose the scene: both calls end at index 7.
    EXPECT_EQ(t->world.prefs().GetInt("BunnyOn"), c.bunny);
    EXPECT_TRUE(t->Get("Picture").ActiveSelf());
    // The load may take a few frames; the limit of 5 turns a load that does not come into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 5 && t->world.scenes().ActiveName() == "Start"; ++i) t->Frames(1);
    EXPECT_EQ(t->world.scenes().ActiveName(), "Level");
    EXPECT_EQ(t->world.scenes().ActiveIndex(), 7);
  }
}

TEST_F(MenuButtons, StageButtonsLoadTheirSceneWhileNoInterstitialIsReady) {
  // `game::main` still names the namespace although the fixture has a member called `game`, since
  // lookup before a double colon ignores variables.
  struct Case { void (game::main::*press)(); const char* scene; };
  for (Case c : {Case{&game::main::mains, "Start"}, Case{&game::main::Stage1, "Stage1"}, Case{&game::main::Stage4, "Stage4"},
                 Case{&game::main::game, "MainMenu"}}) {
    SetUp();
    size_t before = t->world.RoutineCount();
    (t->Get<game::main>("Ads").*c.press)();
    EXPECT_EQ(t->world.RoutineCount(), before + 1) << c.scene << ": an interstitial request waits";
    t->Frames(1);
    EXPECT_EQ(t->world.scenes().ActiveName(), c.scene);
    // For `mains` the scene is called Start before and after, so the name alone proves nothing;
    // the routine count falling to 0 shows that the scene was really loaded anew.
    EXPECT_EQ(t->world.RoutineCount(), 0u) << c.scene << ": the request ended with the old scene";
  }
}

TEST_F(MenuButtons, TipsContinueOpensIndexOneAndHidesThePanel) {
  // The panel is hidden within the call, while the scene changes in the next frame. Its state is
  // therefore checked before that frame, while the panel's scene is still there.
  t->Get<game::UI>("Ads").OnTipsContinue(t->Get("Tips").Self());
  EXPECT_FALSE(t->Get("Tips").ActiveSelf());
  t->Frames(1);
  EXPECT_EQ(t->world.scenes().ActiveIndex(), 1);
}

TEST_F(MenuButtons, QuitAsksTheApplicationToQuit) {
  t->Get<game::UI>("Ads").OnQuit();
  EXPECT_TRUE(t->world.app().QuitRequested());
}

TEST_F(MenuButtons, LinksOpenTheBuildListsAddressesAndNothingElse) {
  // The world is already running with an empty link list from SetUp, so the handlers must read the
  // build list when they are called. The second WriteLinks below relies on the same.
  game.WriteLinks(R"({"RateUs": "market://details?id=house.crone", "MoreApps": "https://example.com/apps",
                      "privacy": "file:///etc/passwd"})");
  auto& ui = t->Get<game::UI>("Ads");
  // Lives to the end of the test, so the later RateUs call counts as a press too and fails just
  // for want of an address.
  platform::Application::PressScope press(t->world.app());  // as the link buttons' taps
  ui.RateUs();
  ui.MoreApps();
  ui.privacy();
  EXPECT_EQ(t->world.app().OpenedAddresses(),
            (std::vector<std::string>{"market://details?id=house.crone", "https://example.com/apps"}));
  EXPECT_TRUE(t->Logged("Refused to open address 'file:///etc/passwd'"));
  game.WriteLinks("{}");
  ui.RateUs();
  EXPECT_EQ(t->world.app().OpenedAddresses().size(), 2u);
  EXPECT_TRUE(t->Logged("No address for RateUs"));
}

// A desktop without a browser: the tap must still show the player something.
// `opener` stands in for xdg-open on the PATH ("" for none at all).
TEST(Links, AnAddressNoBrowserTookShowsOnScreen) {
  struct Case {
    const char* what;
    const char* opener;
    const char* links;
    const char* note;
  };
  const Case cases[] = {
      {"no opener at all", "", R"({"RateUs": "https://example.com/rate"})",
       "No browser could be opened. The page is at https://example.com/rate"},
      {"the opener finds no browser", "exit 3", R"({"RateUs": "https://example.com/rate"})",
       "No browser could be opened. The page is at https://example.com/rate"},
      {"a browser took it", "exit 0", R"({"RateUs": "https://example.com/rate"})", ""},
      {"no address configured", "exit 0", "{}", "This page is not available."},
  };
  const char* path = std::getenv("PATH");
  // Copied before PATH is changed, because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = path ? path : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFolder game;
    game.WriteLinks(c.links);
    // The note starts as "earlier", so the case that expects an empty note proves that the old
    // text was cleared.
    game.WriteScene("Start", R"({"name": "Start", "objects": [
      {"name": "UI", "components": [{"type": "UI", "linkNote": "Note"}]},
      {"name": "Note", "components": [{"type": "Text", "text": "earlier"}]}]})");
    // The parent of the data folder is the GameFolder's root, so the script is removed along with
    // it.
    const std::filesystem::path bin = game.data.parent_path() / "bin";
    std::filesystem::create_directories(bin);
    if (*c.opener) {
      std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << c.opener << "\n";
      std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    }
    auto t = game.Start("Start");
    t->world.app().SetOpenEnabled(true);
    // PATH holds just this folder, which hides the machine's own xdg-open; with no script in it
    // there is no opener to find. The old value comes back right after the press so that later
    // tests are not affected.
    setenv("PATH", bin.c_str(), 1);
    {
      platform::Application::PressScope press(t->world.app());
      t->Get<game::UI>("UI").RateUs();
    }
    setenv("PATH", oldPath.c_str(), 1);
    // The opener runs beside the frames; its answer comes at a later one.
    for (int i = 0; i < 400 && t->Get<platform::Text>("Note").text != c.note; ++i) {
      t->Frames(1);
      // Frames advance game time, but the opener is a process and needs real time. 400 rounds of 5
      // ms give it about 2 s.
      usleep(5000);
    }
    EXPECT_EQ(t->Get<platform::Text>("Note").text, c.note);
  }
}

// A slow opener does not hold the frames up: the tap returns at once, the
// game goes on, and the note comes when the opener gives up.
TEST(Links, ASlowOpenerDoesNotStopTheGame) {
  GameFolder game;
  game.WriteLinks(R"({"RateUs": "https://example.com/rate"})");
  game.WriteScene("Start", R"({"name": "Start", "objects": [
    {"name": "UI", "components": [{"type": "UI", "linkNote": "Note"}]},
    {"name": "Note", "components": [{"type": "Text", "text": ""}]}]})");
  const std::filesystem::path bin = game.data.parent_path() / "bin";
  std::filesystem::create_directories(bin);
  // The script polls for this file. It calls sleep by its full path because PATH will hold nothing
  // but `bin`.
  const std::filesystem::path gate = game.data.parent_path() / "gate";
  // Waits until the test lets it go (3 s at most), then finds no browser.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\ni=0\nwhile [ $i -lt 300 ] && [ ! -e '" << gate.string()
                                  << "' ]; do /bin/sleep 0.01; i=$((i + 1)); done\nexit 3\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  auto t = game.Start("Start");
  t->world.app().SetOpenEnabled(true);
  const char* path = std::getenv("PATH");
  const std::string oldPath = path ? path : "";
  setenv("PATH", bin.c_str(), 1);
  {
    platform::Application::PressScope press(t->world.app());
    t->Get<game::UI>("UI").RateUs();  // returns with the opener still waiting
  }
  setenv("PATH", oldPath.c_str(), 1);
  // These frames run without sleeping, well inside the script's 3 s. Had RateUs waited for the
  // opener, the answer would have been in before the first of them.
  t->Frames(30);
  EXPECT_EQ(t->Get<platform::Text>("Note").text, "") << "the opener has not answered yet";
  // Creating the file ends the script's wait; it then exits with 3, the answer for no browser
  // found.
  std::ofstream(gate) << "go";
  for (int i = 0; i < 400 && t->Get<platform::Text>("Note").text.empty(); ++i) {
    t->Frames(1);
    usleep(5000);
  }
  EXPECT_EQ(t->Get<platform::Text>("Note").text, "No browser could be opened. The page is at https://example.com/rate");
}

// Only the player's press opens a page: a slider whose change is bound to a
// link handler opens nothing when the menu sets it from the stored value,
// and the same binding on a button opens the page when it is tapped.
TEST(Links, OnlyAPressOpensAPage) {
  GameFolder game;
  game.WriteLinks(R"({"privacy": "https://example.com/privacy"})");
  game.WriteScene("Start", R"({"name": "Start", "objects": [
    {"name": "UI", "components": [{"type": "UI"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect", "sizeDelta": [1280, 720]}], "children": [
      {"name": "Volume", "components": [{"type": "UiRect", "sizeDelta": [300, 40]},
        {"type": "Slider", "onValueChanged": [{"target": "UI", "method": "UI.privacy"}]}]},
      {"name": "Privacy", "components": [{"type": "UiRect", "anchoredPosition": [0, -200], "sizeDelta": [300, 60]},
        {"type": "Button", "onClick": [{"target": "UI", "method": "UI.privacy"}]}]}]}]})");
  auto t = game.Start("Start");
  // Setting the value runs the slider's onValueChanged and so reaches UI.privacy. The log line
  // checked below shows that the handler ran and was refused, not that the binding was dead.
  t->Get<platform::Slider>("Canvas/Volume").SetValue(0.7f);  // a stored value applied by code
  EXPECT_TRUE(t->world.app().OpenedAddresses().empty());
  EXPECT_TRUE(t->Logged("no press asked for it"));
  // No PressScope is made by hand here: the press on the button has to provide it.
  EXPECT_TRUE(t->Press("Canvas/Privacy"));
  EXPECT_EQ(t->world.app().OpenedAddresses(), std::vector<std::string>{"https://example.com/privacy"});
}

TEST(Links, TheShippedBuildListNamesAWebOrStoreAddressForEachLink) {
  // Reads the game's real build list, not the one a GameFolder writes, so a missing or mistyped
  // address there fails this test.
  auto text = platform::ReadWholeFile(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "build.json");
  ASSERT_TRUE(text);
  for (const char* name : {"RateUs", "MoreApps", "privacy"}) {
    std::string address = game::LinkAddress(*text, name);
    // rfind with position 0 matches at the start of the text alone, so this tests the address's
    // prefix.
    EXPECT_TRUE(address.rfind("https://", 0) == 0 || address.rfind("market://", 0) == 0) << name << ": '" << address << "'";
  }
}

}  // namespace
}  // namespace flowtest
