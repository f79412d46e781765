// Rigid bodies: falling and resting, impulses, kinematic switching and
// pushing, waking, gravity and drag, determinism, static triangles.
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace platform::physics::test {
namespace {

using BodyTest = PhysicsTest;

// Time is counted in steps here. The pusher test fixes the scale: 0.04 m per step must read as 2
// m/s, so a step is 0.02 s and 150 steps are 3 s.
void Steps(PhysicsScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Step(kStep);
}

TEST_F(BodyTest, DynamicBoxFallsAndRestsOnTheFloor) {
  AddFloor();
  // Sizes are half extents, so a settled box has its centre at y = 0.5. From y = 3 it falls 2.5 m,
  // and the velocity check makes sure it has come to rest there and is not merely passing.
  const BodyId box = AddBox({0, 3, 0}, glm::vec3(0.5f), Motion::Dynamic);
  Steps(scene, 150);
  const Pose pose = scene.GetPose(box);
  EXPECT_NEAR(pose.position.y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(scene.GetVelocity(box)), 0.0f, 0.05f);
}

TEST_F(BodyTest, ImpulseAtTheSidePushesALooseBox) {
  AddFloor();
  const BodyId box = AddBox({0, 0.5f, 0}, glm::vec3(0.5f), Motion::Dynamic);
  Steps(scene, 25);
  // Read after settling, so the impulse lands on the middle of the box's real -x face. Its line
  // runs through the centre, which is why z must hardly change.
  const glm::vec3 before = scene.GetPose(box).position;
  // What the first-person body does when it walks into a loose box.
  scene.ApplyImpulse(box, {3, 0, 0}, before + glm::vec3(-0.5f, 0, 0));
  Steps(scene, 25);
  const glm::vec3 after = scene.GetPose(box).position;
  EXPECT_GT(after.x - before.x, 0.3f);
  EXPECT_NEAR(after.z, before.z, 0.05f);
}

// No floor is needed, since neither body may fall. The poses are compared exactly because even a
// tiny drift would mean the impulse got through.
TEST_F(BodyTest, ImpulsesLeaveStaticAndKinematicBodiesAlone) {
  const BodyId wall = AddBox({0, 0, 0}, glm::vec3(1));
  const BodyId door = AddBox({5, 0, 0}, glm::vec3(1), Motion::Kinematic);
  for (BodyId id : {wall, door}) scene.ApplyImpulse(id, {100, 0, 0}, {0, 0, 0});
  Steps(scene, 10);
  EXPECT_EQ(scene.GetPose(wall).position, glm::vec3(0, 0, 0));
  EXPECT_EQ(scene.GetPose(door).position, glm::vec3(5, 0, 0));
}

TEST_F(BodyTest, KinematicBodiesHoldStillUntilLetGo) {
  const BodyId box = AddBox({0, 5, 0}, glm::vec3(0.5f), Motion::Dynamic);
  scene.SetKinematic(box, true);
  EXPECT_EQ(scene.GetMotion(box), Motion::Kinematic);
  Steps(scene, 20);
  EXPECT_EQ(scene.GetPose(box).position.y, 5.0f);
  scene.SetKinematic(box, false);
  Steps(scene, 20);
  // 20 steps are 0.4 s, in which free fall covers about 0.78 m, so 4.5 leaves room while still
  // proving that gravity acts again.
  EXPECT_LT(scene.GetPose(box).position.y, 4.5f);

  const BodyId wall = AddBox({10, 0, 0}, glm::vec3(1));
  // The switch works only between dynamic and kinematic: asking for kinematic on a static body
  // must leave it static.
  scene.SetKinematic(wall, true);
  EXPECT_EQ(scene.GetMotion(wall), Motion::Static);
}

TEST_F(BodyTest, MovedKinematicBodyHasVelocityAndPushesBoxes) {
  AddFloor();
  const BodyId pusher = AddBox({-2, 0.5f, 0}, glm::vec3(0.5f), Motion::Kinematic);
  const BodyId box = AddBox({0, 0.5f, 0}, glm::vec3(0.4f), Motion::Dynamic);
  Steps(scene, 10);
  for (int i = 1; i <= 50; ++i) {
    // The pose is set before each step, and the body's velocity follows from the distance covered:
    // 0.04 m in 0.02 s is 2 m/s. The pusher's front face starts at x = -1.5 and meets the box's
    // face at -0.4 in the 28th step, then carries it along.
    scene.SetPose(pusher, {-2 + 0.04f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    scene.Step(kStep);
  }
  EXPECT_NEAR(scene.GetVelocity(pusher).x, 2.0f, 1e-3f);
  EXPECT_GT(scene.GetPose(box).position.x, 0.5f);
}

// More boxes landing at once than the room made for touching pairs: every
// one of them lands exactly as a box alone on the floor does.
TEST_F(BodyTest, PairsPastThePreparedRoomCollideAllTheSame) {
  constexpr int kSide = 20;
  // Keeps the test meaningful: if the room grew to 400 pairs or more, these boxes would no longer
  // exceed it, and the build stops instead of the test passing for nothing.
  static_assert(kSide * kSide > kContactPairRoom);
  // Integer division and remainder lay the boxes out in a grid: i = 21 gives column 1, row 1, so x
  // = z = (1 - 10) * 1.5 = -13.5. Boxes 1 m wide at 1.5 m spacing never touch each other, only the
  // floor.
  auto place = [](int i) { return glm::vec3((i % kSide - kSide / 2) * 1.5f, 2, (i / kSide - kSide / 2) * 1.5f); };
  AddFloor();
  std::vector<BodyId> boxes;
  for (int i = 0; i < kSide * kSide; ++i) boxes.push_back(AddBox(place(i), glm::vec3(0.5f), Motion::Dynamic));
  Steps(scene, 100);

  PhysicsScene alone;
  alone.AddBody(BoxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
  const BodyId lone = alone.AddBody(BoxDesc(place(0), glm::vec3(0.5f), Motion::Dynamic));
  Steps(alone, 100);
  const Pose expected = alone.GetPose(lone);
  // Checks the reference first, as matching a lone box that had itself gone through the floor
  // would prove nothing.
  ASSERT_NEAR(expected.position.y, 0.5f, 0.02f);
  for (int i = 0; i < kSide * kSide; ++i) {
    const Pose pose = scene.GetPose(boxes[i]);
    ASSERT_NEAR(pose.position.y, expected.position.y, 1e-4f) << "box " << i;
    // Compares how far each box travelled from its own start, so sideways drift shows up too, not
    // just a wrong height.
    ASSERT_NEAR(glm::length(pose.position - place(i) - (expected.position - place(0))), 0.0f, 1e-4f) << "box " << i;
  }
}

TEST_F(BodyTest, RemovingSupportWakesSleepingBodies) {
  const BodyId shelf = AddBox({0, 1, 0}, {1, 0.1f, 1});
  // The box's underside is at 1.35 - 0.25 = 1.1, exactly the shelf's top, so it starts at rest.
  const BodyId box = AddBox({0, 1.35f, 0}, glm::vec3(0.25f), Motion::Dynamic);
  Steps(scene, 250);  // long enough for the box to fall asleep
  const float resting = scene.GetPose(box).position.y;
  // Nothing touches the sleeping box itself here; taking away its support has to wake it.
  scene.SetEnabled(shelf, false);
  Steps(scene, 20);
  EXPECT_LT(scene.GetPose(box).position.y, resting - 0.2f);
}

TEST_F(BodyTest, GravityAndDragSettingsApply) {
  BodyDesc floating = BoxDesc({0, 5, 0}, glm::vec3(0.5f), Motion::Dynamic);
  floating.dynamics.useGravity = false;
  const BodyId still = scene.AddBody(floating);
  const BodyId free = AddBox({5, 5, 0}, glm::vec3(0.5f), Motion::Dynamic);
  BodyDesc draggy = BoxDesc({10, 5, 0}, glm::vec3(0.5f), Motion::Dynamic);
  draggy.dynamics.drag = 5;
  const BodyId slowed = scene.AddBody(draggy);
  Steps(scene, 25);
  EXPECT_EQ(scene.GetPose(still).position.y, 5.0f);
  EXPECT_LT(scene.GetVelocity(slowed).y, 0.0f);
  // Both velocities are negative, so greater means slower: with the free box at -4.8 m/s, the
  // slowed one must be above -2.4.
  EXPECT_GT(scene.GetVelocity(slowed).y, 0.5f * scene.GetVelocity(free).y);

  scene.SetDynamics(still, Dynamics{});  // gravity back on
  Steps(scene, 10);
  EXPECT_LT(scene.GetPose(still).position.y, 5.0f);
}

// Builds the same small world and script twice: every pose must match bit for bit.
std::vector<Pose> RunScript() {
  PhysicsScene scene;
  scene.AddBody(BoxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
  std::vector<BodyId> boxes;
  for (int i = 0; i < 6; ++i) {
    // A leaning stack: each box sits 0.3 further along x and is turned 0.2 rad more than the one
    // below, so the run is full of uneven contacts where any difference in solving order would
    // show.
    BodyDesc desc = BoxDesc({0.3f * float(i), 0.5f + 1.05f * float(i), 0.1f * float(i)}, glm::vec3(0.5f), Motion::Dynamic);
    desc.pose.rotation = glm::angleAxis(0.2f * float(i), glm::normalize(glm::vec3(1, 1, 0)));
    boxes.push_back(scene.AddBody(desc));
  }
  CharacterDesc walker;
  walker.position = {-3, 1.2f, 0};
  const CharacterId character = scene.AddCharacter(walker);
  for (int step = 0; step < 200; ++step) {
    if (step == 50) scene.ApplyImpulse(boxes[2], {4, 1, -2}, {0.6f, 2.6f, 0.2f});
    scene.Move(character, {0.05f, -0.05f, 0.01f});
    scene.Step(kStep);
  }
  std::vector<Pose> poses;
  for (BodyId id : boxes) poses.push_back(scene.GetPose(id));
  // The character goes last, dressed as a pose with no rotation, so one loop compares everything;
  // index 6 in a failure message is the character.
  poses.push_back({scene.GetCharacterPosition(character), glm::quat(1, 0, 0, 0)});
  return poses;
}

TEST_F(BodyTest, SameInputsGiveTheSameResults) {
  const std::vector<Pose> first = RunScript();
  const std::vector<Pose> second = RunScript();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Exact equality on purpose: a tolerance would hide small differences that grow over a longer
    // run.
    EXPECT_EQ(first[i].position, second[i].position) << "body " << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << "body " << i;
  }
}

TEST_F(BodyTest, StaticTrianglesCoverOnlyEnabledStaticSolids) {
  AddBox({0, 0, 0}, {1, 2, 3});
  BodyDesc trigger = BoxDesc({5, 0, 0}, glm::vec3(1));
  trigger.isTrigger = true;
  scene.AddBody(trigger);
  AddBox({10, 0, 0}, glm::vec3(1), Motion::Dynamic);
  scene.SetEnabled(AddBox({15, 0, 0}, glm::vec3(1)), false);
  AddCharacter({20, 0, 0});

  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  scene.CollectStaticTriangles(vertices, indices);
  // One box is 6 faces of 2 triangles, 36 indices. The trigger, the dynamic box, the disabled box
  // and the character must add none.
  ASSERT_EQ(indices.size(), 36u);
  for (const glm::vec3& v : vertices) {
    EXPECT_EQ(glm::abs(v), glm::vec3(1, 2, 3));
  }
  // Faces wind outwards: cross(b - a, c - a) points away from the centre.
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
    // The box is centred on the origin, so a triangle's centroid doubles as the outward direction.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
  }
}

TEST_F(BodyTest, StaleIdsAreHarmless) {
  const BodyId box = AddBox({0, 0, 0}, glm::vec3(1));
  scene.RemoveBody(box);
  // Removing twice is deliberate: the second call gets an id whose body is already gone.
  scene.RemoveBody(box);
  scene.SetPose(box, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  scene.SetEnabled(box, true);
  scene.ApplyImpulse(box, {1, 0, 0}, {0, 0, 0});
  scene.SetKinematic(BodyId{12345}, true);
  EXPECT_EQ(scene.GetPose(box).position, glm::vec3(0));
  // Enabling a removed body must not bring it back, and its pose reads as zero despite the SetPose
  // above.
  EXPECT_FALSE(scene.IsEnabled(box));
  EXPECT_EQ(scene.Move(CharacterId{7}, {1, 0, 0}).moved, glm::vec3(0));
  scene.Step(kStep);
  EXPECT_TRUE(scene.TriggerEvents().empty());
}

}  // namespace
}  // namespace platform::physics::test
