// Turning the player by swiping (SwipeRotationPlayer) and by the fixed look
// area (FixedTouchField).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movement/fixed_touch_field.h"
#include "movement/swipe_rotation_player.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::Touch;
using platform::TouchPhase;
using platform::vec2;
using platform::vec3;

constexpr float kDt = platform::TestWorld::kFrame;
// Has to match the rotateSpeed of 100 written into the scenes, since expected angles are computed
// from it; one pixel turns 100/60, about 1.67 degrees. FixedFieldTest's scene uses 10 instead.
constexpr float kSpeed = 100;  // the swipe's rotateSpeed
// The look panel is the screen's right half (640..1280 of 1280).
constexpr vec2 kPanel{900, 360};
constexpr vec2 kLeftHalf{200, 360};

std::string SwipeRoom(vec3 rotation, int invertPitch) {
  return R"({"objects": [
    {"name": "Player", "tag": "Player", "rotation": [)" +
         std::to_string(rotation.x) + ", " + std::to_string(rotation.y) + ", " + std::to_string(rotation.z) + R"(]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "TouchPanel", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
        {"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 100, "invertPitch": )" +
         std::to_string(invertPitch) + "}]}]}]}";
}

class SwipeTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from Load alone, not from the calling test. The frame lets the scene
  // run once before a test touches it.
  void Load(vec3 rotation = vec3(0), int invertPitch = 1) {
    ASSERT_TRUE(t.Load(SwipeRoom(rotation, invertPitch))) << t.FaultText();
    t.Frames(1);
  }
  // Finger `id` lands at `at`, then moves by `delta` each frame for `frames` frames (it stays down).
  void Drag(vec2 at, vec2 delta, int frames, int index = 0) {
    // Starts from the touches already there so that a second finger can join the first. index is
    // both the slot in the list and the finger's id, and frames = 0 only lands the finger.
    std::vector<Touch> touches = t.input().Touches();
    touches.resize(std::max<size_t>(touches.size(), index + 1));
    touches[index] = Touch{index, TouchPhase::Began, at, {}};
    t.input().SetTouches(touches);
    t.Frames(1);
    Move(delta, frames, index);
  }
  void Move(vec2 delta, int frames, int index = 0) {
    for (int i = 0; i < frames; ++i) {
      std::vector<Touch> touches = t.input().Touches();
      touches[index].phase = TouchPhase::Moved;
      // Adds to the position read back from the input, so the finger travels: seven moves of 100
      // from x 200 end at 900.
      touches[index].position += delta;
      touches[index].deltaPosition = delta;
      t.input().SetTouches(touches);
      t.Frames(1);
    }
  }
  void Lift(int index = 0) {
    std::vector<Touch> touches = t.input().Touches();
    touches[index].phase = TouchPhase::Ended;
    t.input().SetTouches(touches);
    t.Frames(1);
  }
  // Looked up on each call because a test may Load again and replace the scene.
  game::SwipeRotationPlayer& swipe() { return t.Get<game::SwipeRotationPlayer>("Canvas/TouchPanel"); }
  vec3 Angles() { return t.Get("Player").transform().EulerAngles(); }
  platform::TestWorld t;
};

TEST_F(SwipeTest, DraggingUpAndRightLooksUpAndTurnsRight) {
  Load();
  Drag(kPanel, {3, 2}, 1);
  EXPECT_FLOAT_EQ(swipe().yaw, kDt * 3 * kSpeed);
  EXPECT_FLOAT_EQ(swipe().pitch, -kDt * 2 * kSpeed);
  EXPECT_NEAR(Angles().y, kDt * 3 * kSpeed, 1e-3f);
  // The transform reports angles from 0 to 360, so a pitch of -3.33 shows as 356.67.
  EXPECT_NEAR(Angles().x, 360 - kDt * 2 * kSpeed, 1e-3f);
}

struct ClampCase {
  const char* name;
  float dy;
  float limit;
};

TEST_F(SwipeTest, PitchStopsAtEightyAndAnswersTheWayBackAtOnce) {
  const ClampCase cases[] = {{"up", 20, -80}, {"down", -20, 80}};  // 33 degrees a frame
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    Drag(kPanel, {0, c.dy}, 5);
    EXPECT_EQ(swipe().pitch, c.limit);
    // One pixel back must show at once: -80 becomes -78.33. Five frames add up to about 167
    // degrees, so if the pitch ran on past the limit unseen, this move would be lost in the
    // overshoot.
    Move({0, -c.dy / 20}, 1);
    EXPECT_NEAR(swipe().pitch, c.limit + (c.dy / 20) * kDt * kSpeed, 1e-4f);
  }
}

TEST_F(SwipeTest, YawRunsOnPastAFullTurn) {
  Load();
  Drag({650, 360}, {20, 0}, 30);  // across the whole panel, 33 degrees a frame
  EXPECT_NEAR(swipe().yaw, 1000, 0.1f);
  // 1000 degrees less two full turns is 280; yaw itself keeps the whole sum.
  EXPECT_NEAR(Angles().y, 280, 0.1f);
}

