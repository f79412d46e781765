// Turning the view by dragging the mouse over the look area, through the
// window's input path (SDL events -> InputFeeder -> touches -> the swipe
// look): a drag turns in proportion to its length, however its press, moves
// and release fall into frames.
#include <gtest/gtest.h>

#include "desktop/input_feeder.h"
#include "movement/look_turn.h"
#include "movement/swipe_rotation_player.h"
#include "platform/services/input.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::vec2;
using platform::vec3;

// The game's look panel turns 12 degrees per pixel per reference step.
constexpr float kSpeed = 12;
constexpr float kDegreesPerPixel = kSpeed * game::kLookReferenceStep;

const char* kRoom = R"({"objects": [
  {"name": "Player", "tag": "Player"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Look", "components": [
      {"type": "UiRect", "anchorMin": [0.35, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
      {"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 12}]}]}]})";

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

class DragLook : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
    feeder.SetScreen(ScreenMetrics{});
  }
  void Frame() {
    feeder.BeforeFrame();
    t.Frames(1);
  }
  // Presses at `from`, moves to `to` in `steps` equal motion events, and
  // lets go, with a frame after every `perFrame` events (the press and the
  // release count as events). Then a few idle frames.
  void Drag(vec2 from, vec2 to, int steps, int perFrame) {
    int pending = 0;
    auto event = [&](const SDL_Event& e) {
      feeder.Handle(e);
      if (++pending == perFrame) {
        Frame();
        pending = 0;
      }
    };
    event(Mouse(SDL_MOUSEBUTTONDOWN, int(from.x), int(from.y)));
    for (int i = 1; i <= steps; ++i) {
      const vec2 p = from + (to - from) * (float(i) / float(steps));
      event(Mouse(SDL_MOUSEMOTION, int(p.x), int(p.y)));
    }
    event(Mouse(SDL_MOUSEBUTTONUP, int(to.x), int(to.y)));
    for (int i = 0; i < 3; ++i) Frame();
  }
  game::SwipeRotationPlayer& look() { return t.Get<game::SwipeRotationPlayer>("Canvas/Look"); }
  platform::TestWorld t;
  InputFeeder feeder{t.world};
};

TEST_F(DragLook, ADragTurnsByItsLengthAtAnyPace) {
  struct Case {
    const char* name;
    vec2 from, to;  // window pixels, y down
    int steps, perFrame;
  };
  const Case cases[] = {
      {"80 px right, a move a frame", {700, 360}, {780, 360}, 8, 1},
      {"300 px right, a move a frame", {700, 360}, {1000, 360}, 12, 1},
      {"300 px right, three moves a frame", {700, 360}, {1000, 360}, 12, 3},
      {"300 px right, pressed, moved and let go within a frame", {700, 360}, {1000, 360}, 12, 100},
      {"80 px left, press and first move in one frame, last move and release in one", {900, 360}, {820, 360}, 4, 2},
      {"200 px up, a move a frame", {800, 500}, {800, 300}, 10, 1},
      {"150 px down, within a frame", {800, 200}, {800, 350}, 6, 100},
      {"diagonal, two moves a frame", {700, 500}, {820, 410}, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const vec2 drag = c.to - c.from;
    Drag(c.from, c.to, c.steps, c.perFrame);
    EXPECT_NEAR(look().yaw, drag.x * kDegreesPerPixel, 1e-3f);
    EXPECT_NEAR(look().pitch, drag.y * kDegreesPerPixel, 1e-3f) << "dragging up (y falls) looks up";
    EXPECT_EQ(t.input().TouchCount(), 0) << "the drag is over";
  }
}

TEST_F(DragLook, TwoDragsTurnTwiceAsFarAsOne) {
  Drag({700, 360}, {800, 360}, 5, 2);
  const float once = look().yaw;
  Drag({700, 360}, {800, 360}, 5, 100);
  EXPECT_NEAR(look().yaw, 2 * once, 1e-3f);
  EXPECT_NEAR(once, 100 * kDegreesPerPixel, 1e-3f);
}

}  // namespace
}  // namespace desktop
