// The options panel's widgets: a slider's caption shows its value as the
// player reads it, and a toggle stores its setting at once and shows it
// again after a restart.
#include <filesystem>

#include <gtest/gtest.h>

#include "flow/screen_options_panel.h"
#include "movement/comfort.h"
#include "platform/content/prefs.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace flowtest {
namespace {

TEST(OptionValues, EachFormatReadsAsThePlayerExpects) {
  // The rows cover the edges as well as the plain values. An index between two entries, 1.5, reads
  // "unchanged" for a resolution, an index past either end of a list gives an empty text, and so
  // does an unknown format. Degrees and units round to the nearest whole number: 72.4 reads 72°
  // and 99.6 reads 100.
  struct Case {
    const char* format;
    float value;
    const char* text;
  } cases[] = {
      {"resolution", 2, "1600 x 900"},  {"resolution", 0, "800 x 600"}, {"resolution", 1.5f, "unchanged"},
      {"percent", 0.5f, "50 %"},        {"percent", 1.3f, "130 %"},     {"percent", 0, "0 %"},
      {"quality", 0, "fast"},           {"quality", 2, "fine"},         {"quality", 3, ""},
      {"size", 2, "large"},             {"size", -1, ""},               {"degrees", 72.4f, "72°"},
      {"factor", 1.5f, "1.5"},          {"units", 99.6f, "100"},        {"no such format", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::OptionValueText(c.format, c.value), c.text) << c.format << " " << c.value;
}

// Both toggles name their caption as "./Text", relative to the toggle itself, so the same path
// serves two buttons. HeadBob has to stay first: the content fault test below replaces the first
// setting name it finds.
constexpr const char* kToggles = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "HeadBob", "components": [{"type": "UiRect", "sizeDelta": [300, 56]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "./", "method": "OptionToggle.Flip"}]},
      {"type": "OptionToggle", "setting": "ComfortHeadBob", "title": "Head bob", "label": "./Text"}],
     "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
    {"name": "FullScreen", "components": [{"type": "UiRect", "anchoredPosition": [0, 100], "sizeDelta": [300, 56]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"target": "./", "method": "OptionToggle.Flip"}]},
      {"type": "OptionToggle", "setting": "DisplayFullScreen", "title": "Full screen", "label": "./Text"}],
     "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]}]})";

TEST(OptionToggles, APressIsStoredAtOnceAndShownAfterARestart) {
  const std::filesystem::path dir = platform::MakeTempDir("option_toggles");
  platform::WorldOptions options = platform::TestWorld::DefaultOptions();
  options.dataDir = dir;
  // `before` is the caption with an empty store, that is, the setting's default. One press flips
  // it, so head bob goes from On to a stored 0 and full screen from Off to a stored 1.
  struct Case {
    const char* button;
    const char* key;
    const char* before;
    const char* after;
    int stored;
  } cases[] = {
      {"Canvas/HeadBob", "ComfortHeadBob", "Head bob: On", "Head bob: Off", 0},
      {"Canvas/FullScreen", "DisplayFullScreen", "Full screen: Off", "Full screen: On", 1},
  };
  {
    platform::TestWorld t(options);
    ASSERT_TRUE(t.Load(kToggles)) << t.FaultText();
    t.Frames(1);
    for (const Case& c : cases) {
      EXPECT_EQ(t.Get<platform::Text>(std::string(c.button) + "/Text").text, c.before);
      ASSERT_TRUE(t.Press(c.button));
      // Read before another frame runs: the press itself must have set the value and the caption.
      EXPECT_EQ(t.world.prefs().GetInt(c.key), c.stored) << c.key;
      EXPECT_EQ(t.Get<platform::Text>(std::string(c.button) + "/Text").text, c.after);
    }
    // The movement code's own reader must see the key the toggle wrote.
    EXPECT_FALSE(game::ReadComfort(t.world.prefs()).headBob);
    // The store reaches the disk at the end of a frame; without this one the second world would
    // find the old settings.
    t.Frames(1);
  }
  {
    platform::TestWorld again(options);
    ASSERT_TRUE(again.Load(kToggles)) << again.FaultText();
    again.Frames(1);
    // The second world shares nothing with the first but the data folder, so these captions come
    // from the stored values.
    for (const Case& c : cases) EXPECT_EQ(again.Get<platform::Text>(std::string(c.button) + "/Text").text, c.after);
  }
  std::filesystem::remove_all(dir);
}

TEST(OptionToggles, AKeyThatIsNoOnOffSettingIsAContentFault) {
  platform::TestWorld t;
  for (const char* key : {"SliderSound", "ComfortLookSensitivity", "Hammer"}) {
    std::string scene = kToggles;
    // 14 is the length of "ComfortHeadBob". The FullScreen toggle stays valid, so the load fails
    // because of the replaced key alone.
    scene.replace(scene.find("ComfortHeadBob"), 14, key);
    EXPECT_FALSE(t.Load(scene)) << key;
  }
}

}  // namespace
}  // namespace flowtest
