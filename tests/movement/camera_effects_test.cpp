// The engine-side camera effects the body uses: curve, head bob, jump bob,
// field-of-view kick, mouse-look cursor lock, and their scene-file settings.
#include <cmath>

#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/services/camera_effects/curve_head_bob.h"
#include "platform/services/camera_effects/fov_kick.h"
#include "platform/services/camera_effects/lerp_jump_bob.h"
#include "platform/services/camera_effects/mouse_look.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using namespace platform;

// Lets the codecs run without a loaded world: one that asks for an object gets null and an error
// text, while type lookups go to the game's own registry.
struct NoRefs : RefResolver {
  Entity* ResolveObject(const Value&, std::string& error) const override {
    error = "no references here";
    return nullptr;
  }
  const TypeRegistry& Types() const override { return game::GameTypes(); }
};

// Takes well-formed literals only: the parse result is dereferenced unchecked and no error text is
// kept.
Value Json(const std::string& text) { return *ParseJson(text, nullptr); }

// Resumes a routine the way the world does, `dt` of game time per frame,
// until it ends; returns how many frames it took.
template <class OnFrame> int RunFrames(Routine& r, Time& time, float dt, OnFrame each, int limit = 1000) {
  time.deltaTime = dt;
  int frames = 0;
  // This first resume is not counted, so a routine that ends at once gives 0 frames.
  r.Resume();
  // The limit keeps a routine that never ends from hanging the test; the caller's frame count then
  // fails on 1000.
  while (!r.Done() && frames < limit) {
    each();
    r.Resume();
    ++frames;
  }
  return frames;
}

TEST(CurveTest, PassesThroughItsKeysAndHoldsItsEnds) {
  const Curve c{{{0, 0}, {0.5f, 1}, {1, 0}}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(7), 0);
  // A straight line from (0, 0) to (0.5, 1) would give exactly 0.5 here.
  EXPECT_GT(c.Evaluate(0.25f), 0.5f);  // rounded, not a straight line to the top
  EXPECT_LT(c.Evaluate(0.25f), 1);
  // A curve without keys gives 0.
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 0);
  EXPECT_FLOAT_EQ(c.Duration(), 1);
}

TEST(CurveTest, SceneFilesWriteKeysInRisingTime) {
  NoRefs r;
  Curve c;
  std::string err;
  ASSERT_TRUE(Codec<Curve>::Read(Json("[[0, 1], [2, 3]]"), r, c, err)) << err;
  EXPECT_EQ(c.keys.size(), 2u);
  // The second key repeats time 0, so time does not rise; the error counts keys from zero and
  // names key 1.
  EXPECT_FALSE(Codec<Curve>::Read(Json("[[0, 1], [0, 3]]"), r, c, err));
  EXPECT_NE(err.find("key 1"), std::string::npos) << err;
  EXPECT_FALSE(Codec<Curve>::Read(Json("[[0, 1, 2]]"), r, c, err));
  // The last bad input holds a single key, so a size of 2 shows that it did not replace the curve
  // from the first read.
  EXPECT_EQ(c.keys.size(), 2u) << "a bad curve leaves the old one";
}

TEST(SettingsCodecTest, KeepsDefaultsOfSettingsLeftOutAndNamesAnUnknownOne) {
  NoRefs r;
  LerpJumpBob bob;
  std::string err;
  ASSERT_TRUE(Codec<LerpJumpBob>::Read(Json(R"({"bobAmount": 0.3})"), r, bob, err)) << err;
  EXPECT_FLOAT_EQ(bob.bobAmount, 0.3f);
  // Compared with a fresh object rather than a number, so the test still holds if the default
  // changes.
  EXPECT_FLOAT_EQ(bob.bobDuration, LerpJumpBob().bobDuration);

  EXPECT_FALSE(Codec<LerpJumpBob>::Read(Json(R"({"bobAmout": 1})"), r, bob, err));
  EXPECT_EQ(err, "unknown setting 'bobAmout' (known: bobDuration, bobAmount)");
  CurveHeadBob headBob;
  EXPECT_FALSE(Codec<CurveHeadBob>::Read(Json(R"({"bobCurve": 3})"), r, headBob, err));
  // rfind from position 0 is a starts-with test: an error inside a nested setting is prefixed with
  // that setting's name.
  EXPECT_EQ(err.rfind("bobCurve: ", 0), 0u) << err;

  const Value written = Codec<MouseLook>::Write(MouseLook{});
  EXPECT_EQ(written, Json(R"({"lockCursor": false})"));
}

TEST(JumpBobTest, DipsToItsDepthAndComesBack) {
  LerpJumpBob bob;
  bob.bobAmount = 0.2f;
  bob.bobDuration = 0.1f;
  Time time;
  Routine r = bob.DoBobCycle(time);
  float deepest = 0;
  const int frames = RunFrames(r, time, 0.01f, [&] { deepest = std::max(deepest, bob.Offset()); });
  // A dip of 0.2 over ten frames is 0.02 a frame, so the tolerance accepts a deepest sample one
  // frame short of the bottom.
  EXPECT_NEAR(deepest, 0.2f, 0.021f);
  EXPECT_NEAR(frames, 20, 2);  // ten frames down, ten up, give or take rounding
  EXPECT_EQ(bob.Offset(), 0);
}

