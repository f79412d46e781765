// Saving into a slot and continuing from it: the keys a save writes, the
// position and the used-up triggers a continue restores.
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "flow/load_save.h"
#include "flow/saved_triggers.h"
#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

// Keeps one game folder and one running level per test. `game` is declared before `t` so that the
// world is destroyed first, while its folder still exists. Calling Enter again acts as a restart:
// the old world is closed and a new one reads the same data folder.
class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override { Enter(); }
  // Starts the level as the menu leaves it: a new game, or continuing `slot`.
  void Enter(std::optional<int> continueSlot = std::nullopt) {
    if (t) {
      t->Frames(1);  // the store is written at the end of a frame
      t.reset();
    }
    // A separate menu world leaves the request in the store, as a choice in the menu would: "Load"
    // says to continue and "NmSav" says which slot. Its frame writes both to disk, and it is gone
    // before the level starts and reads them.
    if (continueSlot) {
      auto menu = game.Start("Menu");
      menu->world.prefs().SetInt("Load", 1);
      menu->world.prefs().SetInt("NmSav", *continueSlot);
      menu->Frames(1);
    }
    t = game.Start("Level");
    t->Frames(1);
  }
  // The frame matters: destruction lands at its end, so a save made straight after this call sees
  // the trigger gone.
  void UseUp(const std::string& trigger) {
    t->world.Destroy(t->Get(trigger));
    t->Frames(1);
  }
  // Runs no frame, so the save is in the store's memory but not yet on disk. Enter runs the
  // missing frame before it restarts.
  void SaveInto(int slot, platform::vec3 at) {
    t->Get("Player").transform().SetPosition(at);
    t->Get<game::LoadSave>("Player").PlayerSaved(slot);
  }
  bool Armed(const std::string& trigger) { return t->Find(trigger) != nullptr; }
  GameFolder game;
  std::unique_ptr<platform::TestWorld> t;
};

TEST_F(SaveSlots, SavingIntoSlotZeroWritesExactlyItsKeys) {
  t->world.app().SetClock([] { return std::time_t(1798000000); });
  UseUp("EventTrig1");
  // Starting a level and using up a trigger must store nothing; otherwise the key set below could
  // hold entries the save did not write.
  ASSERT_TRUE(t->world.prefs().Entries().empty());
  SaveInto(0, {3.5f, 1, -2});
  std::set<std::string> keys;
  for (const auto& [k, v] : t->world.prefs().Entries()) keys.insert(k);
  // The trigger keys are "NmN", the slot and the trigger number, so "NmN01" is trigger 1 in slot
  // 0. A value of 1 means used up.
  EXPECT_EQ(keys, (std::set<std::string>{"LoadX0", "LoadY0", "LoadZ0", "TimeSave0", "Saved0", "Sav", "NmN00", "NmN01", "NmN02"}));
  platform::Prefs& p = t->world.prefs();
  EXPECT_EQ(p.GetFloat("LoadX0"), 3.5f);
  EXPECT_EQ(p.GetFloat("LoadY0"), 1.f);
  EXPECT_EQ(p.GetFloat("LoadZ0"), -2.f);
  EXPECT_EQ(p.GetString("TimeSave0"), t->world.app().NowText());
  EXPECT_EQ(p.GetInt("Saved0"), 1);
  EXPECT_EQ(p.GetInt("Sav"), 1);
  EXPECT_EQ(p.GetInt("NmN00"), 0);
  EXPECT_EQ(p.GetInt("NmN01"), 1);
  EXPECT_EQ(p.GetInt("NmN02"), 0);
  EXPECT_EQ(t->Get<platform::Text>("Canvas/MenuCanvas/SaveLoadPanel/Slot0/Text").text, "Saved: " + p.GetString("TimeSave0"));
}

