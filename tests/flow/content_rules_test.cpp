// Save-slot content the slot keys cannot hold apart is a content fault,
// found when the scene loads (and so by the content check).
#include <gtest/gtest.h>

#include "testing/test_world.h"

namespace flowtest {
namespace {

// A level with `slots` save labels and records, and save or continue buttons
// for the given slot numbers.
std::string Level(int slots, int saveTrigEntries, const std::vector<int>& saveButtons, const std::vector<int>& loadButtons) {
  // Three JSON fragments are built first and spliced into the scene text at the end. The one slot
  // count sizes both the label lists and the record list, so a case with too many slots breaks
  // both rules at once.
  std::string labels, records, buttons;
  for (int i = 0; i < slots; ++i) {
    labels += std::string(i ? ", " : "") + "\"Label\"";
    // Each record gets as many zeros as asked for, up to three: 2 gives [0, 0]. The scene has two
    // trigger objects, so 1 is too short, 2 fits and 3 is too long.
    records += std::string(i ? ", " : "") + "{\"SaveTrig\": [" + (saveTrigEntries >= 1 ? "0" : "") +
               (saveTrigEntries >= 2 ? ", 0" : "") + (saveTrigEntries >= 3 ? ", 0" : "") + "]}";
  }
  // The text starts with a comma because these objects are appended straight after the Menu
  // object, which closes the fixed part of the list. With no buttons the list therefore stays
  // valid JSON.
  auto button = [](const std::string& target, const std::string& method, int slot) {
    return R"(, {"name": "B", "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": ")" + target +
           R"(", "method": ")" + method + R"(", "arg": )" + std::to_string(slot) + "}]}]}";
  };
  for (int s : saveButtons) buttons += button("Player", "LoadSave.PlayerSaved", s);
  for (int s : loadButtons) buttons += button("Menu", "Menu.OnLoadGame", s);
  return R"({"objects": [
    {"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text"}]},
    {"name": "T0"}, {"name": "T1"},
    {"name": "Triggers", "components": [{"type": "SavedTriggers", "TriggerObjects": ["T0", "T1"], "_NumsSaveds": [)" +
         records + R"(]}]},
    {"name": "Player", "components": [{"type": "LoadSave", "Player": "Player", "_SavedTriggers": "Triggers", "ButtonsSaved": [)" +
         labels + R"(]}]},
    {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Image"}, {"type": "LoadScene", "lineBar": "Bar"}]},
    {"name": "Menu", "components": [{"type": "Menu", "_LoadScene": "Bar", "MenuParentObject": "Label", "ButtonsSaved": [)" +
         labels + "]}]}" + buttons + "]}";
}

// Ten slots is the largest count accepted here, and 0 and 9 are its first and last slot numbers,
// so both ends of the range are tried for saving and for continuing.
TEST(SlotContent, SoundSlotsLoadWithoutFaults) {
  platform::TestWorld t;
  EXPECT_TRUE(t.Load(Level(10, 2, {0, 9}, {0, 9}))) << t.FaultText();
}

// Each case breaks one argument of Level and searches the fault text for its own message, so other
// faults may stand beside it. With three slots the valid numbers are 0 to 2, which makes 3 the
// first one past the end. The SaveTrig cases name record 0 and record 2, so the check has to reach
// the first record as well as the last.
TEST(SlotContent, BrokenSlotsAreFaults) {
  struct Case { const char* what; int slots, entries; std::vector<int> saves, loads; const char* fault; };
  for (const Case& c : {
           Case{"eleven slots", 11, 2, {}, {}, "11 save slots"},
           Case{"eleven records", 11, 2, {}, {}, "11 slot records"},
           Case{"a short SaveTrig", 3, 1, {}, {}, "_NumsSaveds[0].SaveTrig has 1 entries for 2 TriggerObjects"},
           Case{"a long SaveTrig", 3, 3, {}, {}, "_NumsSaveds[2].SaveTrig has 3 entries for 2 TriggerObjects"},
           Case{"a save button past the slots", 3, 2, {3}, {}, "a button saves into slot 3"},
           Case{"a continue button past the slots", 3, 2, {}, {4}, "a button continues slot 4"},
       }) {
    platform::TestWorld t;
    EXPECT_FALSE(t.Load(Level(c.slots, c.entries, c.saves, c.loads))) << c.what;
    EXPECT_NE(t.FaultText().find(c.fault), std::string::npos) << c.what << ":\n" << t.FaultText();
  }
}

}  // namespace
}  // namespace flowtest
