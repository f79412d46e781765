#include "desktop/light_culling.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

SceneLight Point(glm::vec3 at, float range) { return {LightKind::Point, at, range, {0, 0, 1}, 0}; }

SceneLight Spot(glm::vec3 at, glm::vec3 axis, float range, float coneDegrees) {
  return {LightKind::Spot, at, range, glm::normalize(axis), std::cos(glm::radians(coneDegrees * 0.5f))};
}

TEST(LightCulling, LightsReachOnlyTheMeshesTheyCanTouch) {
  struct Case {
    const char* what;
    SceneLight light;
    BoundingSphere sphere;
    bool reaches;
  };
  const Case cases[] = {
      {"point, sphere inside its range", Point({0, 0, 0}, 5), {{3, 0, 0}, 0.5f}, true},
      {"point, sphere just touching the range", Point({0, 0, 0}, 5), {{5.9f, 0, 0}, 1}, true},
      {"point, sphere beyond the range", Point({0, 0, 0}, 5), {{7, 0, 0}, 1}, false},
      {"spot, sphere on the axis", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), {{0, 0, 6}, 0.5f}, true},
      {"spot, sphere behind the lamp", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), {{0, 0, -3}, 1}, false},
      {"spot, big sphere around the lamp", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), {{0, 0, -1}, 2}, true},
      {"spot, sphere off to the side of the cone", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), {{5, 0, 2}, 1}, false},
      {"spot, sphere grazing the cone's side", Spot({0, 0, 0}, {0, 0, 1}, 10, 90), {{3, 0, 2}, 1}, true},
      {"spot, sphere past the reach along the axis", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), {{0, 0, 12}, 1}, false},
      {"directional, anywhere", {LightKind::Directional, {0, 0, 0}, 1, {0, -1, 0}, 0}, {{100, 0, 0}, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(LightReaches(c.light, c.sphere), c.reaches) << c.what;
}

TEST(LightCulling, MeshesOutsideTheViewAreDropped) {
  // Looking down -Z (GL camera space), 60 degrees, 0.1 to 50 m.
  glm::mat4 vp = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 50.f);
  EXPECT_TRUE(InView(vp, {{0, 0, -10}, 1}));
  EXPECT_TRUE(InView(vp, {{0, 0, 0.5f}, 1})) << "a sphere around the eye";
  EXPECT_FALSE(InView(vp, {{0, 0, 5}, 1})) << "behind the camera";
  EXPECT_FALSE(InView(vp, {{40, 0, -10}, 1})) << "far to the right";
  EXPECT_FALSE(InView(vp, {{0, 0, -60}, 1})) << "beyond the far plane";
  EXPECT_TRUE(InView(vp, {{12, 0, -10}, 6})) << "partly inside the right edge";
}

TEST(LightCulling, BoundsFollowTheModelMatrix) {
  BoundingSphere local = BoundsOf({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  EXPECT_NEAR(local.radius, std::sqrt(0.75f), 1e-5f);
  glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {2, 0, 0}), {1, 4, 1});
  BoundingSphere world = Transformed(local, model);
  EXPECT_NEAR(world.center.x, 2, 1e-5f);
  EXPECT_NEAR(world.radius, 4 * std::sqrt(0.75f), 1e-4f) << "the largest scale bounds a stretched box";
  EXPECT_EQ(BoundsOf({}).radius, 0);
}

}  // namespace
}  // namespace desktop
