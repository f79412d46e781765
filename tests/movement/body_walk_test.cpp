// Walking, falling, jumping and pushing, on the real capsule mover.
#include <cmath>

#include "body_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"
#include "platform/physics/physics.h"

namespace movementtest {
namespace {

using platform::vec2;

float Horizontal(vec3 a, vec3 b) { return glm::length(vec2(b.x - a.x, b.z - a.z)); }

class WalkTest : public BodyTest {};

struct StickCase {
  const char* name;
  float h, v;
};

TEST_F(WalkTest, JoystickInACornerWalksNoFasterThanStraightAhead) {
  const StickCase cases[] = {{"ahead", 0, 1}, {"right", 1, 0}, {"corner", 1, 1}, {"back-left corner", -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.world.Clear();
    Load();
    Settle();
    const vec3 from = t.Get("Player").transform().Position();
    Joystick(c.h, c.v);
    t.Step(1.0);
    Joystick(0, 0);
    const vec2 input(c.h, c.v);
    EXPECT_NEAR(glm::length(vec2(FieldOf(body(), "m_Input").AsArray()[0].AsNumber(),
                                 FieldOf(body(), "m_Input").AsArray()[1].AsNumber())),
                1.0f, 1e-5f);
    // Walking speed 2: one second covers 2 units whichever way the stick points.
    EXPECT_NEAR(Horizontal(from, t.Get("Player").transform().Position()), 2.0f, 0.1f);
    const vec3 moved = t.Get("Player").transform().Position() - from;
    EXPECT_GT(glm::dot(vec2(moved.x, moved.z), input), 0) << "walked the wrong way";
  }
}

TEST_F(WalkTest, StepCycleAdvancesOnlyWithInput) {
  RoomOptions o;
  o.start = {0, 3, 0};  // falling: the capsule moves, but nobody pushes the stick
  Load(o);
  t.Step(0.3);
  EXPECT_GT(glm::length(capsule().Velocity()), 1.0f);
  EXPECT_EQ(F("m_StepCycle"), 0);
  Settle();
  EXPECT_EQ(F("m_StepCycle"), 0);

  Joystick(0, 1);
  t.Step(1.0);
  // Speed 2 walking: the capsule's speed plus the walking speed, per second.
  EXPECT_NEAR(F("m_StepCycle"), 4.0f, 0.3f);
  EXPECT_GT(F("m_NextStep"), F("m_StepCycle"));
}

TEST_F(WalkTest, StandingStillOnASteepSlopeSlidesWithoutAdvancingTheStepCycle) {
  RoomOptions o;
  o.floor = false;
  // A 60 degree ramp falling away along +Z, too steep to stand on.
  Value ramp = Box("Ramp", {0, -1, 0}, {6, 1, 12});
  ramp.AsObject()["rotation"] = Vec({60, 0, 0});
  o.objects.push_back(ramp);
  o.objects.push_back(Box("Ground", {0, -12, 0}, {40, 1, 40}));
  o.start = {0, 2, 0};
  Load(o);
  t.Step(0.5);  // lands on the ramp
  const float z = t.Get("Player").transform().Position().z;
  t.Step(0.5);
  EXPECT_GT(t.Get("Player").transform().Position().z - z, 0.3f) << "did not slide down";
  EXPECT_EQ(F("m_StepCycle"), 0);
}

TEST_F(WalkTest, WalkingOffAnEdgeDropsTheStickForceThenGravityBuilds) {
  RoomOptions o;
  o.floor = false;
  o.objects.push_back(Box("Ledge", {0, -0.5f, 0}, {4, 1, 4}));      // top at 0, edge at z = 2
  o.objects.push_back(Box("Below", {0, -5.5f, 0}, {40, 1, 40}));    // top at -5
  Load(o);
  Settle();
  t.Step(0.1);
  EXPECT_FLOAT_EQ(V("m_MoveDir").y, -10);  // the stick-to-ground force

  Joystick(0, 1);
  int frame = 0;
  while (capsule().IsGrounded() && frame++ < 240) t.Frames(1);
  ASSERT_FALSE(capsule().IsGrounded()) << "never left the ledge";
  // The frame the ground went away: no leftover downward push, no jump.
  EXPECT_EQ(V("m_MoveDir").y, 0);
  EXPECT_FALSE(B("m_Jumping"));

  float last = 0;
  for (int i = 0; i < 10; ++i) {
    t.Frames(1);
    if (capsule().IsGrounded()) break;
    EXPECT_LE(V("m_MoveDir").y, last);
    last = V("m_MoveDir").y;
  }
  EXPECT_LT(last, -1.0f);  // 2 x gravity over a few steps
}

TEST_F(WalkTest, JumpPressedInTheAirFiresOnTheFirstStepOnTheGround) {
  RoomOptions o;
  o.start = {0, 2.5f, 0};
  Load(o);
  t.Frames(3);
  ASSERT_FALSE(capsule().IsGrounded());
  t.input().SetButton("Jump", true);
  t.Frames(1);
  t.input().SetButton("Jump", false);
  EXPECT_TRUE(B("m_Jump"));

  // Still waiting while it falls.
  while (!capsule().IsGrounded()) {
    t.Frames(1);
    if (!capsule().IsGrounded()) {
      EXPECT_TRUE(B("m_Jump"));
    }
    ASSERT_LT(t.world.time.frameCount, 200);
  }
  // Then the next grounded step takes off.
  for (int i = 0; i < 3 && B("m_Jump"); ++i) t.Frames(1);
  EXPECT_FALSE(B("m_Jump"));
  EXPECT_TRUE(B("m_Jumping"));
  EXPECT_GT(V("m_MoveDir").y, 0);
  auto& audio = t.Get<platform::AudioSource>("Player");
  EXPECT_EQ(audio.clip, "jump");
  EXPECT_TRUE(audio.IsPlaying());

  const float top = t.Get("Player").transform().Position().y;
  t.Step(0.15);
  EXPECT_GT(t.Get("Player").transform().Position().y, top);
}

TEST_F(WalkTest, LandingPlaysTheLandSoundAndDipsTheCamera) {
  RoomOptions o;
  o.start = {0, 2, 0};
  o.body = {{"m_UseHeadBob", true}, {"m_JumpBob", Value::Object{{"bobAmount", 0.2}, {"bobDuration", 0.2}}}};
  Load(o);
  while (!capsule().IsGrounded()) {
    t.Frames(1);
    ASSERT_LT(t.world.time.frameCount, 200);
  }
  t.Frames(1);  // the frame hook sees the landing
  auto& audio = t.Get<platform::AudioSource>("Player");
  EXPECT_EQ(audio.clip, "land");
  EXPECT_FALSE(B("m_Jumping"));
  EXPECT_FLOAT_EQ(F("m_NextStep"), F("m_StepCycle") + 0.5f);

  float lowest = 1;
  for (int i = 0; i < 30; ++i) {
    t.Frames(1);
    lowest = std::min(lowest, t.Get("Player/Camera").transform().LocalPosition().y);
  }
  EXPECT_LT(lowest, 0.8f - 0.1f);
  EXPECT_NEAR(t.Get("Player/Camera").transform().LocalPosition().y, 0.8f, 1e-4f);
}

TEST_F(WalkTest, HeadBobSwaysTheCameraOnlyWhileWalking) {
  RoomOptions o;
  o.body = {{"m_UseHeadBob", true}};
  Load(o);
  Settle();
  t.Step(0.5);
  const vec3 rest = t.Get("Player/Camera").transform().LocalPosition();
  EXPECT_NEAR(rest.y, 0.8f, 1e-4f);

  Joystick(0, 1);
  float low = 1, high = 0;
  for (int i = 0; i < 90; ++i) {
    t.Frames(1);
    const float y = t.Get("Player/Camera").transform().LocalPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_GT(high - low, 0.05f);
  Joystick(0, 0);
  t.Step(0.3);
  EXPECT_NEAR(t.Get("Player/Camera").transform().LocalPosition().y, 0.8f, 1e-4f);
}

// The player's head-bob setting off: walking leaves the view steady.
TEST_F(WalkTest, WithHeadBobSwitchedOffTheViewStaysSteady) {
  RoomOptions o;
  o.body = {{"m_UseHeadBob", true}};
  Load(o);
  t.world.prefs().SetInt("ComfortHeadBob", 0);
  Settle();
  Joystick(0, 1);
  for (int i = 0; i < 90; ++i) {
    t.Frames(1);
    ASSERT_NEAR(t.Get("Player/Camera").transform().LocalPosition().y, 0.8f, 1e-4f) << "frame " << i;
  }
}

struct PushCase {
  const char* name;
  vec3 start;      // of the body
  float seconds;   // of walking ahead
  bool kinematic;
  bool pushed;
};

// The push is a tenth of the capsule's speed as an impulse: a light crate
// slides, a heavy one barely stirs against the floor's friction.
TEST_F(WalkTest, LooseBoxIsPushedFromTheSideButNotWhenStoodOn) {
  const PushCase cases[] = {
      // Walks along the top of the crate without reaching its far edge.
      {"stood on", {0, 1 + kRestHeight, 2}, 0.5f, false, false},
      {"walked into", {0, kRestHeight, -0.5f}, 1.5f, false, true},
      // The crate's near face is at z = 1.5 and the capsule's radius 0.5 (plus
      // its skin): from here every move is blocked from the first frame on.
      {"starts flush and walks on", {0, kRestHeight, 0.92f}, 1.5f, false, true},
      {"kinematic, walked into", {0, kRestHeight, -0.5f}, 1.5f, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.world.Clear();
    RoomOptions o;
    o.start = c.start;
    o.objects.push_back(Box("Crate", {0, 0.5f, 3}, {3, 1, 3}, "Untagged",
                            {Comp("RigidBody", {{"mass", 0.1}, {"isKinematic", c.kinematic}})}));
    Load(o);
    t.Step(0.5);  // settle
    const vec3 before = t.Get("Crate").transform().Position();
    Joystick(0, 1);
    t.Step(c.seconds);
    Joystick(0, 0);
    t.Step(0.5);
    const float moved = Horizontal(before, t.Get("Crate").transform().Position());
    if (c.start.y > 2) {
      EXPECT_NEAR(t.Get("Player").transform().Position().y, 1 + kRestHeight, 0.05f) << "fell off the crate";
    }
    if (c.pushed) {
      EXPECT_GT(moved, 0.05f);
    } else {
      EXPECT_LT(moved, 0.01f);
    }
  }
}

}  // namespace
}  // namespace movementtest
