// A body asking about itself: casts that leave its own collider out, and
// walls that start static and turn kinematic when something first moves them.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/physics/physics.h"
#include "platform/services/tween.h"
#include "testing/test_world.h"

namespace platform::physics::test {
namespace {

class OwnColliderTest : public PhysicsTest {};

// A cast starting above the capsule and sweeping down through it: without
// the capsule left out it stops on the capsule's top, with it on the floor.
TEST_F(OwnColliderTest, ACastLeavingItsOwnCapsuleOutSeesThroughIt) {
  const BodyId floor = AddFloor();
  const CharacterId player = AddCharacter({0, kRestLow, 0});
  const BodyId capsule = scene.CharacterBody(player);
  scene.Step(kStep);
  const glm::vec3 above{0, 3.0f, 0};
  for (bool ray : {false, true}) {
    SCOPED_TRACE(ray ? "ray" : "sphere cast");
    auto cast = [&](BodyId ignore) {
      return ray ? scene.Raycast(above, {0, -1, 0}, 10, 0xFFFFFFFFu, false, ignore)
                 : scene.SphereCast(above, 0.3f, {0, -1, 0}, 10, 0xFFFFFFFFu, false, ignore);
    };
    const auto seen = cast({});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->body, capsule);
    const auto past = cast(capsule);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->body, floor);
    EXPECT_NEAR(past->point.y, 0.0f, 1e-3f);
    // Leaving out a body the cast would not meet changes nothing.
    const auto other = cast(AddBox({30, 1, 30}, glm::vec3(0.5f)));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, capsule);
  }
}

// The first-person body's ground cast: a sphere of its radius from the
// middle of its own capsule, down half its height. The ground it finds is
// the floor (or the ramp), never the capsule it starts in.
TEST_F(OwnColliderTest, TheGroundCastFromInsideTheCapsuleFindsTheGroundNotTheCapsule) {
  const BodyId floor = AddFloor();
  const BodyId ramp = AddBox({6, 0, 0}, {2, 0.5f, 2});
  scene.SetPose(ramp, {6, 0, 0}, glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  for (glm::vec3 at : {glm::vec3(0, kRestLow, 0), glm::vec3(6, 0.5f + kRestLow, 0)}) {
    const CharacterId player = AddCharacter(at);
    const BodyId capsule = scene.CharacterBody(player);
    scene.Step(kStep);
    const auto ground = scene.SphereCast(at, kRadius, {0, -1, 0}, kHeight / 2 + kSkin + 0.05f, 0xFFFFFFFFu, false, capsule);
    ASSERT_TRUE(ground) << "at x " << at.x;
    EXPECT_NE(ground->body, capsule);
    EXPECT_EQ(ground->body, at.x == 0 ? floor : ramp);
    if (at.x != 0) {
      EXPECT_LT(ground->normal.y, 0.99f) << "the ramp's slope, not a flat floor";
    }
    scene.RemoveCharacter(player);
  }
}

// ---- the same through colliders and scripts ------------------------------------

// Moves its character capsule a hair down each physics step, as a standing
// body does, so whatever swings into it pushes it out.
class StandStill : public Script {
 public:
  void OnPhysicsStep() override { GetComponent<CharacterCapsule>()->Move({0, -0.01f, 0}); }
  static void Describe(TypeBuilder<StandStill>&) {}
};

const TypeRegistry& Types() {
  static TypeRegistry* types = [] {
    auto* t = new TypeRegistry();
    t->Register<StandStill>("StandStill");
    return t;
  }();
  return *types;
}

// A door on a hinge: the panel runs 2 m along +x from the hinge and swings
// to run along -z when the hinge turns 90 degrees. The player stands in its
// path.
const char* kDoorway = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Hinge", "children": [
    {"name": "Panel", "position": [1, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 0.1]}]}
  ]},
  {"name": "Player", "position": [0.3, 1.1, -1.2], "components": [
    {"type": "CharacterCapsule", "radius": 0.4, "height": 2}, {"type": "StandStill"}]}
]})";

class DoorTest : public ::testing::Test {
 protected:
  DoorTest() : t(Types()) {
    EXPECT_TRUE(t.Load(kDoorway)) << t.FaultText();
    t.Frames(2);
  }
  Physics::Motion PanelMotion() { return t.world.physics().MotionOf(t.Get<BoxCollider>("Hinge/Panel")); }
  glm::vec3 PanelVelocity() { return t.world.physics().VelocityOf(t.Get<BoxCollider>("Hinge/Panel")); }
  bool RayHits(glm::vec3 from, glm::vec3 direction, const char* name) {
    RaycastHit hit;
    return t.world.physics().Raycast(from, direction, hit, 10) && hit.entity->Name() == name;
  }
  TestWorld t;
};

TEST_F(DoorTest, ADoorMovedByATweenTurnsKinematicPushesThePlayerAndIsHitWhereItIs) {
  EXPECT_EQ(PanelMotion(), Physics::Motion::Static) << "nothing has moved it yet";
  ASSERT_TRUE(RayHits({1, 1, 2}, {0, 0, -1}, "Panel"));
  const glm::vec3 start = t.Get("Player").transform().Position();

  t.world.tweens().RotateTo(t.Get("Hinge"), {0, 90, 0}, 0.5f);
  bool movedWhileSwinging = false;
  for (int i = 0; i < 60; ++i) {
    t.Frames(1);
    movedWhileSwinging |= glm::length(PanelVelocity()) > 0.1f;
  }
  EXPECT_EQ(PanelMotion(), Physics::Motion::Kinematic);
  EXPECT_TRUE(movedWhileSwinging) << "a kinematic door sweeps, so what it meets feels its speed";

  // The player was in the way and got pushed out of the panel's new place.
  const glm::vec3 end = t.Get("Player").transform().Position();
  EXPECT_GT(glm::length(end - start), 0.1f);
  EXPECT_GT(std::abs(end.x), 0.4f) << "the capsule stays clear of the panel (now the plane x = 0)";
  EXPECT_NEAR(end.y, start.y, 0.05f);

  // Rays find the door where it is drawn, not where it was (low, to pass
  // under the capsule whichever side it was pushed to).
  EXPECT_FALSE(RayHits({1, 0.04f, 2}, {0, 0, -1}, "Panel"));
  RaycastHit hit;
  ASSERT_TRUE(t.world.physics().Raycast({3, 0.04f, -1}, {-1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.entity->Name(), "Panel");
  EXPECT_NEAR(hit.point.x, 0.05f, 0.01f);

  // Swinging it back works the same way round.
  t.world.tweens().RotateTo(t.Get("Hinge"), {0, 0, 0}, 0.5f);
  t.Step(1.0);
  EXPECT_TRUE(RayHits({1, 1, 2}, {0, 0, -1}, "Panel"));
}

// A collider moved while hidden is put where it belongs when shown again.
TEST_F(DoorTest, ADoorMovedWhileHiddenIsWhereItBelongsWhenShown) {
  t.Get("Hinge").SetActive(false);
  t.Get("Hinge").transform().SetEulerAngles({0, 90, 0});
  t.Frames(2);
  EXPECT_FALSE(RayHits({3, 0.04f, -1}, {-1, 0, 0}, "Panel"));
  t.Get("Hinge").SetActive(true);
  EXPECT_TRUE(RayHits({3, 0.04f, -1}, {-1, 0, 0}, "Panel"));
  EXPECT_FALSE(RayHits({1, 1, 2}, {0, 0, -1}, "Panel"));
}

}  // namespace
}  // namespace platform::physics::test
