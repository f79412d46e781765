// The character capsule mover: walls, corners, loose boxes, edges, ledges and
// stairs, slopes, ceilings, crouching, overlaps.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace platform::physics::test {
namespace {

constexpr float kFloorRest = kRestLow;  // capsule centre height standing on y = 0
// One millimetre of leeway for limits the capsule must not pass.
constexpr float kSlack = 1e-3f;

using CharacterTest = PhysicsTest;

// A move can report several hits, so the whole list is searched, not just the first.
bool Touched(const MoveResult& result, BodyId body) {
  for (const CharacterHit& hit : result.hits) {
    if (hit.body == body) return true;
  }
  return false;
}

// The speed is used along both x and z, so the capsule heads into the wall at 45 degrees and has
// motion left to slide with.
struct WallCase {
  const char* name;
  float thickness;
  float speed;
};

// At 0.02 s a step, 50 m/s is 1 m per step, twenty times the thin wall's 0.05 m. A mover that
// looked only at where the step ends could land beyond it, so the path in between has to be swept.
TEST_F(CharacterTest, SlidesAlongWallsAndNeverPassesThem) {
  const WallCase cases[] = {{"thick wall, walking", 1.0f, 2.0f}, {"thin wall, one metre a step", 0.05f, 50.0f}};
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene local;
    local.AddBody(BoxDesc({0, -0.5f, 20}, {20, 0.5f, 20}));
    // Shifting the centre by half the thickness keeps the near face at x = 1.5 in both cases, so
    // the same limits serve both.
    const BodyId wall = local.AddBody(BoxDesc({1.5f + c.thickness / 2, 1, 20}, {c.thickness / 2, 1, 20}));
    CharacterDesc desc;
    desc.position = {0, kFloorRest + 0.005f, 0};
    const CharacterId id = local.AddCharacter(desc);
    bool hitWall = false;
    for (int i = 0; i < 25; ++i) {
      const MoveResult result = local.Move(id, glm::vec3(c.speed, -2, c.speed) * kStep);
      for (const CharacterHit& hit : result.hits) {
        if (hit.body != wall) continue;
        hitWall = true;
        EXPECT_TRUE(HasFlag(result.flags, CollisionFlags::Sides));
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.x, 1.5f, 1e-2f);
        EXPECT_GT(hit.moveDirection.x, 0.0f);
      }
      // Checked after every move, not just at the end, so a capsule that went through and came
      // back would still be caught.
      ASSERT_LE(local.GetCharacterPosition(id).x, 1.5f - kRadius - kSkin + kSlack);
    }
    EXPECT_TRUE(hitWall);
    const glm::vec3 end = local.GetCharacterPosition(id);
    EXPECT_GT(end.x, 1.5f - kRadius - kSkin - 0.02f);  // up against the wall...
    // 25 steps at 2 m/s are 1 m, at 50 m/s 25 m; the wall may cost at most a tenth of that.
    EXPECT_GT(end.z, 0.9f * c.speed * 25 * kStep);    // ...and still sliding along it
  }
}

TEST_F(CharacterTest, StopsStillInACorner) {
  AddFloor();
  AddBox({2, 1, 0}, {0.5f, 1, 5});
  AddBox({0, 1, 2}, {5, 1, 0.5f});
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  // The faces are at x = 1.5 and z = 1.5. 60 steps at 2 m/s would cover 2.4 m on each axis, so the
  // capsule is pressed into the corner well before the end.
  Walk(id, {2, 0, 2}, 60);
  const glm::vec3 settled = scene.GetCharacterPosition(id);
  for (int i = 0; i < 20; ++i) {
    Walk(id, {2, 0, 2}, 1);
    // Measured against the one settled position instead of the previous step, so jitter and slow
    // creep both count.
    EXPECT_LT(glm::length(scene.GetCharacterPosition(id) - settled), 1e-4f);
  }
  EXPECT_NEAR(settled.x, 1.5f - kRadius - kSkin, 0.02f);
  EXPECT_NEAR(settled.z, 1.5f - kRadius - kSkin, 0.02f);
}

