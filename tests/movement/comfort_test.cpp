// The player's comfort settings: stored under keys of their own, kept across
// a restart, clamped when read, and applied to the look at once.
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "movement/comfort.h"
#include "movement/swipe_rotation_player.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::TestWorld;
using platform::Touch;
using platform::TouchPhase;
using platform::vec2;

// Two objects are named Look: Canvas/Look is the swipe area and Canvas/Options/Look the slider, so
// tests must use full paths. Options starts inactive, and both sliders call the same FromSliders
// method.
constexpr const char* kPanel = R"({"objects": [
  {"name": "Player", "tag": "Player"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Look", "components": [
      {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
      {"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 60}]},
    {"name": "Options", "active": false, "components": [{"type": "UiRect"},
      {"type": "ComfortSettings", "lookSensitivitySlider": "Canvas/Options/Look", "brightnessSlider": "Canvas/Options/Bright"}],
     "children": [
      {"name": "Look", "components": [{"type": "UiRect"}, {"type": "Slider", "minValue": 0.2, "maxValue": 3,
        "onValueChanged": [{"target": "Canvas/Options", "method": "ComfortSettings.FromSliders"}]}]},
      {"name": "Bright", "components": [{"type": "UiRect"}, {"type": "Slider", "minValue": 0.5, "maxValue": 2,
        "onValueChanged": [{"target": "Canvas/Options", "method": "ComfortSettings.FromSliders"}]}]}]}]}]})";

class ComfortTest : public ::testing::Test {
 protected:
  ComfortTest() : dir(platform::MakeTempDir("comfort")) {}
  // Worlds are locals of the test bodies, so they are gone before the folder under them is
  // deleted.
  ~ComfortTest() override { std::filesystem::remove_all(dir); }
  // Worlds built with these options share the fixture's folder, which is how a second world sees
  // what the first one stored.
  platform::WorldOptions Options() {
    platform::WorldOptions o = TestWorld::DefaultOptions();
    o.dataDir = dir;
    return o;
  }
  // One 10-pixel drag right and up over the look area; returns (pitch, yaw).
  static vec2 Swipe(TestWorld& t) {
    const vec2 at{900, 360};
    // The finger needs a frame as Began inside the area before it moves, since the look follows
    // only a finger that landed there.
    t.input().SetTouches({Touch{0, TouchPhase::Began, at, {}}});
    t.Frames(1);
    t.input().SetTouches({Touch{0, TouchPhase::Moved, at + vec2(10, 10), {10, 10}}});
    t.Frames(1);
    t.input().SetTouches({});
    auto& look = t.Get<game::SwipeRotationPlayer>("Canvas/Look");
    return {look.pitch, look.yaw};
  }
  std::filesystem::path dir;
};

TEST_F(ComfortTest, SettingsOutliveARestart) {
  {
    // The inner scope destroys this world before the next is opened on the same folder, which
    // plays the part of quitting and starting again.
    TestWorld t(Options());
    ASSERT_TRUE(t.Load(kPanel)) << t.FaultText();
    t.Get("Canvas/Options").SetActive(true);
    t.Frames(1);
    t.Get<platform::Slider>("Canvas/Options/Look").SetValue(2.5f);
    t.Get<platform::Slider>("Canvas/Options/Bright").SetValue(1.4f);
    // Reading back first puts the sliders' 2.5 and 1.4 into the struct, so the write below carries
    // them along with the three fields changed here.
    game::Comfort c = game::ReadComfort(t.world.prefs());
    c.invertLook = true;
    c.fieldOfView = 75;
    c.captions = true;
    game::WriteComfort(t.world.prefs(), c);
    t.Frames(1);
  }
  TestWorld again(Options());
  // Read before any scene is loaded, so the values come from storage and not from the sliders.
  const game::Comfort c = game::ReadComfort(again.world.prefs());
  EXPECT_FLOAT_EQ(c.lookSensitivity, 2.5f);
  EXPECT_TRUE(c.invertLook);
  EXPECT_FLOAT_EQ(c.fieldOfView, 75);
  EXPECT_FLOAT_EQ(c.brightness, 1.4f);
  EXPECT_TRUE(c.captions);
  // The options panel opens showing what was stored, and showing it stores nothing new.
  ASSERT_TRUE(again.Load(kPanel)) << again.FaultText();
  again.Get("Canvas/Options").SetActive(true);
  again.Frames(1);
  EXPECT_FLOAT_EQ(again.Get<platform::Slider>("Canvas/Options/Look").Value(), 2.5f);
  EXPECT_FLOAT_EQ(again.Get<platform::Slider>("Canvas/Options/Bright").Value(), 1.4f);
}

