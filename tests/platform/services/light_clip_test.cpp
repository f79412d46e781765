// Clip keys on a light's intensity and a mesh's glow: how a failing bulb
// flickers. The curve is sampled between its keys, holds its ends outside
// them, wraps when the clip loops, and leaves a light alone when the clip
// has no intensity keys.
#include <gtest/gtest.h>

#include "platform/services/animation.h"
#include "platform/services/render.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Keys from t 0.2 on: before the first key the curve holds its first value.
const char* kBulbScene = R"({
  "animation": {"clips": {
    "Flicker": {"length": 1.2, "loop": true,
                "keys": [{"t": 0.2, "intensity": 1}, {"t": 0.6, "intensity": 0.2}, {"t": 0.8, "intensity": 0.2},
                         {"t": 1.0, "intensity": 1}]},
    "Sway": {"length": 1, "keys": [{"t": 0, "position": [0, 0, 0]}, {"t": 1, "position": [0, 1, 0]}]},
    "Dim": {"length": 0.5, "keys": [{"t": 0, "intensity": 2, "position": [0, 2, 0]}, {"t": 0.5, "intensity": 0}]},
    "Fade": {"length": 0.5, "keys": [{"t": 0, "intensity": 1, "emission": 1}, {"t": 0.5, "intensity": 0.5, "emission": 0}]}}},
  "objects": [
    {"name": "Bulb", "components": [{"type": "Light", "intensity": 5}, {"type": "ClipPlayer", "clip": "Flicker"}]},
    {"name": "Lantern", "components": [{"type": "Light", "intensity": 0.7},
                                       {"type": "ClipPlayer", "clip": "Sway", "clips": ["Dim"]}]},
    {"name": "Post", "components": [{"type": "ClipPlayer", "clip": "Dim"}]},
    {"name": "Globe", "components": [{"type": "Light"}, {"type": "MeshRenderer", "mesh": "sphere", "emission": 0.3},
                                     {"type": "ClipPlayer", "clip": "Fade"}]}]})";

// Frames of 1/60 s from the start of the clip to where the light is read,
// and the value the curve must give there.
struct Sample {
  int frame;
  float intensity;
};

TEST(LightClip, IntensityFollowsTheCurveAndWrapsWhenLooping) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kBulbScene)) << t.FaultText();
  auto& bulb = t.Get<Light>("Bulb");
  ASSERT_TRUE(t.Get<ClipPlayer>("Bulb").Play());
  const Sample samples[] = {
      {6, 1.0f},   // 0.1 s, before the first key: its value, not the authored 5
      {24, 0.6f},  // 0.4 s, halfway down the first slope
      {42, 0.2f},  // 0.7 s, the flat dip between two equal keys
      {54, 0.6f},  // 0.9 s, halfway back up
      {66, 1.0f},  // 1.1 s, after the last key: its value
      {96, 0.6f},  // 1.6 s, the second round of the loop, 0.4 s in
  };
  int now = 0;
  for (const auto& s : samples) {
    t.Frames(s.frame - now);
    now = s.frame;
    EXPECT_NEAR(bulb.intensity, s.intensity, 1e-3f) << "at frame " << s.frame;
  }
  EXPECT_TRUE(t.Get<ClipPlayer>("Bulb").IsPlaying()) << "a looping flicker never ends";
}

TEST(LightClip, OnlyClipsWithIntensityKeysTouchTheLight) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kBulbScene)) << t.FaultText();
  auto& lantern = t.Get<Light>("Lantern");
  auto& player = t.Get<ClipPlayer>("Lantern");
  ASSERT_TRUE(player.Play());  // position keys only
  t.Step(0.5);
  EXPECT_FLOAT_EQ(lantern.intensity, 0.7f);
  EXPECT_GT(t.Get("Lantern").transform().LocalPosition().y, 0.3f);

  // A clip that ends holds its last key, and the keys of other properties
  // still move the object.
  ASSERT_TRUE(player.Play("Dim"));
  t.Step(0.1);
  EXPECT_NEAR(t.Get("Lantern").transform().LocalPosition().y, 2, 1e-4);
  t.Step(1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FLOAT_EQ(lantern.intensity, 0);

  // An object without a light plays the same clip unharmed.
  ASSERT_TRUE(t.Get<ClipPlayer>("Post").Play());
  t.Step(0.6);
  EXPECT_NEAR(t.Get("Post").transform().LocalPosition().y, 2, 1e-4);
}

TEST(LightClip, TheGlowOfTheBulbFadesWithItsLight) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kBulbScene)) << t.FaultText();
  ASSERT_TRUE(t.Get<ClipPlayer>("Globe").Play());
  t.Frames(15);  // a quarter of a second: halfway
  EXPECT_NEAR(t.Get<MeshRenderer>("Globe").emission, 0.5f, 1e-3f);
  EXPECT_NEAR(t.Get<Light>("Globe").intensity, 0.75f, 1e-3f);
  t.Frames(30);
  EXPECT_FLOAT_EQ(t.Get<MeshRenderer>("Globe").emission, 0);
}

TEST(LightClip, KeysOutsideTheirRangeAreContentFaults) {
  TestWorld t;
  EXPECT_FALSE(t.Load(R"({"animation": {"clips": {"Bad": {"length": 1, "keys": [{"t": 0, "intensity": "bright"}]}}},
                          "objects": []})"));
  EXPECT_NE(t.FaultText().find("animation.clips.Bad.keys.intensity"), std::string::npos) << t.FaultText();
  // Below no light, and a glow past full, are faults too.
  for (const char* key : {R"("intensity": -1)", R"("emission": 1.5)"}) {
    TestWorld other;
    EXPECT_FALSE(other.Load(std::string(R"({"animation": {"clips": {"Bad": {"length": 1, "keys": [{"t": 0, )") + key +
                            "}]}}}, \"objects\": []}"))
        << key;
  }
}

}  // namespace
