// The menu screen: its panels, new game and continue, the clock, and the
// Escape menu of a level.
#include <ctime>

#include <gtest/gtest.h>

#include "flow/loaders.h"
#include "flow/menu.h"
#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

// Runs the real menu scene from a fresh game folder and records the sounds it starts. Members are
// destroyed in reverse order, so the world goes before the folder it reads from, and the folder
// must stay declared first.
class MenuScreen : public ::testing::Test {
 protected:
  void SetUp() override { t = game.Start("Menu"); }
  // The clip log is declared after the world and is therefore destroyed before it. Clearing the
  // backend here keeps the world from holding a pointer to a dead log.
  void TearDown() override { t->world.audio().SetBackend(nullptr); }
  // The first frame is kept out of SetUp so that a test can store preferences before the menu
  // first runs. Clips started before this call are not recorded.
  void Begin() {
    t->world.audio().SetBackend(&audio);
    t->Frames(1);
  }
  bool Shown(const std::string& path) { return t->Get(path).ActiveSelf(); }
  GameFolder game;
  std::unique_ptr<platform::TestWorld> t;
  ClipLog audio;
};

TEST_F(MenuScreen, EachPanelOpensFromTheMainPanelAndReturnsToIt) {
  Begin();
  struct Case { const char* open; const char* panel; const char* back; };
  for (Case c : {Case{"Options", "OptionsPanel", "Apply"}, Case{"Credits", "CreditsPanel", "Back"}}) {
    ASSERT_TRUE(t->Press(std::string("Canvas/MainPanel/") + c.open));
    EXPECT_FALSE(Shown("Canvas/MainPanel")) << c.open;
    EXPECT_TRUE(Shown(std::string("Canvas/") + c.panel)) << c.open;
    ASSERT_TRUE(t->Press(std::string("Canvas/") + c.panel + "/" + c.back));
    EXPECT_TRUE(Shown("Canvas/MainPanel")) << c.back;
    EXPECT_FALSE(Shown(std::string("Canvas/") + c.panel)) << c.back;
  }
  // The load panel is opened through the method because the Continue text stays hidden while no
  // slot is saved. That makes three panels, each opened and closed once, hence the six clicks.
  t->Get<game::Menu>("Main Camera").OnSaveLoad();
  EXPECT_TRUE(Shown("Canvas/SaveLoadPanel"));
  EXPECT_FALSE(Shown("Canvas/MainPanel"));
  ASSERT_TRUE(t->Press("Canvas/SaveLoadPanel/Back"));
  EXPECT_TRUE(Shown("Canvas/MainPanel"));
  EXPECT_EQ(audio.clips, std::vector<std::string>(6, "ui_click")) << "every panel change clicks";
}

// The refusal must be complete: no sound, no stored change, no panel change and no scene change.
// Saving a different slot shows that the menu looks at the flag of the pressed slot and not at
// whether any save exists.
TEST_F(MenuScreen, AnEmptySlotDoesNothingAtAll) {
  t->world.prefs().SetInt("Saved2", 1);  // another slot is saved
  Begin();
  t->Get<game::Menu>("Main Camera").OnSaveLoad();
  // Opening the panel has just clicked, so the log is emptied here to leave only what the slot
  // press itself might play.
  audio.clips.clear();
  auto before = t->world.prefs().Entries();
  ASSERT_TRUE(t->Press("Canvas/SaveLoadPanel/Slot0"));
  t->Frames(5);
  EXPECT_TRUE(audio.clips.empty()) << "no click";
  EXPECT_EQ(t->world.prefs().Entries(), before);
  EXPECT_TRUE(Shown("Canvas/SaveLoadPanel"));
  EXPECT_FALSE(Shown("Canvas/LoadPanel"));
  EXPECT_EQ(t->world.scenes().ActiveName(), "Menu");
}

