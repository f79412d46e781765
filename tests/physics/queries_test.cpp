// Ray and sphere casts: layer masks, triggers, nearest hit, casts that start
// inside a collider, shapes placed with rotation, scale and centre offsets.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace platform::physics::test {
namespace {

constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr std::uint32_t kDefaultRayMask = ~(1u << 2);  // every layer but "Ignore Raycast"

using QueryTest = PhysicsTest;

struct MaskCase {
  const char* name;
  int layer;
  std::uint32_t mask;
  bool hits;
};

TEST_F(QueryTest, LayerMaskAloneDecidesWhatARayHits) {
  const MaskCase cases[] = {
      {"default layer, default mask", 0, kDefaultRayMask, true},
      {"ignore-raycast layer, default mask", 2, kDefaultRayMask, false},
      {"ignore-raycast layer, all layers", 2, kAll, true},
      {"top layer", 31, 1u << 31, true},
      {"empty mask", 0, 0, false},
      {"other layer only", 4, 1u << 5, false},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene local;
    BodyDesc desc = BoxDesc({0, 0, 5}, glm::vec3(1));
    desc.layer = c.layer;
    local.AddBody(desc);
    EXPECT_EQ(local.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, true).has_value(), c.hits);
  }
}

TEST_F(QueryTest, TriggersAreHitUnlessTheCastIgnoresThem) {
  BodyDesc trigger = BoxDesc({0, 0, 3}, glm::vec3(1));
  trigger.isTrigger = true;
  const BodyId volume = scene.AddBody(trigger);
  const BodyId wall = AddBox({0, 0, 10}, glm::vec3(1));

  EXPECT_EQ(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, true)->body, volume);
  EXPECT_EQ(scene.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll, false)->body, wall);
  EXPECT_EQ(scene.SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, kAll, true)->body, volume);
  EXPECT_EQ(scene.SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, kAll, false)->body, wall);
}

TEST_F(QueryTest, RayReportsTheNearestOfSeveral) {
  // Added far to near, so insertion order cannot be what picks the winner.
  AddBox({0, 0, 20}, glm::vec3(1));
  BodyDesc middle = BoxDesc({0, 0, 12}, glm::vec3(1));
  middle.payload = 12;
  scene.AddBody(middle);
  BodyDesc nearest = BoxDesc({0.5f, 0, 6}, glm::vec3(1));
  nearest.payload = 6;
  const BodyId id = scene.AddBody(nearest);

  const auto hit = scene.Raycast({0, 0, 0}, {0, 0, 2}, 100, kAll, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, id);
  EXPECT_EQ(hit->payload, 6u);
  EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 5.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(QueryTest, RayRespectsItsLengthAndIsPreciseWhenUnbounded) {
  AddBox({0, 0, 5.5f}, glm::vec3(0.5f));
  EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 4.9f, kAll, true));
  // "Infinitely far" callers pass a huge length; the hit must stay exact.
  const auto far = scene.Raycast({0, 0, 0}, {0, 0, 1}, 1e9f, kAll, true);
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->distance, 5.0f, 1e-4f);
  EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 0}, 100, kAll, true));
  EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 1}, 0, kAll, true));
}

TEST_F(QueryTest, CastsIgnoreTheCollidersTheyStartIn) {
  // The look ray starts inside the player's capsule and often inside a
  // trigger volume around a room; neither may swallow it.
  const CharacterId player = AddCharacter({0, 1.1f, 0});
  BodyDesc room = BoxDesc({0, 1, 0}, {4, 2, 4});
  room.isTrigger = true;
  scene.AddBody(room);
  const BodyId target = AddBox({0, 1.5f, 8}, glm::vec3(0.5f));
  const BodyId floor = AddFloor();

  const auto look = scene.Raycast({0, 1.6f, 0}, {0, 0, 1}, 100, kAll, true);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->body, target);

  const auto down = scene.Raycast({0, 1.6f, 0}, {0, -1, 0}, 10, kAll, true);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->body, floor);

  // The ground check of the first-person body: a sphere of the capsule's
  // radius from its centre, down half its height.
  const auto ground = scene.SphereCast({0, 1.1f, 0}, kRadius, {0, -1, 0}, kHeight, kAll, false);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->body, floor);
  EXPECT_NEAR(ground->normal.y, 1.0f, 1e-4f);
  EXPECT_NE(ground->body, scene.CharacterBody(player));
}

TEST_F(QueryTest, DisabledRemovedAndRelayeredBodiesDropOut) {
  const BodyId box = AddBox({0, 0, 5}, glm::vec3(1));
  const auto cast = [&] { return scene.Raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultRayMask, true).has_value(); };
  ASSERT_TRUE(cast());
  scene.SetEnabled(box, false);
  EXPECT_FALSE(cast());
  scene.SetEnabled(box, true);
  EXPECT_TRUE(cast());
  scene.SetLayer(box, 2);
  EXPECT_FALSE(cast());
  scene.SetLayer(box, 0);
  scene.RemoveBody(box);
  EXPECT_FALSE(cast());
  EXPECT_FALSE(scene.HasBody(box));
}