TEST_F(CharacterTest, StandsOnALooseBoxWithoutPushingIt) {
  AddFloor();
  const BodyId box = AddBox({0, 0.5f, 0}, glm::vec3(0.5f), Motion::Dynamic);
  for (int i = 0; i < 50; ++i) scene.Step(kStep);
  const Pose settled = scene.GetPose(box);
  const CharacterId id = AddCharacter({0.2f, 3, 0});

  const MoveResult last = Walk(id, {0, 0, 0}, 150);
  EXPECT_TRUE(last.grounded);
  // Equality, not HasFlag: a stray Sides flag while standing must fail too.
  EXPECT_EQ(last.flags, CollisionFlags::Below);  // the first-person body pushes nothing then
  EXPECT_TRUE(Touched(last, box));
  const float y = scene.GetCharacterPosition(id).y;
  EXPECT_GE(y, 1 + kRestLow - kSlack);
  EXPECT_LE(y, 1 + kRestHigh);
  const Pose after = scene.GetPose(box);
  EXPECT_LT(glm::length(after.position - settled.position), 1e-3f);
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle between them, so 1 - 1e-5 allows about half a degree.
  EXPECT_GT(std::abs(glm::dot(after.rotation, settled.rotation)), 1 - 1e-5f);
}

TEST_F(CharacterTest, WalkingIntoALooseBoxReportsItButLeavesItAlone) {
  AddFloor();
  const BodyId box = AddBox({0, 0.5f, 3}, glm::vec3(0.5f), Motion::Dynamic);
  for (int i = 0; i < 50; ++i) scene.Step(kStep);
  const glm::vec3 settled = scene.GetPose(box).position;
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  bool pushedAgainst = false;
  for (int i = 0; i < 75; ++i) {
    const MoveResult result = Walk(id, {0, 0, 2}, 1);
    for (const CharacterHit& hit : result.hits) {
      // The normal points from the box back to the capsule. Asking for nearly -z keeps only hits
      // on the front face, leaving out edges and the floor.
      if (hit.body == box && HasFlag(result.flags, CollisionFlags::Sides) && hit.normal.z < -0.99f) {
        pushedAgainst = true;
        EXPECT_NEAR(hit.moveDirection.z, 1.0f, 1e-4f);
      }
    }
  }
  EXPECT_TRUE(pushedAgainst);
  // Moving reports the contact but gives the box no momentum; that takes a separate ApplyImpulse
  // from the caller.
  EXPECT_LT(glm::length(scene.GetPose(box).position - settled), 1e-3f);
  EXPECT_LE(scene.GetCharacterPosition(id).z, 2.5f - kRadius - kSkin + kSlack);
}

TEST_F(CharacterTest, WalkingOffAnEdgeLeavesTheGround) {
  AddBox({0, -0.5f, 0}, {2, 0.5f, 2});
  const CharacterId id = AddCharacter({0, kFloorRest + 0.005f, 0});
  Walk(id, {2, 0, 0}, 10);
  ASSERT_TRUE(scene.IsGrounded(id));
  // -1 stands for never having left the ground; the loop stops at the first ungrounded step or
  // after 90 steps, 3.6 m of walking.
  int airborneAt = -1;
  for (int i = 0; i < 90 && airborneAt < 0; ++i) {
    if (!Walk(id, {2, 0, 0}, 1).grounded) airborneAt = i;
  }
  ASSERT_GE(airborneAt, 0);
  // Off the platform only once the capsule's foot has cleared its edge.
  EXPECT_GT(scene.GetCharacterPosition(id).x, 2.0f);
  const float leftAt = scene.GetCharacterPosition(id).y;
  Walk(id, {2, 0, 0}, 20);
  EXPECT_FALSE(scene.IsGrounded(id));
  EXPECT_LT(scene.GetCharacterPosition(id).y, leftAt - 0.5f);
}

