// Colliders, rigid bodies, the character controller and navigation agents as
// scripts and scene files see them.
#include <gtest/gtest.h>

#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Records trigger hooks in the shared trace.
class TriggerProbe : public Script {
 public:
  void OnTriggerEnter(Collider& o) override { probe::Trace().push_back("enter " + o.entity().Name()); }
  // Stays are counted and kept out of the trace, because their number depends on the physics steps
  // and would blur the order of enter and exit.
  void OnTriggerStay(Collider& o) override { stays++; }
  void OnTriggerExit(Collider& o) override { probe::Trace().push_back("exit " + o.entity().Name()); }
  int stays = 0;
  static void Describe(TypeBuilder<TriggerProbe>&) {}
};

// Hears of hits through the CapsuleHitReceiver interface, which it implements beside Script, and
// keeps the names in the order of the hits.
class HitProbe : public Script, public CapsuleHitReceiver {
 public:
  std::vector<std::string> hits;
  void OnCapsuleHit(const CapsuleHit& h) override { hits.push_back(h.entity->Name()); }
  static void Describe(TypeBuilder<HitProbe>&) {}
};

const TypeRegistry& Types() {
  static TypeRegistry* r = [] {
    auto* reg = new TypeRegistry();
    reg->Register<TriggerProbe>("TriggerProbe");
    reg->Register<HitProbe>("HitProbe");
    return reg;
  }();
  return *r;
}

// The floor's top is at y 0 and the wall's near face at z 2.9. The glass stands between z -2 and
// the player, and the capsule starts 0.1 above the floor: centre 1.1 minus half its height of 2.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Wall", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [16, 2, 0.2]}]},
  {"name": "Glass", "layer": "Ignore Raycast", "position": [0, 1, -1], "components": [{"type": "BoxCollider", "size": [6, 2, 0.1]}]},
  {"name": "Zone", "position": [5, 1, -2], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerProbe"}]},
  {"name": "Ramp", "position": [-9, 0, -2], "rotation": [0, 0, 30], "components": [{"type": "BoxCollider", "size": [3, 0.2, 3]}]},
  {"name": "Player", "position": [0, 1.1, 0], "components": [{"type": "CharacterCapsule", "radius": 0.4, "height": 2}, {"type": "HitProbe"}]}
]})";

class PhysicsComponents : public ::testing::Test {
 protected:
  // One frame runs after the load, so each test starts with the scripts started. The load is
  // checked with EXPECT because the ASSERT macros cannot be used in a constructor.
  PhysicsComponents() : t(Types()) {
    probe::Trace().clear();
    EXPECT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
  }
  TestWorld t;
  Physics& physics() { return t.world.physics(); }
};

