// The flashlight: switching needs a battery, the bar drains in the physics
// step while the light is on, and an empty bar puts the light out once.
#include <map>

#include <gtest/gtest.h>

#include "platform/services/audio.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"
#include "player/flash_light.h"
#include "player_rig.h"

namespace playertest {
namespace {

// Counts the sounds each source starts.
class CountingAudio : public platform::AudioBackend {
 public:
  // Keyed by the source's address, so a test can count one source's sounds apart from everything
  // else in the scene.
  std::map<const platform::AudioSource*, int> starts;
  unsigned long long Start(const std::string&, const platform::AudioSource& s, bool, float) override {
    ++starts[&s];
    // Counting up before returning makes the first voice 1, and no two starts share a number.
    return ++voices_;
  }
  void Stop(unsigned long long) override {}
  void Update(const std::vector<const platform::AudioSource*>&, float) override {}

 private:
  unsigned long long voices_ = 0;
};

class FlashLightTest : public PlayerTest {
 protected:
  void SetUp() override {
    // Set before the scene loads, so that sounds started during loading also reach the counter.
    t.world.audio().SetBackend(&audio);
    Load();
    t.Frames(1);
  }
  // The audio member is destroyed before the base class's members, so the world must let go of it
  // here.
  void TearDown() override { t.world.audio().SetBackend(nullptr); }
  game::FlashLight& flash() { return t.Get<game::FlashLight>("Flashlight"); }
  platform::Slider& bar() { return t.Get<platform::Slider>("Canvas/BatteryBar"); }
  bool LightOn() { return t.Get<platform::Light>("Player/Camera/Torch").Enabled(); }
  // Indexing the map creates a zero entry for a source that has not played, so no lookup check is
  // needed.
  int Clicks() { return audio.starts[&t.Get<platform::AudioSource>("Flashlight")]; }

  CountingAudio audio;
};

TEST_F(FlashLightTest, SwitchingOnWithoutABatteryClicksAndAsksForOne) {
  flash().FlashOnBtn();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(t.Get("Canvas/NeedBattery").ActiveSelf());
  EXPECT_FALSE(LightOn());
}

TEST_F(FlashLightTest, WithABatteryTheLightGoesOnAndTheHintAway) {
  // Shown by hand first, since otherwise its absence below would prove nothing.
  t.Get("Canvas/NeedBattery").SetActive(true);
  player().hasBattery = true;
  flash().FlashOnBtn();
  EXPECT_TRUE(LightOn());
  EXPECT_FALSE(t.Get("Canvas/NeedBattery").ActiveSelf());
  flash().FlashOffBtn();
  EXPECT_FALSE(LightOn());
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(FlashLightTest, TheBarDrainsAHundredthOfAUnitPerSecondOnlyWhileOn) {
  player().hasBattery = true;
  // A whole second with a battery but the light off must leave the bar at its starting 0.5.
  t.Step(1);
  EXPECT_FLOAT_EQ(bar().Value(), 0.5f);
  flash().FlashOnBtn();
  t.Step(2);  // 100 physics steps of 0.02 s
  // 0.01 a second over 2 s takes off 0.02, and 0.5 - 0.02 = 0.48.
  EXPECT_NEAR(bar().Value(), 0.48f, 1e-4);
}

TEST_F(FlashLightTest, RunningEmptyPutsTheLightOutWithASingleClick) {
  bar().SetValue(0.0005f);  // five physics steps of light
  player().hasBattery = true;
  flash().FlashOnBtn();
  t.Step(0.2);
  EXPECT_FALSE(LightOn());
  EXPECT_FALSE(player().hasBattery);
  // The bar stops at exactly zero, though the 0.2 s stepped would have drained more than it held.
  EXPECT_FLOAT_EQ(bar().Value(), 0);
  EXPECT_EQ(Clicks(), 2);  // on, then the one going out
  // Further physics steps with an empty bar must not put the light out again, or the click count
  // would grow.
  t.Step(2);
  EXPECT_EQ(Clicks(), 2);
  flash().FlashOnBtn();  // no battery now
  EXPECT_FALSE(LightOn());
  EXPECT_TRUE(t.Get("Canvas/NeedBattery").ActiveSelf());
}

TEST_F(FlashLightTest, ABatteryPickedUpWhileTheLightIsOnFillsTheBarAndKeepsItOn) {
  player().hasBattery = true;
  flash().FlashOnBtn();
  // Drains the bar a little first, so that a value of 1 can only come from the pick-up.
  t.Step(1);
  Call("OnPickUpBattery");
  EXPECT_FLOAT_EQ(bar().Value(), 1);
  EXPECT_TRUE(LightOn());
}

}  // namespace
}  // namespace playertest