TEST_F(SaveSlots, ContinuingDestroysExactlyTheTriggersUsedUpAtTheSave) {
  UseUp("EventTrig0");
  UseUp("EventTrig2");
  SaveInto(1, {7, 1, 4});
  // The slot's record was taken before this, with flags 1, 0, 1. Using up trigger 1 now must not
  // change it, even though Enter writes the store once more.
  UseUp("EventTrig1");  // fired after the save
  Enter(/*continueSlot=*/1);
  EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(7, 1, 4));
  t->Frames(1);  // destruction lands at the end of the frame
  EXPECT_FALSE(Armed("EventTrig0"));
  EXPECT_TRUE(Armed("EventTrig1")) << "a trigger that fired after the save is armed again";
  EXPECT_FALSE(Armed("EventTrig2"));
}

TEST_F(SaveSlots, SavingRightAfterContinuingKeepsTheRestoredTriggersUsedUp) {
  UseUp("EventTrig2");
  SaveInto(0, {1, 1, 1});
  Enter(0);
  t->Frames(1);
  // The level was restored from slot 0, whose record has just trigger 2 used up. Saving into
  // another slot shows that the running level took that state over: slot 2 must get 0, 0, 1 and
  // not the flags of a fresh level.
  SaveInto(2, {2, 1, 2});
  platform::Prefs& p = t->world.prefs();
  EXPECT_EQ(p.GetInt("NmN20"), 0);
  EXPECT_EQ(p.GetInt("NmN21"), 0);
  EXPECT_EQ(p.GetInt("NmN22"), 1);
}

TEST_F(SaveSlots, ANewGameAfterASaveStartsFreshAtZeroPosition) {
  UseUp("EventTrig0");
  SaveInto(0, {9, 1, 9});
  Enter();  // "Load" never set: a fresh start
  t->Frames(1);
  // This is the level's own start position, not the saved (9, 1, 9).
  EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(1, 1, 2));
  EXPECT_TRUE(Armed("EventTrig0"));
}

TEST_F(SaveSlots, EachSlotKeepsItsOwnRecord) {
  UseUp("EventTrig0");
  SaveInto(0, {1, 1, 0});
  UseUp("EventTrig1");
  SaveInto(2, {2, 1, 0});
  // Slot 0 was saved with trigger 0 used up, slot 2 later with triggers 0 and 1. Trigger 1 is thus
  // the one that tells the two records apart.
  for (auto [slot, armed1] : {std::pair{0, true}, std::pair{2, false}}) {
    Enter(slot);
    t->Frames(1);
    EXPECT_FALSE(Armed("EventTrig0")) << slot;
    EXPECT_EQ(Armed("EventTrig1"), armed1) << slot;
    EXPECT_TRUE(Armed("EventTrig2")) << slot;
  }
}

TEST_F(SaveSlots, OverwritingASlotKeepsOnlyWhatIsUsedUpNow) {
  UseUp("EventTrig1");
  SaveInto(2, {1, 1, 1});
  Enter();  // a new game: every trigger is armed again
  // Slot 2 held a 1 for trigger 1. The save has to write the 0 as well; writing just the used-up
  // flags would leave the old 1 in place.
  SaveInto(2, {2, 1, 2});
  EXPECT_EQ(t->world.prefs().GetInt("NmN21"), 0) << "the slot's old flags do not stick";
}

TEST_F(SaveSlots, AnUnassignedTriggerCountsAsUsedUpAndAHiddenOneAsArmed) {
  // Clears the reference while the object itself lives on. The save goes by whether the reference
  // leads to an object, so this one counts as used up, while the hidden trigger below still exists
  // and counts as armed.
  t->Get<game::SavedTriggers>("Triggers").TriggerObjects[1] = {};
  t->Get("EventTrig2").SetActive(false);
  SaveInto(0, {0, 1, 0});
  EXPECT_EQ(t->world.prefs().GetInt("NmN00"), 0);
  EXPECT_EQ(t->world.prefs().GetInt("NmN01"), 1);
  EXPECT_EQ(t->world.prefs().GetInt("NmN02"), 0);
}

