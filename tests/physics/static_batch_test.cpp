// Static bodies join the broadphase in batches: whatever order bodies come
// in, casts and contacts see every static body from the moment it is made,
// whether it joined with many others (a level loading) or alone into a
// large level (a wall shown later).
#include "physics_fixture.h"

namespace platform::physics::test {
namespace {

using StaticBatchTest = PhysicsTest;

// A floor of 1 x 1 tiles, top face at y = 0, centred on the origin.
void AddTiles(PhysicsScene& scene, int side) {
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z)
      scene.AddBody(BoxDesc({x - side / 2 + 0.5f, -0.5f, z - side / 2 + 0.5f}, {0.5f, 0.5f, 0.5f}));
}

void Steps(PhysicsScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Step(kStep);
}

TEST_F(StaticBatchTest, ABoxMadeBeforeTheFloorStillLandsOnIt) {
  const BodyId box = AddBox({0.2f, 2, 0.3f}, glm::vec3(0.25f), Motion::Dynamic);
  AddTiles(scene, 30);  // 900 walls made after the box, as a level's load makes them
  Steps(scene, 150);
  EXPECT_NEAR(scene.GetPose(box).position.y, 0.25f, 0.02f);
}

TEST_F(StaticBatchTest, BoxesMadeBeforeAndAfterRestOnFloorsMadeInBetween) {
  // A sleeping box on the first floor, a level made around it, a box after.
  AddFloor();
  const BodyId early = AddBox({5, 0.25f, 5}, glm::vec3(0.25f), Motion::Dynamic);
  Steps(scene, 100);
  for (int i = 0; i < 200; ++i) AddBox({-10.0f + i * 0.1f, 1.5f, -8}, {0.04f, 0.5f, 0.5f});
  const BodyId late = AddBox({-5, 3, -8}, glm::vec3(0.25f), Motion::Dynamic);
  Steps(scene, 150);
  EXPECT_NEAR(scene.GetPose(early).position.y, 0.25f, 0.02f);
  EXPECT_NEAR(scene.GetPose(late).position.y, 2.25f, 0.03f) << "lands on the strip of walls";
}

TEST_F(StaticBatchTest, CastsSeeStaticBodiesBeforeAnyStep) {
  AddTiles(scene, 20);
  const BodyId wall = AddBox({0, 1, 5}, {2, 1, 0.1f});
  const BodyId gone = AddBox({0, 1, 3}, {2, 1, 0.1f});
  scene.RemoveBody(gone);  // removed while it waited to join
  auto ahead = scene.Raycast({0, 1, 0}, {0, 0, 1}, 100, ~0u, false);
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->body, wall);
  EXPECT_NEAR(ahead->distance, 4.9f, 1e-4f);
  auto down = scene.SphereCast({3.5f, 2, 3.5f}, 0.2f, {0, -1, 0}, 10, ~0u, false);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
}

TEST_F(StaticBatchTest, AWallMadeAloneIntoALargeLevelIsSeenAndHeld) {
  AddTiles(scene, 40);  // 1,600 walls in the fixed tree
  Steps(scene, 2);
  const BodyId shelf = AddBox({7.5f, 1, 7.5f}, {0.5f, 0.05f, 0.5f});
  auto hit = scene.Raycast({7.5f, 5, 7.5f}, {0, -1, 0}, 10, ~0u, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, shelf);
  const BodyId box = AddBox({7.5f, 2, 7.5f}, glm::vec3(0.2f), Motion::Dynamic);
  Steps(scene, 150);
  EXPECT_NEAR(scene.GetPose(box).position.y, 1.25f, 0.02f);
}

TEST_F(StaticBatchTest, ACastBeforeTheFirstStepChangesNothingThatFollows) {
  // A cast makes the waiting walls join before the step widens their
  // bounds; a capsule walking over them must fare exactly as without it.
  auto walk = [](bool castFirst) {
    PhysicsScene s;
    AddTiles(s, 20);
    const BodyId box = s.AddBody(BoxDesc({1.3f, 2, 0.4f}, glm::vec3(0.3f), Motion::Dynamic));
    if (castFirst) {
      EXPECT_TRUE(s.Raycast({0, 5, 0}, {0, -1, 0}, 10, ~0u, false));
    }
    CharacterDesc d;
    d.shape.radius = kRadius;
    d.shape.height = kHeight;
    d.shape.skinWidth = kSkin;
    d.position = {-3, kRestLow + 0.01f, -3};
    const CharacterId c = s.AddCharacter(d);
    for (int i = 0; i < 90; ++i) {
      s.Move(c, glm::vec3(0.04f, -0.05f, 0.03f));
      s.Step(kStep);
    }
    return std::make_pair(s.GetCharacterPosition(c), s.GetPose(box).position);
  };
  const auto plain = walk(false), cast = walk(true);
  EXPECT_EQ(plain.first, cast.first);
  EXPECT_EQ(plain.second, cast.second);
  EXPECT_GE(plain.first.y, kRestLow - 1e-3f);
  EXPECT_LE(plain.first.y, kRestHigh);
}

TEST_F(StaticBatchTest, TheSameCallsGiveTheSameResults) {
  auto run = [] {
    PhysicsScene s;
    const BodyId box = s.AddBody(BoxDesc({0.3f, 3, 0.1f}, glm::vec3(0.3f), Motion::Dynamic));
    AddTiles(s, 25);
    for (int i = 0; i < 120; ++i) s.Step(kStep);
    return s.GetPose(box);
  };
  const Pose a = run(), b = run();
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.rotation, b.rotation);
}

}  // namespace
}  // namespace platform::physics::test