TEST(JumpBobTest, ANewDipEndsTheOneStillRunning) {
  LerpJumpBob bob;
  Time time;
  time.deltaTime = 0.02f;
  Routine first = bob.DoBobCycle(time);
  first.Resume();
  first.Resume();
  // Both routines come from one bob with a single Offset, so two running together would fight over
  // it. The old one ends at its next resume, once the new one has started.
  Routine second = bob.DoBobCycle(time);
  second.Resume();
  first.Resume();
  EXPECT_TRUE(first.Done());
  EXPECT_FALSE(second.Done());
}

TEST(JumpBobTest, ZeroDurationEndsAtOnceWithoutOffset) {
  LerpJumpBob bob;
  // There is no time to spread the dip over, so the first resume has to finish the routine and
  // leave the offset at exactly zero.
  bob.bobDuration = 0;
  Time time;
  Routine r = bob.DoBobCycle(time);
  r.Resume();
  EXPECT_TRUE(r.Done());
  EXPECT_EQ(bob.Offset(), 0);
}

// Gives the effects a real transform and camera. The local position (0, 0.8, 0.1) is the rest
// point the bob tests expect, and 60 is the view the kick starts from and returns to.
class CameraObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Body", "children": [
      {"name": "Cam", "position": [0, 0.8, 0.1], "components": [{"type": "Camera", "fieldOfView": 60}]}]}]})"))
        << t.FaultText();
  }
  Transform& cam() { return t.Get("Body/Cam").transform(); }
  TestWorld t;
};

TEST_F(CameraObjectTest, HeadBobSwaysAroundThePositionAtSetup) {
  CurveHeadBob bob;
  bob.horizontalBobRange = 0.1f;
  bob.verticalBobRange = 0.2f;
  bob.verticalToHorizontalRatio = 2;
  // With an interval of 2, a call of 1 x 1 moves the sideways cycle by 0.5, and the ratio of 2
  // moves the vertical one by 1.
  bob.Setup(cam(), 2.0f);  // one step every 2 units walked
  EXPECT_EQ(bob.DoHeadBob(1, 1), vec3(0, 0.8f, 0.1f));  // the cycle's start; then half a step on
  // Half a step: the sway is at its side, the up-and-down (twice as fast)
  // already back at the middle.
  const vec3 p = bob.DoHeadBob(1, 1);
  // Each axis adds its curve value times its range to the rest point: sideways 1 x 0.1 gives 0.1,
  // vertically 0 x 0.2 leaves 0.8.
  EXPECT_NEAR(p.x, 0.1f, 1e-5f);
  EXPECT_NEAR(p.y, 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, 0.1f) << "keeps the camera's depth";
}

TEST_F(CameraObjectTest, HeadBobWithoutAStepIntervalHoldsStill) {
  CurveHeadBob bob;
  // Dividing by this interval would give an infinite or NaN cycle position, which would then
  // stick; the repeated calls check that nothing builds up.
  bob.Setup(cam(), 0);
  for (int i = 0; i < 5; ++i) {
    const vec3 p = bob.DoHeadBob(4, 0.02f);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, vec3(0, 0.8f, 0.1f));
  }
}

TEST_F(CameraObjectTest, FovKickWidensTheViewAndReturns) {
  auto& camera = *t.Get("Body/Cam").GetComponent<Camera>();
  FovKick kick;
  kick.fovIncrease = 5;
  kick.timeToIncrease = 0.5f;
  kick.timeToDecrease = 0.25f;
  kick.Setup(camera);
  Time time;
  Routine up = kick.KickUp(time);
  // 0.5 s in steps of 0.05 is 10 frames, and the way back, 0.25 s, is 5; one frame either way
  // allows for rounding.
  EXPECT_NEAR(RunFrames(up, time, 0.05f, [] {}), 10, 1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 65);
  Routine down = kick.KickDown(time);
  EXPECT_NEAR(RunFrames(down, time, 0.05f, [] {}), 5, 1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60);
}

TEST_F(CameraObjectTest, MouseLookLocksTheCursorUntilEscape) {
  MouseLook look;
  Input& in = t.input();
  look.Init(t.Get("Body").transform(), cam());
  look.UpdateCursorLock(in);
  EXPECT_TRUE(in.cursorVisible) << "without lockCursor the cursor is left alone";

  look.lockCursor = true;
  look.UpdateCursorLock(in);
  EXPECT_TRUE(in.cursorLocked);
  EXPECT_FALSE(in.cursorVisible);
  in.SetKey("Escape", true);
  look.UpdateCursorLock(in);
  in.SetKey("Escape", false);
  look.UpdateCursorLock(in);
  // The cursor stays free after Escape is let go, until mouse button 0 takes the lock back.
  EXPECT_FALSE(in.cursorLocked);
  EXPECT_TRUE(in.cursorVisible);
  in.SetMouseButton(0, true);
  look.UpdateCursorLock(in);
  EXPECT_TRUE(in.cursorLocked);
}

}  // namespace
}  // namespace movementtest