TEST_F(SaveSlots, ASecondSaveIntoTheSameSlotUpdatesItsLabel) {
  t->world.app().SetClock([] { return std::time_t(1798000000); });
  SaveInto(1, {0, 1, 0});
  std::string first = t->Get<platform::Text>("Canvas/MenuCanvas/SaveLoadPanel/Slot1/Text").text;
  // One hour, one minute and one second later, so the text differs even if it shows no more than
  // hours and minutes.
  t->world.app().SetClock([] { return std::time_t(1798000000 + 3600 + 61); });
  SaveInto(1, {0, 1, 0});
  std::string second = t->Get<platform::Text>("Canvas/MenuCanvas/SaveLoadPanel/Slot1/Text").text;
  EXPECT_NE(first, second);
  EXPECT_EQ(second, "Saved: " + t->world.app().NowText());
}

// A level that offers its slots on two screens: the Escape menu's labels
// (the Menu's) and a pause panel's (LoadSave's own). Both show every save.
TEST_F(SaveSlots, BothSaveScreensOfALevelShowEverySaveAndEachRestart) {
  std::string level = FixtureText("flow_level.json");
  const std::string escape = "Canvas/MenuCanvas/SaveLoadPanel/Slot";
  const size_t own = level.find(escape);  // LoadSave's labels come first
  ASSERT_NE(own, std::string::npos);
  // Each replacement removes the first match from `own` on, so three rounds turn LoadSave's three
  // labels into Pause/Save paths and leave the Menu's later ones alone. The slot number after the
  // match is kept.
  for (int i = 0; i < 3; ++i) level.replace(level.find(escape, own), escape.size(), "Pause/Save");
  std::string pause = R"({"name": "Pause", "children": [)";
  for (int i = 0; i < 3; ++i)
    pause += std::string(i ? ", " : "") + R"({"name": "Save)" + std::to_string(i) + R"(", "children": [{"name": "Text", "components": [{"type": "Text", "text": "Save slot )" + std::to_string(i + 1) + R"("}]}]})";
  pause += "]},";
  // Goes in as the first element of the objects array, which is why `pause` ends with a comma.
  level.insert(level.find('[', level.find("\"objects\"")) + 1, pause);
  game.WriteScene("Level", level);
  Enter();
  auto label = [&](const std::string& path) { return t->Get<platform::Text>(path).text; };
  t->world.app().SetClock([] { return std::time_t(1798000000); });
  SaveInto(1, {0, 1, 0});
  const std::string saved = "Saved: " + t->world.app().NowText();
  struct Case { const char* when; };
  for (Case c : {Case{"right after the save"}, Case{"at the next start"}}) {
    EXPECT_EQ(label("Pause/Save1/Text"), saved) << c.when;
    EXPECT_EQ(label(escape + "1/Text"), saved) << c.when;
    // The two screens treat an empty slot differently: LoadSave leaves the text from the scene,
    // while the Menu writes its own, counting slots from 1 for the player.
    EXPECT_EQ(label("Pause/Save0/Text"), "Save slot 1") << c.when << ": an empty slot keeps its designed label";
    EXPECT_EQ(label(escape + "0/Text"), "Slot 1: empty") << c.when;
    // Restarts the level for the second round, where the labels must come from the store and not
    // from the save that just ran.
    Enter();
  }
}

