// The base-offset handler: one ray down from above the agent every interval,
// differences of 0.075 or less ignored, the offset held within +-0.99,
// changes of 0.015 or less not applied, and four looks for a missing agent.
#include <cmath>

#include "enemies/base_offset_handler.h"
#include "enemy_rig.h"

namespace enemytest {
namespace {

// A floor on the "Ground" layer (baked into the navigation mesh, not seen by
// the handler's ray) and a thin slab on "NavIgnored" under the walker (seen
// by the ray, not baked): the slab plays the uneven real floor.
std::string Level(const std::string& walkerComponents) {
  return R"({"name": "Offsets", "objects": [
    {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "scale": [12, 1, 12], "components": [{"type": "BoxCollider"}]},
    {"name": "Slab", "layer": "NavIgnored", "position": [0, -5, 0], "scale": [2, 0.1, 2], "components": [{"type": "BoxCollider"}]},
    {"name": "Walker", "position": [0, 0, 0], "components": [)" +
         walkerComponents + R"(]}]})";
}

class BaseOffsetTest : public ::testing::Test {
 protected:
  void Start(int frequency = 0, float baseOffset = 0) {
    ASSERT_TRUE(t.Load(Level(R"({"type": "NavAgent", "baseOffset": )" + std::to_string(baseOffset) +
                             R"(}, {"type": "BaseOffsetHandler", "frequncy": )" + std::to_string(frequency) + "}")))
        << t.FaultText();
    t.Frames(1);
  }
  platform::NavAgent& agent() { return t.Get<platform::NavAgent>("Walker"); }
  float Wait() { return static_cast<float>(FieldOf(t.Get<game::BaseOffsetHandler>("Walker"), "_wait").AsNumber()); }
  // Puts the slab's top `below` under the agent's current next position.
  void GroundBelow(float below) {
    const float top = agent().NextPosition().y - below;
    t.Get("Slab").transform().SetPosition({0, top - 0.05f, 0});
  }
  platform::TestWorld t;
};

struct OffsetRow {
  const char* name;
  float start;        // the agent's base offset when the handler finds it
  float nudge;        // then set on the agent by someone else (NAN: none)
  float below;        // ground this far under the agent's next position (NAN: nothing)
  float expected;
};

class OffsetRows : public BaseOffsetTest, public ::testing::WithParamInterface<OffsetRow> {};

TEST_P(OffsetRows, OneCheckMovesTheOffsetOnlyBeyondTheThresholds) {
  const OffsetRow& row = GetParam();
  Start(0, row.start);
  if (!std::isnan(row.nudge)) agent().baseOffset = row.nudge;
  t.Frames(1);
  if (std::isnan(row.below))
    t.Get("Slab").SetActive(false);
  else
    GroundBelow(row.below);
  t.Step(0.8);  // one interval of the High setting (0.5 to 0.75 s)
  EXPECT_NEAR(agent().baseOffset, row.expected, 1e-4);
}

const float kNone = NAN;

INSTANTIATE_TEST_SUITE_P(
    Enemy, OffsetRows,
    ::testing::Values(OffsetRow{"ground_just_within_0_075_below", 0, kNone, 0.0745f, 0},
                      OffsetRow{"ground_just_within_0_075_above", 0, kNone, -0.0745f, 0},
                      OffsetRow{"ground_just_beyond_0_075_below", 0, kNone, 0.0755f, -0.0755f},
                      OffsetRow{"ground_0_3_above", 0, kNone, -0.3f, 0.3f},
                      OffsetRow{"ground_2_below_is_held_at_minus_0_99", 0, kNone, 2, -0.99f},
                      OffsetRow{"above_from_a_raised_start_is_held_at_0_99", 0.5f, kNone, -0.6f, 0.99f},
                      OffsetRow{"a_change_of_0_0145_is_not_applied", 0, -0.0655f, 0.08f, -0.0655f},
                      OffsetRow{"a_change_of_0_0155_is_applied", 0, -0.0645f, 0.08f, -0.08f},
                      OffsetRow{"nothing_under_the_agent", 0, kNone, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseOffsetTest, TheDefaultLowSettingChecksEveryTwoToThreeSecondsWithOneIntervalDrawnOnce) {
  Start(2);
  const float wait = Wait();
  EXPECT_GE(wait, 2.f);
  EXPECT_LE(wait, 3.f);
  GroundBelow(0.5f);
  t.Step(wait - 0.1);
  EXPECT_EQ(agent().baseOffset, 0) << "not before the interval";
  t.Step(0.2);
  EXPECT_NEAR(agent().baseOffset, -0.5f, 1e-4);
  GroundBelow(0.3f);  // the ground drops again under the corrected agent
  t.Step(wait - 0.2);
  EXPECT_NEAR(agent().baseOffset, -0.5f, 1e-4);
  t.Step(0.3);
  EXPECT_NEAR(agent().baseOffset, -0.8f, 1e-4);
  EXPECT_EQ(Wait(), wait) << "the same interval every time";
}

TEST_F(BaseOffsetTest, ASwitchedOffAgentIsSkippedUntilItIsOnAgain) {
  Start(0);
  agent().SetEnabled(false);
  GroundBelow(0.5f);
  t.Step(2);
  EXPECT_EQ(agent().baseOffset, 0);
  agent().SetEnabled(true);
  t.Frames(1);
  GroundBelow(0.5f);
  t.Step(0.8);
  EXPECT_NEAR(agent().baseOffset, -0.5f, 1e-4);
}

TEST_F(BaseOffsetTest, WithoutAnAgentTheHandlerLooksFourTimesASecondApartThenRemovesItself) {
  ASSERT_TRUE(t.Load(Level(R"({"type": "BaseOffsetHandler"})"))) << t.FaultText();
  t.Frames(1);
  auto handler = t.Get("Walker").GetComponent<game::BaseOffsetHandler>();
  ASSERT_TRUE(handler);
  t.Step(2.9);
  ASSERT_TRUE(handler) << "still looking after three looks";
  EXPECT_EQ(FieldOf(*handler, "iterationCounter").AsInt(), 3);
  t.Step(0.2);
  EXPECT_FALSE(handler) << "removed at the fourth look";
  EXPECT_EQ(t.world.RoutineCount(), 0u);
}

}  // namespace
}  // namespace enemytest