TEST_F(SwipeTest, InvertedPitchInvertsBothTurns) {
  Load(vec3(0), -1);
  Drag(kPanel, {3, 2}, 1);
  // A value of -1 flips yaw along with pitch: the drag that gave 5 and -3.33 degrees now gives -5
  // and 3.33.
  EXPECT_FLOAT_EQ(swipe().yaw, -kDt * 3 * kSpeed);
  EXPECT_FLOAT_EQ(swipe().pitch, kDt * 2 * kSpeed);
}

TEST_F(SwipeTest, AFingerThatLandedOutsideThePanelTurnsNothing) {
  Load({0, 30, 0});
  Drag(kLeftHalf, {100, 0}, 7);  // slides into the panel
  // Shows that the finger really crossed the edge at 640, so the unchanged yaw of 30 is not down
  // to a drag that stayed outside.
  EXPECT_GT(t.input().GetTouch(0).position.x, 640);
  // touch2Watch reads 64 while no finger is followed, and the finger's index otherwise.
  EXPECT_EQ(swipe().touch2Watch, 64);
  EXPECT_NEAR(Angles().y, 30, 1e-3f);
}

TEST_F(SwipeTest, ALaterFingerOnThePanelTakesOverAndLiftingItEndsTheFollow) {
  Load();
  Drag(kPanel, {1, 0}, 1, 0);
  EXPECT_EQ(swipe().touch2Watch, 0);
  Drag(kPanel + vec2(50, 0), {0, 0}, 0, 1);
  EXPECT_EQ(swipe().touch2Watch, 1);
  // The first finger's moves now read the second finger's (still) movement.
  const float yaw = swipe().yaw;
  Move({5, 0}, 3, 0);
  EXPECT_EQ(swipe().yaw, yaw);
  // The first finger is still down, yet the follow ends and does not fall back to it.
  Lift(1);
  EXPECT_EQ(swipe().touch2Watch, 64);
}

TEST_F(SwipeTest, AViewTiltedUpAtTheStartCarriesOnFromThere) {
  Load({350, 0, 0});  // reported as 350: ten degrees up
  // 350 has to be taken as -10, because as it stands it lies beyond the limits of -80 and 80.
  EXPECT_NEAR(swipe().pitch, -10, 1e-3f);
  Drag(kPanel, {0, 0}, 1);
  Move({0, -1}, 1);
  EXPECT_NEAR(swipe().pitch, -10 + kDt * kSpeed, 1e-3f);
}