TEST_F(SaveSlots, SaveButtonsInTheEscapeMenuSaveTheirSlotWithAClick) {
  ClipLog audio;
  t->world.audio().SetBackend(&audio);
  t->Get("Canvas/MenuCanvas").SetActive(true);
  ASSERT_TRUE(t->Press("Canvas/MenuCanvas/MainPanel/SaveGame"));
  ASSERT_TRUE(t->Press("Canvas/MenuCanvas/SaveLoadPanel/Slot2"));
  // `audio` is a local and ends before the fixture's world does, so the world must let go of it
  // here.
  t->world.audio().SetBackend(nullptr);
  EXPECT_EQ(t->world.prefs().GetInt("Saved2"), 1);
  EXPECT_FALSE(t->world.prefs().HasKey("Saved0"));
  // Two presses give two clicks; the save itself adds no sound.
  EXPECT_EQ(audio.clips, (std::vector<std::string>{"ui_click", "ui_click"}));
  EXPECT_EQ(t->world.time.timeScale, 1.f) << "saving does not pause";
}

TEST_F(SaveSlots, TheContinueTextAppearsFromTheNextStartAfterAnyFirstSave) {
  auto menu = game.Start("Menu");
  menu->Frames(1);
  EXPECT_FALSE(menu->Get("Canvas/MainPanel/Continue").ActiveSelf());
  menu.reset();
  // The first menu world was closed before this save, and Enter then writes the save to disk, so
  // the second menu reads a store that has it.
  SaveInto(2, {0, 1, 0});
  Enter();
  menu = game.Start("Menu");
  menu->Frames(1);
  EXPECT_TRUE(menu->Get("Canvas/MainPanel/Continue").ActiveSelf());
}

TEST_F(SaveSlots, TheContinueTextCountsTheKeyNotItsValue) {
  // The menu asks whether "Sav" exists, so even a stored 0 shows the Continue text.
  t->world.prefs().SetInt("Sav", 0);
  Enter();
  auto menu = game.Start("Menu");
  menu->Frames(1);
  EXPECT_TRUE(menu->Get("Canvas/MainPanel/Continue").ActiveSelf());
}

TEST_F(SaveSlots, ASlotTheKeysCannotHoldApartIsRefusedWhole) {
  struct Case { int slot; const char* why; };
  // Slot 3 has a usable number, but the level keeps records for three slots, 0 to 2. With two
  // digits the keys would run together: "NmN112" could be slot 11, trigger 2 or slot 1, trigger
  // 12.
  for (Case c : {Case{3, "records for 3 slots"}, Case{11, "slot numbers run from 0 to 9"}, Case{-1, "slot numbers run from 0 to 9"}}) {
    SaveInto(c.slot, {5, 5, 5});
    // Refused whole means that no position, date or flag is left behind either.
    EXPECT_TRUE(t->world.prefs().Entries().empty()) << c.slot;
    EXPECT_TRUE(t->Logged("Refused to save into slot " + std::to_string(c.slot) + ": ")) << c.slot;
    EXPECT_TRUE(t->Logged(c.why)) << c.slot;
  }
}

TEST_F(SaveSlots, ContinuingASlotWithoutARecordRestoresNoTriggers) {
  UseUp("EventTrig0");
  SaveInto(0, {0, 1, 0});
  // Slot 5 is a valid single digit, but this level has no record for it. The restart itself must
  // still work, with the triggers armed.
  Enter(5);
  t->Frames(1);
  EXPECT_TRUE(Armed("EventTrig0"));
  EXPECT_TRUE(t->Logged("Refused to restore the triggers of slot 5"));
}

// A stored slot number no save of this level wrote (a damaged or hand-edited
// store) starts fresh at ZeroPosition, not at the origin of absent keys.
TEST_F(SaveSlots, AStoredSlotOutsideTheLevelStartsFresh) {
  SaveInto(0, {9, 1, 9});
  // One below the range, one digit but past the level's slots, two digits, and the largest int.
  for (int slot : {-1, 7, 10, 2147483647}) {
    Enter(slot);
    t->Frames(1);
    EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(1, 1, 2)) << "slot " << slot;
    EXPECT_TRUE(t->Logged("Refused to restore slot " + std::to_string(slot))) << "slot " << slot;
  }
}

}  // namespace
}  // namespace flowtest