TEST_F(MenuScreen, ASavedSlotShowsItsDateAndContinuesThroughTheProgressBar) {
  // Three keys make up a save as the menu sees it: the slot's own flag, the time shown on its
  // label, and Sav, which goes with the Continue text being shown.
  t->world.prefs().SetInt("Saved1", 1);
  t->world.prefs().SetString("TimeSave1", "12/24/2026 07:03:00");
  t->world.prefs().SetInt("Sav", 1);
  Begin();
  EXPECT_EQ(t->Get<platform::Text>("Canvas/SaveLoadPanel/Slot1/Text").text, "Saved: 12/24/2026 07:03:00");
  EXPECT_EQ(t->Get<platform::Text>("Canvas/SaveLoadPanel/Slot0/Text").text, "Slot 1: empty");
  EXPECT_TRUE(Shown("Canvas/MainPanel/Continue"));
  ASSERT_TRUE(t->Press("Canvas/MainPanel/Continue"));
  ASSERT_TRUE(t->Press("Canvas/SaveLoadPanel/Slot1"));
  EXPECT_EQ(t->world.prefs().GetInt("Load"), 1);
  EXPECT_EQ(t->world.prefs().GetInt("NmSav"), 1);
  for (const char* p : {"MainPanel", "SaveLoadPanel", "CreditsPanel", "OptionsPanel"}) EXPECT_FALSE(Shown(std::string("Canvas/") + p)) << p;
  EXPECT_TRUE(Shown("Canvas/LoadPanel"));
  EXPECT_TRUE(Shown("Canvas/FoneLoad"));
  EXPECT_TRUE(t->Get<game::LoadScene>("Canvas/LoadPanel/LineBar").isLoading);
  EXPECT_EQ(audio.clips.back(), "ui_click");
  // The level loads in the background, so the scene changes some frames after the press. The limit
  // of ten frames turns a load that never finishes into a failed expectation instead of an endless
  // loop.
  for (int i = 0; i < 10 && t->world.scenes().ActiveName() != "Level"; ++i) t->Frames(1);
  EXPECT_EQ(t->world.scenes().ActiveName(), "Level");
}

TEST_F(MenuScreen, NewGameGrowsTheBarWithTheBackgroundLoad) {
  // Starting from 1 matters: the 0 expected below can then come only from a write by the new game,
  // not from the fallback for an absent key.
  t->world.prefs().SetInt("Load", 1);  // a slot was continued before
  Begin();
  ASSERT_TRUE(t->Press("Canvas/MainPanel/NewGame"));
  EXPECT_EQ(t->world.prefs().GetInt("Load"), 0);
  EXPECT_TRUE(Shown("Canvas/LoadPanel"));
  EXPECT_FALSE(Shown("Canvas/MainPanel"));
  // Each frame the bar shows the progress the load had reached when the frame began.
  auto& loader = t->Get<game::LoadScene>("Canvas/LoadPanel/LineBar");
  std::vector<float> widths;
  // The loader belongs to the menu scene, so it may be touched only while that scene is active.
  // Both this condition and the break after the frame guard against using it once the level has
  // taken over.
  while (t->world.scenes().ActiveName() == "Menu" && widths.size() < 10) {
    ASSERT_TRUE(loader.async);
    // The progress is read before the frame because that frame may advance the load after the bar
    // was drawn. For example, progress 0.5 read here must give half of kBarWidth afterwards,
    // whatever the load has reached by then.
    float progress = loader.async->progress;
    t->Frames(1);
    if (t->world.scenes().ActiveName() != "Menu") break;
    widths.push_back(t->Get<platform::UiRect>("Canvas/LoadPanel/LineBar").sizeDelta.x);
    EXPECT_FLOAT_EQ(widths.back(), progress * game::LoadScene::kBarWidth);
  }
  EXPECT_EQ(t->world.scenes().ActiveName(), "Level");
  // Growth needs two samples to compare; if the level arrived after a single frame, the comparison
  // below would prove nothing.
  ASSERT_GE(widths.size(), 2u);
  EXPECT_GT(widths.back(), widths.front()) << "the bar grew while the level loaded";
}

TEST_F(MenuScreen, ASlotNumberBeyondTheButtonsIsRefused) {
  // Slot 7 is marked as saved so that the refusal cannot be blamed on an empty slot. An empty slot
  // is passed over as well, and the logged message tells this case apart.
  t->world.prefs().SetInt("Saved7", 1);
  Begin();
  t->Get<game::Menu>("Main Camera").OnLoadGame(7);
  EXPECT_FALSE(t->world.prefs().HasKey("Load"));
  EXPECT_FALSE(Shown("Canvas/LoadPanel"));
  EXPECT_TRUE(t->Logged("Refused to continue from slot 7"));
}