TEST_F(QueryTest, MeshesAreTwoSidedAndFaceTheCaster) {
  TriangleMesh quad;
  quad.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  quad.indices = {0, 2, 1, 0, 3, 2};
  BodyDesc desc;
  desc.shape = quad;
  desc.pose.position = {0, 1, 0};
  const BodyId mesh = scene.AddBody(desc);

  const auto fromAbove = scene.Raycast({1, 5, 1}, {0, -1, 0}, 10, kAll, true);
  const auto fromBelow = scene.Raycast({1, -5, 1}, {0, 1, 0}, 10, kAll, true);
  ASSERT_TRUE(fromAbove && fromBelow);
  EXPECT_EQ(fromAbove->body, mesh);
  EXPECT_NEAR(fromAbove->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(fromAbove->normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(fromBelow->distance, 6.0f, 1e-4f);
  EXPECT_NEAR(fromBelow->normal.y, -1.0f, 1e-4f);
}

TEST_F(QueryTest, PoseCentreAndScalePlaceTheShape) {
  // A unit box centred 2 units along the owner's local x, scaled 2x on x,
  // owner turned 90 degrees about y: local +x now points along world -z.
  BodyDesc desc = BoxDesc({0, 0, 0}, glm::vec3(0.5f));
  desc.center = {1, 0, 0};
  desc.scale = {2, 1, 1};
  desc.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const BodyId id = scene.AddBody(desc);

  // Centre lands at world z = -2 and spans 2 units along z.
  const auto hit = scene.Raycast({0, 0, -10}, {0, 0, 1}, 100, kAll, true);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -3.0f, 1e-3f);
  const Pose pose = scene.GetPose(id);
  EXPECT_NEAR(glm::length(pose.position), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(pose.rotation, desc.pose.rotation)), 1.0f, 1e-5f);
}

struct PrimitiveCase {
  const char* name;
  Shape shape;
  glm::vec3 origin, direction;
  float distance;  // < 0: no hit
  glm::vec3 normal;
};

TEST_F(QueryTest, RaysMeetPrimitivesExactly) {
  const Capsule upright{0.5f, 3.0f, Axis::Y};  // segment from y = -1 to 1
  const Capsule lying{0.5f, 3.0f, Axis::X};
  const PrimitiveCase cases[] = {
      {"capsule side", upright, {-5, 0, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
      {"capsule top", upright, {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
      {"capsule cap from the side", upright, {-5, 1.3f, 0}, {1, 0, 0}, 4.6f, {-0.8f, 0.6f, 0}},
      {"over the capsule", upright, {-5, 1.6f, 0}, {1, 0, 0}, -1, {}},
      {"inside the capsule", upright, {0, 0.9f, 0.2f}, {1, 0, 0}, -1, {}},
      {"lying capsule end", lying, {5, 0, 0}, {-1, 0, 0}, 3.5f, {1, 0, 0}},
      {"lying capsule from below", lying, {0.7f, -5, 0}, {0, 1, 0}, 4.5f, {0, -1, 0}},
      {"sphere", Sphere{1}, {0, 0, -3}, {0, 0, 1}, 2.0f, {0, 0, -1}},
      {"sphere off centre", Sphere{1}, {0.6f, 0, -3}, {0, 0, 1}, 2.2f, {0.6f, 0, -0.8f}},
      {"sphere missed", Sphere{1}, {1.01f, 0, -3}, {0, 0, 1}, -1, {}},
      {"box face near an edge", Box{{1, 2, 3}}, {-4, 1.9f, 2.9f}, {1, 0, 0}, 3.0f, {-1, 0, 0}},
      // Straight into an edge: the first of the two faces, by axis order.
      {"box edge", Box{glm::vec3(1)}, {3, 3, 0}, glm::normalize(glm::vec3(-1, -1, 0)), 2.8284271f, {1, 0, 0}},
      {"inside the box", Box{glm::vec3(1)}, {0.5f, 0, 0}, {1, 0, 0}, -1, {}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene local;
    BodyDesc desc;
    desc.shape = c.shape;
    local.AddBody(desc);
    const auto hit = local.Raycast(c.origin, c.direction, 100, kAll, true);
    ASSERT_EQ(hit.has_value(), c.distance >= 0);
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-4f);
  }
}

struct SlopeCase {
  const char* name;
  bool mesh;
};

TEST_F(QueryTest, SphereCastReportsTheSlopeNormal) {
  const float angle = glm::radians(30.0f);
  const glm::vec3 expected(-std::sin(angle), std::cos(angle), 0);  // slope rising towards +x
  for (const SlopeCase c : {SlopeCase{"box ramp", false}, SlopeCase{"mesh ramp", true}}) {
    SCOPED_TRACE(c.name);
    PhysicsScene local;
    const glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    BodyDesc ramp;
    ramp.pose.rotation = tilt;
    if (c.mesh) {
      TriangleMesh plane;
      plane.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
      plane.indices = {0, 1, 2, 0, 2, 3};
      ramp.shape = plane;
    } else {
      ramp.shape = Box{{5, 0.5f, 5}};
      ramp.center = {0, -0.5f, 0};  // top face through the pivot
    }
    local.AddBody(ramp);
    const auto hit = local.SphereCast({0, 5, 0}, 0.4f, {0, -1, 0}, 10, kAll, false);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(glm::dot(hit->normal, expected), 1.0f, 1e-3f);
    // The sphere comes to rest touching the plane through the origin.
    const glm::vec3 centre(0, 5 - hit->distance, 0);
    EXPECT_NEAR(glm::dot(centre, expected), 0.4f, 2e-3f);
  }
}

}  // namespace
}  // namespace platform::physics::test