TEST_F(ComfortTest, StoredValuesAreClampedWhenRead) {
  struct Case {
    const char* key;
    float stored;
    // A pointer to member lets one loop check whichever field a row names.
    float game::Comfort::*field;
    float read;
  };
  // NaN compares false with every number, so a clamp made of comparisons alone can let it through;
  // its row expects the default 1, not one of the bounds 0.2 and 3.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"ComfortLookSensitivity", 50, &game::Comfort::lookSensitivity, 3},
      {"ComfortLookSensitivity", 0, &game::Comfort::lookSensitivity, 0.2f},
      {"ComfortLookSensitivity", nan, &game::Comfort::lookSensitivity, 1},
      {"ComfortFieldOfView", 170, &game::Comfort::fieldOfView, 100},
      {"ComfortBrightness", -1, &game::Comfort::brightness, 0.5f},
      {"ComfortBrightness", 4, &game::Comfort::brightness, 2},
      {"ComfortHudMargin", -20, &game::Comfort::hudMargin, 0},
      {"ComfortHudMargin", 5000, &game::Comfort::hudMargin, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    TestWorld t;
    // Storing under the raw key skips WriteComfort, so the out-of-range number is left for the
    // read to handle: 50 is stored and 3 comes back.
    t.world.prefs().SetFloat(c.key, c.stored);
    EXPECT_FLOAT_EQ(game::ReadComfort(t.world.prefs()).*c.field, c.read);
  }
  // With nothing stored the defaults must come back exactly, untouched by the clamp.
  TestWorld fresh;
  const game::Comfort d = game::ReadComfort(fresh.world.prefs());
  EXPECT_EQ(d.lookSensitivity, 1);
  EXPECT_EQ(d.fieldOfView, 60);
  EXPECT_EQ(d.brightness, 1);
  EXPECT_TRUE(d.captions) << "nothing stored: the game is silent, so captions are on";
}

// The first run is silent until the sound option is set, so captions are on
// until then, unless the player chose; another setting stored meanwhile does
// not fix them on.
TEST_F(ComfortTest, CaptionsStandInForTheSoundUntilItIsSet) {
  struct Case {
    const char* what;
    bool soundSet, captionsStored;
    // Counts only when captionsStored is true; the 0 in the first two rows is never written.
    int captions;
    bool read;
  };
  const Case cases[] = {
      {"nothing stored", false, false, 0, true},
      {"the sound set", true, false, 0, false},
      {"captions chosen off", false, true, 0, false},
      {"captions chosen on, the sound set", true, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    if (c.soundSet) t.world.prefs().SetFloat("SliderSound", 0.8f);
    if (c.captionsStored) t.world.prefs().SetInt("ComfortCaptions", c.captions);
    EXPECT_EQ(game::ReadComfort(t.world.prefs()).captions, c.read);
  }
  TestWorld t;
  // captions is true in this struct only because nothing is stored. Writing it back must not
  // record that as the player's choice, or the last check would still read true once the sound is
  // set.
  game::Comfort first = game::ReadComfort(t.world.prefs());
  first.lookSensitivity = 2;
  game::WriteComfort(t.world.prefs(), first);
  EXPECT_TRUE(game::ReadComfort(t.world.prefs()).captions);
  t.world.prefs().SetFloat("SliderSound", 0.8f);
  EXPECT_FALSE(game::ReadComfort(t.world.prefs()).captions) << "the look speed stored on the first run kept them on";
}

TEST_F(ComfortTest, SensitivityAndInvertedLookApplyAtOnce) {
  struct Case {
    const char* name;
    float sensitivity;
    bool invert;
    // Pitch and yaw have factors of their own because inverting flips pitch alone: the 10-degree
    // swipe gives (-10, 10) plain, (-20, 20) at sensitivity 2 and (10, 10) inverted.
    float pitchFactor, yawFactor;  // of the plain turn
  };
  const Case cases[] = {
      {"plain", 1, false, 1, 1},
      {"twice as sensitive", 2, false, 2, 2},
      {"inverted: vertical only", 1, true, -1, 1},
  };
  const float plainYaw = 10 * 60 / 60.f;  // 10 px x rotateSpeed 60 x the 1/60 s step
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    ASSERT_TRUE(t.Load(kPanel)) << t.FaultText();
    // The look area has already run a frame with the defaults, so the write below must reach a
    // live component.
    t.Frames(1);
    game::Comfort comfort;
    comfort.lookSensitivity = c.sensitivity;
    comfort.invertLook = c.invert;
    game::WriteComfort(t.world.prefs(), comfort);  // no restart, no reload
    const vec2 turned = Swipe(t);
    EXPECT_NEAR(turned.x, -plainYaw * c.pitchFactor, 1e-4f);
    EXPECT_NEAR(turned.y, plainYaw * c.yawFactor, 1e-4f);
  }
}

}  // namespace
}  // namespace movementtest
