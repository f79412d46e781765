// The pad's meaning, shared by the window and the scenario runner: a resting
// stick is still, a full tilt is full, and every button holds something.
#include <gtest/gtest.h>

#include "platform/services/gamepad.h"

using namespace platform;

namespace {

TEST(Gamepad, SticksRestInsideTheDeadZoneAndReachFullTiltAtTheRim) {
  struct Case {
    vec2 raw;
    float tilt;  // length of what the game sees
  } cases[] = {
      {{0, 0}, 0},     {{0.2f, 0}, 0},  {{0.1f, 0.15f}, 0},  // at rest, and the edge of rest
      {{0, 0.6f}, 0.5f},                                     // halfway between the edge and the rim
      {{1, 0}, 1},     {{0, -1}, 1},    {{1, 1}, 1},         // the rim, and a corner past it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raw.x << ", " << c.raw.y);
    const vec2 got = PadStick(c.raw);
    EXPECT_NEAR(glm::length(got), c.tilt, 1e-5f);
    if (c.tilt > 0) {
      EXPECT_GT(glm::dot(got, c.raw), 0.f) << "the direction is kept";
    }
  }
}

TEST(Gamepad, EachButtonByPositionHoldsAButtonOrAKey) {
  for (const char* name : {"south", "east", "west", "start"}) {
    const PadButtonRole* r = FindPadButton(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_TRUE(r->button || r->key) << name;
  }
  EXPECT_STREQ(FindPadButton("south")->button, "Jump");
  EXPECT_STREQ(FindPadButton("west")->button, "Use");
  EXPECT_STREQ(FindPadButton("start")->key, "Escape");
  EXPECT_EQ(FindPadButton("A"), nullptr);
}

}  // namespace
