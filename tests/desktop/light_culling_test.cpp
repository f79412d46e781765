/*
 * Checks the pure geometry that decides which lights touch which meshes and which meshes the
 * camera can see. The small builders make lights and bounds by hand, so LightReaches and InView
 * are tried on exact shapes first. The later tests take the full path: BoundsOf makes a local box
 * from points, Place carries it through a model matrix, and LightReaches judges the result. They
 * also pin when the placed box may be trusted over its looser sphere.
 */
#include "desktop/light_culling.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

SceneLight Point(glm::vec3 at, float range) { return {LightKind::Point, at, range, {0, 0, 1}, 0}; }

// coneDegrees is the full opening angle, but the light stores the cosine of half of it: 40 degrees
// becomes cos(20), about 0.94. The axis is normalized here, so callers may pass one of any
// non-zero length.
SceneLight Spot(glm::vec3 at, glm::vec3 axis, float range, float coneDegrees) {
  return {LightKind::Spot, at, range, glm::normalize(axis), std::cos(glm::radians(coneDegrees * 0.5f))};
}

// Bounds known only by their sphere.
WorldBounds Ball(glm::vec3 at, float radius) {
  WorldBounds b;
  b.sphere = {at, radius};
  return b;
}

TEST(LightCulling, LightsReachOnlyTheMeshesTheyCanTouch) {
  struct Case {
    const char* what;
    SceneLight light;
    WorldBounds sphere;
    bool reaches;
  };
  // The near misses are worked out by distance. Touching: 5.9 - 1 = 4.9, within 5. Grazing: a 90
  // degree cone has its side at x = z, so (3, 2) lies 0.71 outside it, less than the radius of 1.
  // The directional light has range 1 yet reaches 100 away, since its range must not count.
  const Case cases[] = {
      {"point, sphere inside its range", Point({0, 0, 0}, 5), Ball({3, 0, 0}, 0.5f), true},
      {"point, sphere just touching the range", Point({0, 0, 0}, 5), Ball({5.9f, 0, 0}, 1), true},
      {"point, sphere beyond the range", Point({0, 0, 0}, 5), Ball({7, 0, 0}, 1), false},
      {"spot, sphere on the axis", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), Ball({0, 0, 6}, 0.5f), true},
      {"spot, sphere behind the lamp", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), Ball({0, 0, -3}, 1), false},
      {"spot, big sphere around the lamp", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), Ball({0, 0, -1}, 2), true},
      {"spot, sphere off to the side of the cone", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), Ball({5, 0, 2}, 1), false},
      {"spot, sphere grazing the cone's side", Spot({0, 0, 0}, {0, 0, 1}, 10, 90), Ball({3, 0, 2}, 1), true},
      {"spot, sphere past the reach along the axis", Spot({0, 0, 0}, {0, 0, 1}, 10, 40), Ball({0, 0, 12}, 1), false},
      {"directional, anywhere", {LightKind::Directional, {0, 0, 0}, 1, {0, -1, 0}, 0}, Ball({100, 0, 0}, 1), true},
  };
  for (const Case& c : cases) EXPECT_EQ(LightReaches(c.light, c.sphere), c.reaches) << c.what;
}

TEST(LightCulling, MeshesOutsideTheViewAreDropped) {
  // Looking down -Z (GL camera space), 60 degrees, 0.1 to 50 m.
  glm::mat4 vp = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 50.f);
  // At depth 10 this view is about 5.8 high and 10.3 wide to each side of the axis. The sphere at
  // x = 12 has its centre outside but reaches back to x = 6, so testing centres alone would drop
  // it.
  EXPECT_TRUE(InView(vp, {{0, 0, -10}, 1}));
  EXPECT_TRUE(InView(vp, {{0, 0, 0.5f}, 1})) << "a sphere around the eye";
  EXPECT_FALSE(InView(vp, {{0, 0, 5}, 1})) << "behind the camera";
  EXPECT_FALSE(InView(vp, {{40, 0, -10}, 1})) << "far to the right";
  EXPECT_FALSE(InView(vp, {{0, 0, -60}, 1})) << "beyond the far plane";
  EXPECT_TRUE(InView(vp, {{12, 0, -10}, 6})) << "partly inside the right edge";
}

TEST(LightCulling, BoundsFollowTheModelMatrix) {
  LocalBox local = BoundsOf({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
  EXPECT_NEAR(glm::length(local.half), std::sqrt(0.75f), 1e-5f);
  glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {2, 0, 0}), {1, 4, 1});
  WorldBounds world = Place(local, model);
  EXPECT_NEAR(world.center.x, 2, 1e-5f);
  // The radius is 4 * 0.866 = 3.46, while the stretched box's own half diagonal is only 2.12. The
  // sphere may be too big but never too small.
  EXPECT_NEAR(world.sphere.radius, 4 * std::sqrt(0.75f), 1e-4f) << "the largest scale bounds a stretched box";
  EXPECT_NEAR(world.half.y, 2, 1e-5f);
  EXPECT_TRUE(world.box);
  // No points at all give a box of zero size, not one left at inverted or infinite limits.
  EXPECT_EQ(glm::length(BoundsOf({}).half), 0);
}

TEST(LightCulling, AFloorIsTestedByItsBoxNotItsLooseSphere) {
  // A 6 x 0.1 x 6 floor (a unit cube scaled); a lamp in the next room, 5.5 m
  // past its edge, reaches 5 m: inside the floor's sphere, outside its box.
  LocalBox cube{glm::vec3(0), glm::vec3(0.5f)};
  glm::mat4 floor = glm::scale(glm::mat4(1), {6, 0.1f, 6});
  WorldBounds bounds = Place(cube, floor);
  // The floor's sphere has radius 6 * 0.866 = 5.2 and the lamp is 8.9 from its centre, so the
  // spheres overlap. The box ends at z = 3 and y = 0.05, which leaves a gap of about 6.1, more
  // than 5. At z = 6.5 the gap falls to 4.3.
  EXPECT_FALSE(LightReaches(Point({0, 2.6f, 8.5f}, 5), bounds));
  EXPECT_TRUE(LightReaches(Point({0, 2.6f, 6.5f}, 5), bounds));
  EXPECT_TRUE(LightReaches(Point({0, 2.5f, 0}, 3), bounds)) << "a lamp over the middle";
  // Turned by 45 degrees, the corner points at the lamp.
  WorldBounds turned = Place(cube, glm::rotate(glm::mat4(1), glm::radians(45.f), {0, 1, 0}) * floor);
  // Unturned, the edge at z = 3 is 3.5 away along z. Turned, the corner stands at z = 4.24 and the
  // gap is 2.3, just within 2.5.
  EXPECT_FALSE(LightReaches(Point({0, 0.5f, 6.5f}, 2.5f), bounds));
  EXPECT_TRUE(LightReaches(Point({0, 0.5f, 6.5f}, 2.5f), turned));
  // A rotated child of a stretched parent is sheared: only its sphere counts.
  glm::mat4 sheared = floor * glm::rotate(glm::mat4(1), glm::radians(30.f), {0, 0, 1});
  EXPECT_FALSE(Place(cube, sheared).box);
}

}  // namespace
}  // namespace desktop