// Heights 0.25 and 0.45 bracket the default step offset: the first must be climbed, the second
// must block.
struct LedgeCase {
  float height;
  bool climbs;
};

TEST_F(CharacterTest, StepsOntoLowLedgesButNotHighOnes) {
  for (const LedgeCase c : {LedgeCase{0.1f, true}, LedgeCase{0.25f, true}, LedgeCase{0.45f, false},
                            LedgeCase{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    PhysicsScene local;
    local.AddBody(BoxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
    local.AddBody(BoxDesc({0, c.height / 2, 4}, {2, c.height / 2, 2.5f}));  // front face at z = 1.5
    CharacterDesc desc;
    desc.position = {0, kFloorRest + 0.005f, 0};
    const CharacterId id = local.AddCharacter(desc);
    float vertical = 0;
    MoveResult last;
    for (int i = 0; i < 75; ++i) {
      // IsGrounded tells how the previous move ended, so it is read before the next one. On the
      // ground a steady -2 m/s keeps the capsule pressed down; in the air each step adds 9.81 *
      // 0.02, about 0.2 m/s, so the first airborne step falls at -2.2.
      vertical = local.IsGrounded(id) ? -2.0f : vertical - 9.81f * kStep;
      last = local.Move(id, glm::vec3(0, vertical, 2) * kStep);
    }
    const glm::vec3 end = local.GetCharacterPosition(id);
    // Walking on, or pressing against a ledge that is in the way.
    EXPECT_EQ(HasFlag(last.flags, CollisionFlags::Sides), !c.climbs);
    if (c.climbs) {
      // Unhindered, 75 steps at 2 m/s reach z = 3, so a climb may cost up to half a metre.
      EXPECT_GT(end.z, 2.5f);
      EXPECT_NEAR(end.y, c.height + kFloorRest, 0.02f);
      EXPECT_TRUE(local.IsGrounded(id));
    } else {
      // The round foot gets a little closer to a low ledge than to a wall.
      EXPECT_LT(end.z, 1.5f - 0.5f * kRadius);
      EXPECT_NEAR(end.y, kFloorRest, 0.02f);
    }
  }
}

TEST_F(CharacterTest, ClimbsStairsStepByStep) {
  AddFloor();
  for (int i = 0; i < 6; ++i) {
    const float top = 0.2f * float(i + 1);
    // Every block stands on the floor and runs 5 m back, so higher steps overlap lower ones and
    // leave no gaps. Tops rise from 0.2 to 1.2, and the last front is at z = 4.
    AddBox({0, top / 2, 2 + 0.4f * float(i) + 2.5f}, {1.5f, top / 2, 2.5f});  // each step's front at z = 2 + 0.4 i
  }
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  Walk(id, {0, 0, 2}, 150);
  const glm::vec3 end = scene.GetCharacterPosition(id);
  // 150 steps could cover 6 m; the six climbs together may cost less than 1 m.
  EXPECT_GT(end.z, 5.0f);
  EXPECT_NEAR(end.y, 1.2f + kFloorRest, 0.02f);
}

struct SlopeCase {
  float degrees;
  bool mesh;
  bool climbs;
};

TEST_F(CharacterTest, ClimbsOnlySlopesWithinTheLimit) {
  // The slope limit has to lie between 40 and 60 degrees. Both shapes appear on either side of it,
  // since a box face and bare triangles may yield contact normals in different ways.
  const SlopeCase cases[] = {{20, false, true}, {40, false, true}, {30, true, true},
                             {60, false, false}, {60, true, false}};
  for (const SlopeCase& c : cases) {
    SCOPED_TRACE(std::string(c.mesh ? "mesh " : "box ") + std::to_string(int(c.degrees)));
    PhysicsScene local;
    local.AddBody(BoxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
    // A ramp starting at z = 1 and rising towards +z.
    BodyDesc ramp;
    ramp.pose.position = {0, 0, 1};
    // A turn about x by a positive angle would dip the +z end, so the angle is negated to raise
    // it.
    ramp.pose.rotation = glm::angleAxis(glm::radians(-c.degrees), glm::vec3(1, 0, 0));
    if (c.mesh) {
      TriangleMesh plane;
      plane.vertices = {{-3, 0, 0}, {3, 0, 0}, {3, 0, 10}, {-3, 0, 10}};
      // Wound so the normal points up: for 0, 2, 1 the cross product of the edges is (0, 60, 0).
      plane.indices = {0, 2, 1, 0, 3, 2};
      ramp.shape = plane;
    } else {
      ramp.shape = Box{{3, 0.5f, 5}};
      // Sinks the box by its half height and moves it 5 forward, so its top face spans local z = 0
      // to 10 at y = 0, the same surface as the mesh.
      ramp.center = {0, -0.5f, 5};
    }
    local.AddBody(ramp);
    CharacterDesc desc;
    desc.position = {0, kFloorRest + 0.005f, -1};
    const CharacterId id = local.AddCharacter(desc);
    float vertical = 0;
    for (int i = 0; i < 100; ++i) {
      vertical = local.IsGrounded(id) ? -2.0f : vertical - 9.81f * kStep;
      local.Move(id, glm::vec3(0, vertical, 2) * kStep);
    }
    const float end = local.GetCharacterPosition(id).y;
    if (c.climbs) {
      // Of the 4 m walked, about 2 m lie past the ramp's start; at 20 degrees that is a rise of
      // some 0.7 m.
      EXPECT_GT(end, kFloorRest + 0.5f);
    } else {
      EXPECT_LT(end, kFloorRest + 0.2f);
    }
  }
}

TEST_F(CharacterTest, JumpIntoACeilingReportsAbove) {
  AddFloor();
  const BodyId ceiling = AddBox({0, 3, 0}, {5, 0.5f, 5});
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  // Move takes a displacement, not a velocity: this asks for a whole metre up at once.
  const MoveResult jump = scene.Move(id, {0, 1, 0});
  EXPECT_TRUE(HasFlag(jump.flags, CollisionFlags::Above));
  EXPECT_FALSE(jump.grounded);
  EXPECT_TRUE(Touched(jump, ceiling));
  // Stops a skin width short of the ceiling's underside at y = 2.5.
  EXPECT_NEAR(scene.GetCharacterPosition(id).y + kHeight / 2 + kSkin, 2.5f, 0.02f);
  // The result holds the distance really covered, not the metre asked for.
  EXPECT_NEAR(jump.moved.y, 2.5f - kHeight / 2 - kSkin - kFloorRest, 0.02f);
}

TEST_F(CharacterTest, CrouchingFitsUnderALowBeam) {
  AddFloor();
  AddBox({0, 2, 3}, {2, 0.5f, 0.5f});  // underside at y = 1.5, from z = 2.5 to 3.5
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  const CharacterShape standing = scene.GetCharacterShape(id);
  Walk(id, {0, 0, 2}, 50);
  EXPECT_LE(scene.GetCharacterPosition(id).z, 2.5f - kRadius - kSkin + kSlack);

  CharacterShape crouched = standing;
  crouched.height = 1.0f;
  // With the centre offset at zero, the position is the capsule's middle, so at height 1 it rests
  // at y = 0.5 plus the skin.
  crouched.center = glm::vec3(0.0f);
  scene.SetCharacterShape(id, crouched);
  Walk(id, {0, 0, 2}, 75);
  EXPECT_GT(scene.GetCharacterPosition(id).z, 4.5f);
  EXPECT_NEAR(scene.GetCharacterPosition(id).y, 0.5f + kSkin, 0.02f);

  // Less room above the crouched capsule than its step offset: the step-up
  // lift meets the beam, and walking flat must still get through.
  const CharacterId tall = AddCharacter({1, kFloorRest, 0});
  CharacterShape snug = standing;
  // 1.3 m under a beam at 1.5 leaves 0.2 m, less than the 0.3 m step offset set below.
  snug.height = 1.3f;
  snug.center = glm::vec3(0.0f);
  snug.stepOffset = 0.3f;
  scene.SetCharacterShape(tall, snug);
  // Shrinking the capsule about its middle lifts its foot off the floor, so it has to come down
  // before the walk begins.
  Walk(tall, {0, 0, -0.01f}, 5);  // settle onto the floor
  Walk(tall, {0, 0, 2}, 150);
  EXPECT_GT(scene.GetCharacterPosition(tall).z, 4.5f) << "jammed under the beam";

  scene.SetCharacterShape(id, standing);  // clear of the beam: stand up through the floor overlap
  // No walking, just a few moves for the push-out to raise the taller capsule from the crouched
  // height to its standing one.
  Walk(id, {0, 0, 0}, 5);
  EXPECT_EQ(scene.GetCharacterShape(id).height, standing.height);
  EXPECT_NEAR(scene.GetCharacterPosition(id).y, kFloorRest, 0.02f);
  EXPECT_TRUE(scene.IsGrounded(id));
}

TEST_F(CharacterTest, MovesOutOfWhatItOverlaps) {
  AddFloor();
  AddBox({0, 1, 0.8f}, glm::vec3(0.5f));  // pokes 0.2 into the capsule from the front
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  // A zero move, so any change of position comes from the push-out alone. It must go back along z,
  // not up onto the box.
  scene.Move(id, {0, 0, 0});
  EXPECT_LE(scene.GetCharacterPosition(id).z, 0.3f - kRadius - kSkin + kSlack);
  EXPECT_NEAR(scene.GetCharacterPosition(id).y, kFloorRest, 0.02f);
}

// A capsule that ended its last move clear of everything skips pushing out at
// the start of the next one while nothing near it changed; whatever came near
// in between must make it push out exactly as a fresh look would.
constexpr int kFlightSteps = 8;  // the box reaches the capsule in the last one

// Plain function pointers suffice because the lambdas capture nothing; whatever they act on is
// passed in.
struct IntrusionCase {
  const char* name;
  void (*intrude)(PhysicsScene&, BodyId box, CharacterId self, CharacterId other);
};

TEST_F(CharacterTest, SettledCapsulePushesOutOfWhatCameNear) {
  const IntrusionCase cases[] = {
      {"a kinematic box set into it",
       [](PhysicsScene& s, BodyId box, CharacterId, CharacterId) { s.SetPose(box, {0.85f, 1, 0}, glm::quat(1, 0, 0, 0)); }},
      {"another capsule set into it",
       [](PhysicsScene& s, BodyId, CharacterId, CharacterId other) { s.SetCharacterPosition(other, {0.9f, kFloorRest, 0}); }},
      {"a box flying into it while it stands", [](PhysicsScene& s, BodyId box, CharacterId self, CharacterId) {
         s.SetKinematic(box, false);
         // At -20 m/s the box covers 0.4 m a step. Its near face starts at x = 3.5 and the
         // capsule's side is at about 0.5, so the 3 m gap closes in the eighth step.
         s.SetVelocity(box, {-20, 0, 0});
         for (int i = 0; i < kFlightSteps; ++i) {
           // Moving before stepping matters: the capsule's last move still ends clear, and the box
           // arrives only in the step after it.
           s.Move(self, {0, -0.04f, 0});
           s.Step(kStep);
         }
       }}};
  for (const IntrusionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both runs build the same scene from scratch and differ only in the forced fresh look, so any
    // mismatch comes from the skipped push-out.
    auto run = [&](bool lookAfresh) {
      PhysicsScene local;
      local.AddBody(BoxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
      const BodyId box = local.AddBody(BoxDesc({4, 1, 0}, glm::vec3(0.5f), Motion::Kinematic));
      CharacterDesc desc;
      desc.shape.radius = kRadius;
      desc.shape.height = kHeight;
      desc.shape.skinWidth = kSkin;
      desc.position = {0, kFloorRest, 0};
      const CharacterId id = local.AddCharacter(desc);
      desc.position = {-6, kFloorRest, 0};
      const CharacterId other = local.AddCharacter(desc);
      // Lets the capsule finish a few moves clear of everything, the state in which the next
      // push-out may be skipped.
      for (int i = 0; i < 3; ++i) {
        local.Move(id, {0, -0.04f, 0});
        local.Step(kStep);
      }
      c.intrude(local, box, id, other);
      // Re-setting the shape always makes the next move look afresh.
      if (lookAfresh) local.SetCharacterShape(id, local.GetCharacterShape(id));
      const MoveResult result = local.Move(id, {0.02f, -0.04f, 0.3f});
      return std::pair(local.GetCharacterPosition(id), result.hits.size());
    };
    const auto [fresh, freshHits] = run(true);
    EXPECT_LT(fresh.x, -0.05f);  // it was pushed out, away from the intruder
    const auto [settled, settledHits] = run(false);
    // Exact equality: skipping is a shortcut and may not change the result by even a rounding
    // error.
    EXPECT_EQ(settled, fresh);
    EXPECT_EQ(settledHits, freshHits);
  }
}

TEST_F(CharacterTest, WalksOnMeshFloorsAndIgnoresTriggers) {
  TriangleMesh ground;
  ground.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  ground.indices = {0, 1, 2, 0, 2, 3};
  BodyDesc floor;
  floor.shape = ground;
  scene.AddBody(floor);
  BodyDesc volume = BoxDesc({0, 1, 2}, {3, 1, 0.5f});
  volume.isTrigger = true;
  scene.AddBody(volume);
  const CharacterId id = AddCharacter({0, kFloorRest + 0.5f, 0});
  // Drops the capsule the extra 0.5 m first, about 16 of these 25 steps, so that every later step
  // can demand ground contact.
  Walk(id, {0, 0, 2}, 25);
  for (int i = 0; i < 50; ++i) {
    const MoveResult result = Walk(id, {0, 0, 2}, 1);
    EXPECT_TRUE(result.grounded);
    EXPECT_NEAR(scene.GetCharacterPosition(id).y, kFloorRest, 0.02f);
  }
  // 75 steps of 0.04 m are 3 m. The trigger fills z = 1.5 to 2.5 right across the way, so arriving
  // here shows it neither blocked nor slowed the walk.
  EXPECT_NEAR(scene.GetCharacterPosition(id).z, 3.0f, 0.1f);
}

TEST_F(CharacterTest, DisabledCharacterDoesNotMove) {
  AddFloor();
  const CharacterId id = AddCharacter({0, kFloorRest, 0});
  // A character is enabled and disabled through the body it owns; its own id stays valid
  // throughout.
  scene.SetEnabled(scene.CharacterBody(id), false);
  EXPECT_EQ(scene.Move(id, {1, 0, 0}).moved, glm::vec3(0));
  scene.SetEnabled(scene.CharacterBody(id), true);
  EXPECT_GT(scene.Move(id, {1, 0, 0}).moved.x, 0.9f);
  scene.SetCharacterPosition(id, {5, 3, 5});
  EXPECT_EQ(scene.GetCharacterPosition(id), glm::vec3(5, 3, 5));
  // Placing the character carries its body along at once, with no Move or Step in between, and y =
  // 3 stays as given instead of dropping to the floor.
  EXPECT_EQ(scene.GetPose(scene.CharacterBody(id)).position, glm::vec3(5, 3, 5));
}

}  // namespace
}  // namespace platform::physics::test