TEST_F(PhysicsComponents, RayCastsHonourMasksAndTriggers) {
  RaycastHit hit;
  // The default mask skips "Ignore Raycast": the glass lets the ray through to the wall.
  ASSERT_TRUE(physics().Raycast({0, 1, -2}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.entity->Name(), "Player") << "through the glass to the capsule";
  // With each layer in the mask, the glass at z -1 is reached before the player at z 0.
  ASSERT_TRUE(physics().Raycast({0, 1, -2}, {0, 0, 1}, hit, 10, LayerMask::Everything()));
  EXPECT_EQ(hit.entity->Name(), "Glass");
  // Starts at z 0.6, outside the capsule's radius of 0.4, so the player is not in the way.
  ASSERT_TRUE(physics().Raycast({0, 1, 0.6f}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.entity->Name(), "Wall");
  // The wall's centre is at z 3 and it is 0.2 thick, so its near face is at 2.9; from 0.6 that is
  // 2.3.
  EXPECT_NEAR(hit.distance, 2.3f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  EXPECT_FALSE(physics().Raycast({0, 1, 0.6f}, {0, 0, 1}, hit, 2)) << "out of reach";
  // Triggers are hit unless the cast says otherwise.
  ASSERT_TRUE(physics().Raycast({5, 1, -5}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.entity->Name(), "Zone");
  // The entity is read only if the cast hit something, since a miss need not fill in hit. Hitting
  // another object would also be acceptable.
  EXPECT_FALSE(physics().Raycast({5, 1, -5}, {0, 0, 1}, hit, 10, LayerMask::DefaultRaycast(), false) &&
               hit.entity->Name() == "Zone");
  // Hiding an object takes its collider out of the world.
  t.Get("Wall").SetActive(false);
  // No frame runs after hiding, so the collider must leave the physics world at once.
  EXPECT_FALSE(physics().Raycast({0, 1, 0.6f}, {0, 0, 1}, hit, 10) && hit.entity->Name() == "Wall");
}

TEST_F(PhysicsComponents, SphereCastReportsTheSlopeNormal) {
  RaycastHit hit;
  ASSERT_TRUE(physics().SphereCast({-9, 3, -2}, 0.3f, {0, -1, 0}, hit, 5));
  EXPECT_EQ(hit.entity->Name(), "Ramp");
  // A surface turned by 30 degrees has a normal tilted 30 degrees from straight up, and the arc
  // cosine of its y gives that angle back.
  EXPECT_NEAR(glm::degrees(std::acos(hit.normal.y)), 30, 1);
}

TEST_F(PhysicsComponents, TheCapsuleSlidesAlongAWallAndReportsItsHits) {
  auto& cc = t.Get<CharacterCapsule>("Player");
  // The moves ask for 3.6 sideways, 6 towards the wall and a steady push down that keeps the
  // capsule on the floor.
  for (int i = 0; i < 120; ++i) cc.Move(vec3(0.03f, -0.1f, 0.05f));
  vec3 p = t.Get("Player").transform().Position();
  // Wall centre 3, less half its thickness 0.1 and the capsule radius 0.4, gives 2.5; the 0.02 is
  // tolerance.
  EXPECT_LT(p.z, 3 - 0.1f - 0.4f + 0.02f) << "stays in front of the wall";
  // Most of the requested 3.6 must remain: the wall takes away the motion into it, not the motion
  // along it.
  EXPECT_GT(p.x, 3) << "slides sideways along it";
  EXPECT_TRUE(cc.Flags() & CollidedBelow) << cc.Flags() << " grounded " << cc.IsGrounded() << " y " << p.y;
  auto& hits = t.Get<HitProbe>("Player").hits;
  EXPECT_NE(std::find(hits.begin(), hits.end(), "Wall"), hits.end());
}

TEST_F(PhysicsComponents, CapsuleHitsReachReceiversAddedLaterAndOnlyLiveOnes) {
  auto& cc = t.Get<CharacterCapsule>("Player");
  auto& first = t.Get<HitProbe>("Player");
  cc.Move(vec3(0, -0.1f, 0));
  ASSERT_FALSE(first.hits.empty()) << "the floor";
  // Added after the capsule has already reported hits, so a list of receivers gathered once at the
  // first hit would miss it.
  auto& second = t.Get("Player").AddComponent<HitProbe>();
  first.SetEnabled(false);
  const std::size_t before = first.hits.size();
  cc.Move(vec3(0, -0.1f, 0));
  EXPECT_FALSE(second.hits.empty()) << "a receiver added after the first hits";
  EXPECT_EQ(first.hits.size(), before) << "a disabled one hears nothing";
  first.SetEnabled(true);
  t.world.Destroy(second);
  const std::size_t secondBefore = second.hits.size();
  cc.Move(vec3(0, -0.1f, 0));
  // The first receiver hears hits again once enabled, so being disabled did not remove it for
  // good.
  EXPECT_GT(first.hits.size(), before);
  EXPECT_EQ(second.hits.size(), secondBefore) << "a destroyed one hears nothing";
}

TEST_F(PhysicsComponents, TriggersReportEnterStayExitAndExitWhenHidden) {
  auto& cc = t.Get<CharacterCapsule>("Player");
  auto& zone = t.Get<TriggerProbe>("Zone");
  // Sets the position directly, without Move. The trigger must still notice the capsule inside the
  // zone.
  t.Get("Player").transform().SetPosition({5, 1.1f, -2});
  // Six frames are 0.1 s, about five physics steps, which leaves room for the enter and at least
  // three stays.
  t.Frames(6);
  EXPECT_EQ(probe::Trace(), std::vector<std::string>{"enter Player"});
  EXPECT_GE(zone.stays, 3);
  // Takes the player from x 5 to x 1, clear of the zone, which spans x 4 to 6.
  cc.Move({-4, 0, 0});
  t.Frames(3);
  EXPECT_EQ(probe::Trace(), (std::vector<std::string>{"enter Player", "exit Player"}));
  t.Get("Player").transform().SetPosition({5, 1.1f, -2});
  t.Frames(3);
  // Hiding counts as leaving, so each enter is matched by an exit even when the object did not
  // move out.
  t.Get("Player").SetActive(false);
  t.Frames(3);
  EXPECT_EQ(probe::Trace(), (std::vector<std::string>{"enter Player", "exit Player", "enter Player", "exit Player"}));
}

TEST(PhysicsBodies, LooseBoxFallsAndIsPushedWhileTheCapsuleStandsOnAnother) {
  TestWorld t(Types());
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Crate", "position": [0, 2, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "mass": 5}]},
    {"name": "Heavy", "position": [4, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "mass": 20}]},
    {"name": "Player", "position": [4, 2.2, 0], "components": [{"type": "CharacterCapsule", "radius": 0.3, "height": 1.6}]}
  ]})")) << t.FaultText();
  t.Step(1.5);
  // A box of height 1 rests with its centre 0.5 above the floor.
  EXPECT_NEAR(t.Get("Crate").transform().Position().y, 0.5f, 0.05f) << "fell onto the floor";
  auto& cc = t.Get<CharacterCapsule>("Player");
  for (int i = 0; i < 30; ++i) {
    // The capsule does not fall by itself in this test, so each frame pushes it down a little
    // until it rests on the box.
    cc.Move({0, -0.1f, 0});
    t.Frames(1);
  }
  EXPECT_TRUE(cc.IsGrounded());
  // The box top is at 1 and half the capsule's height of 1.6 is 0.8, so its centre stands at 1.8.
  EXPECT_NEAR(t.Get("Player").transform().Position().y, 1 + 0.8f, 0.15f) << "stands on the heavy box";
  EXPECT_NEAR(t.Get("Heavy").transform().Position().x, 4, 0.01f) << "without pushing it";
  // An impulse of 20 on a mass of 5 starts the crate at 4 m/s. It acts at the object's position,
  // the middle of the box, so it pushes without a lever arm.
  t.Get<RigidBody>("Crate").AddForceAtPosition({20, 0, 0}, t.Get("Crate").transform().Position(), ForceMode::Impulse);
  t.Step(0.5);
  EXPECT_GT(t.Get("Crate").transform().Position().x, 0.5f) << "a push from the side moves it";
}

