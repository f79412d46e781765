// Scripts asking for places and sizes no world can hold are refused with a
// log line and the object stays as it was; physics keeps running.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/core/world_limits.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// Drives Transform's setters with values outside and exactly on the world's limits, then reads
// back both the transform and the log. A refused call has to leave position, rotation and scale
// alone and write a line, and an accepted one has to store its value without a line. The tests
// share no state, since each world is built anew.
TEST(WorldLimits, ScriptsCannotMoveObjectsOutOfTheWorld) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(Transform&)> move;
    const char* logged;
  };
  const Case cases[] = {
      {"position 1e13", [](Transform& t) { t.SetPosition({1e13f, 0, 0}); }, "Refused to set the position of 'Crate'"},
      {"local position NaN", [&](Transform& t) { t.SetLocalPosition({0, nan, 0}); }, "Refused to set the position of 'Crate'"},
      {"translate to infinity", [&](Transform& t) { t.Translate({0, 0, inf}); }, "Refused to set the position"},
      {"just past the limit", [](Transform& t) { t.SetPosition({0, kMaxCoordinate * 1.01f, 0}); }, "Refused to set the position"},
      {"scale 1e13", [](Transform& t) { t.SetLocalScale({1, 1e13f, 1}); }, "Refused to set the scale of 'Crate'"},
      {"rotation NaN", [&](Transform& t) { t.SetRotation(quat(nan, 0, 0, 0)); }, "Refused to set the rotation of 'Crate'"},
      {"euler angles infinite", [&](Transform& t) { t.SetLocalEulerAngles({inf, 0, 0}); }, "Refused to set the rotation"},
  };
  // Each case gets its own world because Logged searches that world's log: a refusal left by an
  // earlier case could otherwise satisfy a later one.
  for (const Case& c : cases) {
    TestWorld t;
    ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
                                       {"name": "Crate", "position": [1, 2, 3], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]}]})"))
        << t.FaultText();
    Transform& crate = t.Get("Crate").transform();
    t.Frames(1);
    // Read after the frame has run, since the crate has a rigid body and may no longer be exactly
    // at its loaded place (1, 2, 3).
    const vec3 before = crate.Position();
    const quat rotationBefore = crate.Rotation();
    c.move(crate);
    EXPECT_TRUE(t.Logged(c.logged)) << c.what;
    EXPECT_EQ(crate.Position(), before) << c.what;
    // The scene gives the crate no scale, so 1 on each axis is what it had before the call.
    EXPECT_EQ(crate.LocalScale(), vec3(1)) << c.what;
    EXPECT_EQ(crate.Rotation(), rotationBefore) << c.what;
    t.Frames(3);  // the physics step sees only what was accepted
    EXPECT_TRUE(Within(crate.Position(), kMaxCoordinate)) << c.what;
  }
}

// Each transform keeps its own values in range; a parent's scale multiplies
// them. Bullet freed its own memory twice with bodies reaching 1e13.
TEST(WorldLimits, CollidersThatParentsCarryOutOfTheWorldAreRefused) {
  TestWorld t;
  Transform& parent = t.Create("Giant").transform();
  Entity& box = t.Create("Box", &parent.entity());
  box.transform().SetLocalPosition({50000, 0, 0});
  t.Add<BoxCollider>(box).size = vec3(5000);
  Entity& walker = t.Create("Walker", &parent.entity());
  walker.transform().SetLocalPosition({0, 60000, 0});
  parent.SetLocalScale({10000, 10000, 10000});  // the box reaches 5e7 m, the walker 6e8 m up
  t.Add<CharacterCapsule>(walker);
  t.Frames(3);
  EXPECT_TRUE(t.Logged("Refused to add the collider of 'Giant/Box'"));
  EXPECT_TRUE(t.Logged("Refused to add the collider of 'Giant/Walker'"));

  // A collider that was in the world and is carried out by its parent stays where it was.
  Entity& crate = t.Create("Crate");
  t.Add<BoxCollider>(crate);
  t.Frames(1);
  parent.SetLocalScale({1, 1, 1});
  crate.transform().SetParent(&parent);
  crate.transform().SetLocalPosition({0, 0, 0});
  parent.SetLocalScale({10000, 10000, 10000});
  crate.transform().SetLocalPosition({90000, 0, 0});
  t.Frames(2);
  EXPECT_TRUE(t.Logged("Refused to move the collider of 'Giant/Crate'"));
  RaycastHit hit;
  EXPECT_TRUE(t.world.physics().Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.entity, &crate);
}

TEST(WorldLimits, AnObjectAskingAgainAndAgainIsLoggedOnce) {
  TestWorld t;
  Transform& o = t.Create("Falling").transform();
  // The heights run from -200000 to -200099, so the repeated requests all differ: the single line
  // counted below is due to the object, not to equal values.
  for (int i = 0; i < 100; ++i) o.SetPosition({0, -2e5f - static_cast<float>(i), 0});
  int lines = 0;
  for (const auto& l : t.LogLines()) lines += l.find("Refused to set the position of 'Falling'") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(o.Position(), vec3(0));
}

TEST(WorldLimits, PlacesInsideTheLimitAreAccepted) {
  TestWorld t;
  Transform& o = t.Create("Far").transform();
  // The limit itself still belongs to the world, on both signs; the table above has 1.01 times the
  // same limit refused.
  o.SetPosition({kMaxCoordinate, -kMaxCoordinate, 0});
  o.SetLocalScale({kMaxScale, 0.001f, 1});
  EXPECT_EQ(o.Position(), vec3(kMaxCoordinate, -kMaxCoordinate, 0));
  EXPECT_EQ(o.LocalScale(), vec3(kMaxScale, 0.001f, 1));
  EXPECT_FALSE(t.Logged("Refused"));
}

}  // namespace
}  // namespace platform