// While the game is paused (time scale 0) no look area turns the view.
TEST(LookWhilePaused, NoLookAreaTurnsAtTimeScaleZero) {
  struct Case {
    const char* name;
    const char* look;  // the look area's components
    // Runs twice on the same world, first paused and then running, so it has to set its gesture up
    // from the start each time.
    std::function<void(platform::TestWorld&)> drag;
  };
  const char* swipeArea = R"({"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 100})";
  const Case cases[] = {
      {"a finger on the swipe area", swipeArea,
       [](platform::TestWorld& t) {
         t.input().SetTouches({Touch{0, TouchPhase::Began, kPanel, {}}});
         t.Frames(1);
         t.input().SetTouches({Touch{0, TouchPhase::Moved, kPanel + vec2(30, 10), {30, 10}}});
         t.Frames(1);
       }},
      {"the locked mouse or the right stick on the swipe area", swipeArea,
       [](platform::TestWorld& t) { t.Get<game::SwipeRotationPlayer>("Canvas/Look").TurnBy({30, 10}); }},
      {"the mouse on the fixed area", R"({"type": "FixedTouchField", "rotateSpeed": 100})",
       [](platform::TestWorld& t) {
         t.input().SetMousePosition(kPanel);
         // Pointer -1 is the mouse. The ASSERT leaves only this lambda, so the checks after the
         // drag still run.
         ASSERT_TRUE(t.world.ui().PointerDown(-1, kPanel));
         t.input().SetMousePosition(kPanel + vec2(30, 10));
         t.Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TestWorld t;
    ASSERT_TRUE(t.Load(std::string(R"({"objects": [{"name": "Player", "tag": "Player"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Look", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}, )") +
                       c.look + "]}]}]}"))
        << t.FaultText();
    // One frame at normal speed first, so the look area has run before time stops.
    t.Frames(1);
    t.world.time.timeScale = 0;
    c.drag(t);
    EXPECT_NEAR(t.Get("Player").transform().EulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(t.Get("Player").transform().EulerAngles().x, 0, 1e-3f);
    t.world.time.timeScale = 1;
    c.drag(t);
    // The second run proves that the gesture does reach the area; without it, a drag that missed
    // would pass the paused checks too.
    EXPECT_GT(t.Get("Player").transform().EulerAngles().y, 1) << "and turns again once it runs";
  }
}

// The same swipe (120 px right, 24 px up, over half a second) turns the view
// the same at any frame rate, and at 60 fps as far as rotateSpeed always gave.
TEST(LookAtAnyFrameRate, ASwipeAndAMouseDragTurnAlikeAtEveryFrameRate) {
  const vec2 swipe{120, 24};
  // 200 degrees of yaw and -40 of pitch, well inside the limit of 80. Neither depends on the frame
  // rate: scaling pixels by the real frame time would give about 429 at 28 fps.
  const float expectedYaw = kDt * swipe.x * kSpeed, expectedPitch = -kDt * swipe.y * kSpeed;
  for (const float fps : {28.f, 60.f, 136.f}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    // Half a second of frames: 14, 30 and 68, with steps of about 8.6, 4 and 1.8 pixels across.
    const int frames = static_cast<int>(fps / 2);
    const vec2 step = swipe / float(frames);
    {
      platform::TestWorld t;
      ASSERT_TRUE(t.Load(SwipeRoom(vec3(0), 1))) << t.FaultText();
      t.world.Frame(1 / fps);
      t.input().SetTouches({Touch{0, TouchPhase::Began, kPanel, {}}});
      t.world.Frame(1 / fps);
      for (int i = 1; i <= frames; ++i) {
        t.input().SetTouches({Touch{0, TouchPhase::Moved, kPanel + step * float(i), step}});
        t.world.Frame(1 / fps);
      }
      auto& look = t.Get<game::SwipeRotationPlayer>("Canvas/TouchPanel");
      EXPECT_NEAR(look.yaw, expectedYaw, 1e-2f);
      EXPECT_NEAR(look.pitch, expectedPitch, 1e-2f);
    }
    {
      platform::TestWorld t;
      ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Player", "tag": "Player"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Look", "components": [
          {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
          {"type": "FixedTouchField", "rotateSpeed": 100}]}]}]})")) << t.FaultText();
      t.world.Frame(1 / fps);
      t.input().SetMousePosition(kPanel);
      ASSERT_TRUE(t.world.ui().PointerDown(-1, kPanel));
      // No frame runs between the press and the first move, so that move has to be measured from
      // the press point; losing it at 28 fps would cost about 14 of the 200 degrees.
      for (int i = 1; i <= frames; ++i) {
        t.input().SetMousePosition(kPanel + step * float(i));
        t.world.Frame(1 / fps);
      }
      auto& look = t.Get<game::FixedTouchField>("Canvas/Look");
      EXPECT_NEAR(look.yaw, expectedYaw, 1e-2f);
      EXPECT_NEAR(look.pitch, expectedPitch, 1e-2f);
    }
  }
}

// ---- FixedTouchField

class FixedFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Player", "tag": "Player", "rotation": [0, 90, 0]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Look", "components": [
          {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
          {"type": "FixedTouchField", "rotateSpeed": 10}]}]}]})"))
        << t.FaultText();
    t.Frames(1);
  }
  game::FixedTouchField& field() { return t.Get<game::FixedTouchField>("Canvas/Look"); }
  vec3 Angles() { return t.Get("Player").transform().EulerAngles(); }
  platform::TestWorld t;
};

TEST_F(FixedFieldTest, FindsThePlayerByTag) {
  // The scene gives the component no player, so both the entity and its transform have to be found
  // through the tag.
  EXPECT_EQ(field().play.get(), &t.Get("Player"));
  EXPECT_EQ(field().player.get(), &t.Get("Player").transform());
}

TEST_F(FixedFieldTest, ATouchPointerIsMeasuredButTurnsNothing) {
  t.input().SetTouches({Touch{0, TouchPhase::Began, kPanel, {}}});
  // The touch goes in twice, as input and as a pointer event with the same id 0.
  ASSERT_TRUE(t.world.ui().PointerDown(0, kPanel));
  t.Frames(1);
  t.input().SetTouches({Touch{0, TouchPhase::Moved, kPanel + vec2(5, 3), {5, 3}}});
  t.Frames(1);
  EXPECT_TRUE(field().Pressed);
  EXPECT_EQ(field().TouchDist, vec2(5, 3));
  EXPECT_NEAR(Angles().y, 90, 1e-3f);

  t.world.ui().PointerUp(0, kPanel + vec2(5, 3));
  t.Frames(1);
  EXPECT_EQ(field().TouchDist, vec2(0));
}

TEST_F(FixedFieldTest, TheMouseTurnsThePlayerFromItsOwnZeroAngles) {
  t.input().SetMousePosition(kPanel);
  ASSERT_TRUE(t.world.ui().PointerDown(-1, kPanel));
  t.input().SetMousePosition(kPanel + vec2(6, 0));
  t.Frames(1);
  EXPECT_EQ(field().TouchDist, vec2(6, 0));
  // From yaw 0, not from the 90 the player stood at.
  EXPECT_NEAR(Angles().y, kDt * 6 * 10, 1e-3f);
  EXPECT_NEAR(Angles().x, 0, 1e-3f);
}

}  // namespace
}  // namespace movementtest