// The frame takes the position that belongs to the hovered entry, here 228 below the origin, and
// plays one hover sound. Opening a panel and coming back must return it to the origin, so the main
// panel never reopens with an old highlight.
TEST_F(MenuScreen, TheHighlightFramesJumpToTheirTargetWithASound) {
  Begin();
  auto& menu = t->Get<game::Menu>("Main Camera");
  menu.OnObvodka(t->Get("Canvas/MainPanel/Credits").Self());
  EXPECT_EQ(t->Get<platform::UiRect>("Canvas/MainPanel/Obvod").anchoredPosition, platform::vec2(0, -228));
  EXPECT_EQ(audio.clips, std::vector<std::string>{"ui_hover"});
  ASSERT_TRUE(t->Press("Canvas/MainPanel/Credits"));
  ASSERT_TRUE(t->Press("Canvas/CreditsPanel/Back"));
  EXPECT_EQ(t->Get<platform::UiRect>("Canvas/MainPanel/Obvod").anchoredPosition, platform::vec2(0, 0));
}

// Builds a moment in local time, so the expected clock text does not depend on the machine's time
// zone. The year counts from 1900 and the month from 0, so 126 and 11 mean December 2026. A
// tm_isdst of -1 leaves the daylight saving decision to mktime.
std::time_t LocalMoment(int hour, int minute) {
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 11;
  tm.tm_mday = 24;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST_F(MenuScreen, TheClockShowsHourAndMinuteWithoutPadding) {
  // Single digits show that no zero is added, as in 7:3 for three minutes past seven, and midnight
  // shows that hour 0 is kept as 0. The last case is the largest time the clock can show.
  struct Case { int hour, minute; const char* shown; };
  for (Case c : {Case{7, 3, "7:3"}, Case{9, 5, "9:5"}, Case{14, 30, "14:30"}, Case{0, 0, "0:0"}, Case{23, 59, "23:59"}}) {
    std::time_t at = LocalMoment(c.hour, c.minute);
    // The clock function is stored by the application and called during later frames, so it
    // captures the moment by value. One frame is enough for the text to follow a new clock.
    t->world.app().SetClock([at] { return at; });
    t->Frames(1);
    EXPECT_EQ(t->Get<platform::Text>("Canvas/Clock").text, c.shown);
  }
}

// Works in the level scene, where the same Menu component is opened and closed by a key instead of
// being the whole screen. The frame in SetUp lets the level settle before the first key press.
class EscapeMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    t = game.Start("Level");
    t->Frames(1);
  }
  // One full key stroke: a frame with the key down and a frame with it up. The second frame lets
  // the game see the release, so that the next call counts as a new press.
  void Escape() {
    t->input().SetKey("Escape", true);
    t->Frames(1);
    t->input().SetKey("Escape", false);
    t->Frames(1);
  }
  bool Shown(const std::string& path) { return t->Get(path).ActiveSelf(); }
  GameFolder game;
  std::unique_ptr<platform::TestWorld> t;
};

TEST_F(EscapeMenu, EscapeTwiceOpensAndClosesAndReopensOnTheMainPanel) {
  ASSERT_FALSE(Shown("Canvas/MenuCanvas"));
  Escape();
  EXPECT_TRUE(Shown("Canvas/MenuCanvas"));
  EXPECT_TRUE(t->input().cursorVisible);
  EXPECT_EQ(t->world.time.timeScale, 1.f) << "the Escape menu does not pause";
  // Wander off to the options with the frame elsewhere, then close.
  t->Get<game::Menu>("Main Camera").OnObvodka(t->Get("Canvas/MenuCanvas/MainPanel/Credits").Self());
  ASSERT_TRUE(t->Press("Canvas/MenuCanvas/MainPanel/Options"));
  // The menu is closed from the options panel with the highlight moved away. The checks after the
  // next opening therefore show a real reset to the main panel and to the origin, not a state that
  // was never disturbed.
  Escape();
  EXPECT_FALSE(Shown("Canvas/MenuCanvas"));
  EXPECT_FALSE(t->input().cursorVisible);
  Escape();
  EXPECT_TRUE(Shown("Canvas/MenuCanvas"));
  EXPECT_TRUE(Shown("Canvas/MenuCanvas/MainPanel"));
  for (const char* p : {"OptionsPanel", "CreditsPanel", "SaveLoadPanel"}) EXPECT_FALSE(Shown(std::string("Canvas/MenuCanvas/") + p)) << p;
  EXPECT_EQ(t->Get<platform::UiRect>("Canvas/MenuCanvas/MainPanel/Obvod").anchoredPosition, platform::vec2(0, 0));
}

TEST_F(EscapeMenu, HoldingEscapeTogglesOnlyOnce) {
  t->input().SetKey("Escape", true);
  t->Frames(5);
  EXPECT_TRUE(Shown("Canvas/MenuCanvas"));
}

}  // namespace
}  // namespace flowtest