TEST(Navigation, AnAgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({"navigation": {"agentRadius": 0.4},
    "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [12, 1, 12]}]},
    {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 2, 0.4]}]},
    {"name": "Crone", "position": [0, 0.5, -3], "components": [
      {"type": "NavAgent", "speed": 2, "stoppingDistance": 0.5, "baseOffset": 0.5}]}
  ]})")) << t.FaultText();
  t.Frames(1);
  auto& agent = t.Get<NavAgent>("Crone");
  ASSERT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(t.Get("Crone").transform().Position().y, 0.5f, 0.05f) << "base offset lifts the object";
  ASSERT_TRUE(agent.SetDestination({0, 0, 3}));
  // The straight line is 6 long, but the wall reaches x 4 on either side and the agent keeps 0.4
  // away, so the path bends out to about 4.4 and comes to over 10.
  EXPECT_GT(agent.RemainingDistance(), 8) << "the path goes around the wall";
  // At speed 2 this is time for about 24 units, more than twice the path.
  t.Step(12);
  vec3 p = t.Get("Crone").transform().Position();
  EXPECT_TRUE(agent.HasArrived());
  // Height is left out because the object rides 0.5 above the mesh while the goal is at y 0.
  EXPECT_LE(glm::length(vec3(p.x, 0, p.z - 3)), 0.5f + 0.05f);
  EXPECT_GT(glm::length(vec3(p.x, 0, p.z - 3)), 0.3f) << "stops at the stopping distance, not on the goal";
  EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
  // Off: out of the crowd; moved and on again: it snaps onto the mesh there.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({0, 0, -3}));
  t.Get("Crone").transform().SetPosition({3, 2, -4});
  agent.SetEnabled(true);
  // Checked with no frame in between: enabling alone brings the object from y 2 down to the mesh
  // plus its base offset.
  EXPECT_NEAR(t.Get("Crone").transform().Position().y, 0.5f, 0.05f);
  // Moved by script while on: the agent goes there too.
  t.Get("Crone").transform().SetPosition({-3, 0.5f, -4});
  // The agent has to accept the new place; if it kept its own old position, the next frames would
  // pull the object back to x 3.
  t.Frames(2);
  EXPECT_NEAR(t.Get("Crone").transform().Position().x, -3, 0.05f);
  // The floor ends at 6 in x and z, so no mesh lies near 50 and the request is refused instead of
  // being moved to the closest edge.
  EXPECT_FALSE(agent.SetDestination({50, 0, 50})) << "nothing of the mesh near";
}

}  // namespace
