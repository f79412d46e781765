// The options as the menu applies them: the resolution table, the quality
// rounding and the listener volume, at the first frame and on confirm.
#include <cmath>

#include <gtest/gtest.h>

#include "flow/screen_options.h"
#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

// Each case passes through ASSERT_TRUE before r is dereferenced, so a missing entry ends the test
// instead of reading an empty result.
TEST(Options, ResolutionTable) {
  struct Case { float value; int width, height; };
  for (Case c : {Case{0, 800, 600}, Case{1, 1280, 720}, Case{2, 1600, 900}, Case{3, 1920, 1080}}) {
    auto r = game::ResolutionFor(c.value);
    ASSERT_TRUE(r) << c.value;
    EXPECT_EQ(r->width, c.width) << c.value;
    EXPECT_EQ(r->height, c.height) << c.value;
    EXPECT_TRUE(r->fullScreen) << c.value;
  }
  // 2.0001 shows that the match is exact rather than to the nearest entry, and NaN equals no
  // entry, so it too gives no resolution.
  for (float other : {4.f, 1.5f, -1.f, 2.0001f, std::nanf("")}) EXPECT_FALSE(game::ResolutionFor(other)) << other;
}

// The one is added before the rounding, and the order shows at the halves: 0.5 becomes 1.5 and
// rounds to 2, where rounding first would give 0 + 1 = 1. A half goes to the even neighbour, so
// 1.5 becomes 2.5 and gives 2, while 2.5 becomes 3.5 and gives 4.
TEST(Options, QualityIsTheSliderPlusOneRoundedHalvesToEven) {
  struct Case { float slider; int level; };
  for (Case c : {Case{0, 1}, Case{0.4f, 1}, Case{0.5f, 2}, Case{1.5f, 2}, Case{2, 3}, Case{2.5f, 4}, Case{1.6f, 3}})
    EXPECT_EQ(game::QualityLevelFor(c.slider), c.level) << c.slider;
}

class MenuOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    t = game.Start("Menu");
    t->Frames(1);
  }
  // Sets the sliders and presses the options panel's confirm button.
  void Confirm(float sound, float graph, float resolut) {
    // Confirming closes the options panel, so each call opens it again. A failed ASSERT here
    // leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(t->Press("Canvas/MainPanel/Options"));
    t->Get<platform::Slider>("Canvas/OptionsPanel/SliderSound").SetValue(sound);
    t->Get<platform::Slider>("Canvas/OptionsPanel/SliderGraph").SetValue(graph);
    t->Get<platform::Slider>("Canvas/OptionsPanel/SliderResolut").SetValue(resolut);
    ASSERT_TRUE(t->Press("Canvas/OptionsPanel/Apply"));
  }
  // Declared before the world so that it is destroyed after it: the folder must outlive the world
  // that stores into it.
  GameFolder game;
  std::unique_ptr<platform::TestWorld> t;
};

TEST_F(MenuOptions, ConfirmStoresAndAppliesTheSliders) {
  Confirm(0.25f, 2, 2);
  platform::Prefs& p = t->world.prefs();
  EXPECT_EQ(p.GetFloat("SliderSound"), 0.25f);
  EXPECT_EQ(p.GetFloat("SliderGraph"), 2.f);
  EXPECT_EQ(p.GetFloat("SliderResolut"), 2.f);
  EXPECT_EQ(t->world.audio().listenerVolume, 0.25f);
  // Slider 2 plus one is level 3, and resolution entry 2 is 1600 by 900.
  EXPECT_EQ(t->world.app().QualityLevel(), 3);
  EXPECT_EQ(t->world.app().RequestedResolution().width, 1600);
  EXPECT_EQ(t->world.app().RequestedResolution().height, 900);
  EXPECT_TRUE(t->world.app().RequestedResolution().fullScreen);
  EXPECT_TRUE(t->Get("Canvas/MainPanel").ActiveSelf());
  EXPECT_FALSE(t->Get("Canvas/OptionsPanel").ActiveSelf());
}

TEST_F(MenuOptions, AValueOutsideTheTableLeavesTheResolutionAsItWas) {
  // Starts from 1920 by 1080, so a rejected value that fell back to the first entry would show as
  // 800.
  Confirm(1, 0, 3);
  ASSERT_EQ(t->world.app().RequestedResolution().width, 1920);
  // The resolution slider takes any value once it is no longer snapped.
  t->Get<platform::Slider>("Canvas/OptionsPanel/SliderResolut").maxValue = 4;
  t->Get<platform::Slider>("Canvas/OptionsPanel/SliderResolut").wholeNumbers = false;
  for (float v : {4.f, 1.5f}) {
    Confirm(1, 0, v);
    // The raw slider value is stored even though no resolution matches it.
    EXPECT_EQ(t->world.prefs().GetFloat("SliderResolut"), v);
    EXPECT_EQ(t->world.app().RequestedResolution().width, 1920) << v;
    EXPECT_EQ(t->world.app().RequestedResolution().height, 1080) << v;
  }
}

TEST_F(MenuOptions, StoredOptionsComeBackAtTheNextStart) {
  Confirm(0.5f, 1, 1);
  // The store is written at the end of a frame, so one must pass before the world goes away.
  t->Frames(1);
  t.reset();
  auto again = game.Start("Menu");
  again->Frames(1);
  EXPECT_EQ(again->Get<platform::Slider>("Canvas/OptionsPanel/SliderSound").Value(), 0.5f);
  EXPECT_EQ(again->Get<platform::Slider>("Canvas/OptionsPanel/SliderResolut").Value(), 1.f);
  EXPECT_EQ(again->world.audio().listenerVolume, 0.5f);
  EXPECT_EQ(again->world.app().QualityLevel(), 2);
  EXPECT_EQ(again->world.app().RequestedResolution().width, 1280);
}

}  // namespace
}  // namespace flowtest
