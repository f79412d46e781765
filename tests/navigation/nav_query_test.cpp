#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>

#include "nav_test_scenes.h"

namespace navtest {
namespace {

TEST_F(NavTest, SamplePositionHonoursMaxDistance) {
  Bake(WalledRoom());
  glm::vec3 p;
  ASSERT_TRUE(world.SamplePosition({-3.0f, 0.5f, -3.0f}, 1.0f, &p));
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_NEAR(p.x, -3.0f, 1e-3f);
  // About 0.6 m from the mesh edge near z = -4.4, counted diagonally.
  EXPECT_FALSE(world.SamplePosition({0.0f, 0.3f, -4.9f}, 0.4f, &p));
  EXPECT_TRUE(world.SamplePosition({0.0f, 0.3f, -4.9f}, 0.8f, &p));
  EXPECT_FALSE(world.SamplePosition({0.0f, 0.0f, 0.0f}, -1.0f, &p));
}

TEST_F(NavTest, RaycastStopsAtWallAndPassesOpenFloor) {
  Bake(WalledRoom());
  glm::vec3 hit;
  EXPECT_TRUE(world.Raycast({-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 3.0f}, &hit));
  EXPECT_NEAR(hit.z, -0.6f, 0.15f);  // the wall face, an agent radius out
  EXPECT_NEAR(hit.x, -3.0f, 1e-3f);

  EXPECT_FALSE(world.Raycast({-3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, -2.0f}, &hit));
  EXPECT_LT(glm::distance(hit, glm::vec3(3.0f, 0.0f, -2.0f)), 0.1f);
}

// Two floors with a 1 m gap: the polygons linked to a point of the near one
// are only its own, and the nearest of them to a point over the far floor
// lies at the near floor's edge.
TEST_F(NavTest, ConnectedPolygonsStopAtAGap) {
  NavGeometry g;
  g.AddBox({-5.0f, -0.2f, -5.0f}, {5.0f, 0.0f, 0.0f});
  g.AddBox({-5.0f, -0.2f, 1.0f}, {5.0f, 0.0f, 5.0f});
  Bake(g);
  const auto near = world.ConnectedPolygons({0.0f, 0.0f, -3.0f});
  const auto far = world.ConnectedPolygons({0.0f, 0.0f, 3.0f});
  ASSERT_FALSE(near.empty());
  ASSERT_FALSE(far.empty());
  EXPECT_EQ(static_cast<int>(near.size() + far.size()), world.PolygonCount());
  for (auto ref : near) EXPECT_EQ(std::count(far.begin(), far.end(), ref), 0);
  glm::vec3 p;
  ASSERT_TRUE(world.NearestOn(near, {2.0f, 0.0f, 3.0f}, &p));
  EXPECT_NEAR(p.z, -0.6f, 0.15f);  // the near floor's edge, a radius and a cell in
  ASSERT_TRUE(world.NearestOn(far, {2.0f, 0.0f, 3.0f}, &p));
  EXPECT_LT(glm::distance(p, glm::vec3(2.0f, 0.0f, 3.0f)), 0.1f);
  EXPECT_TRUE(world.ConnectedPolygons({0.0f, 0.0f, 30.0f}).empty());  // off the mesh
  EXPECT_FALSE(world.NearestOn({}, {0.0f, 0.0f, 0.0f}, &p));
}

TEST_F(NavTest, FindPathGoesRoundTheWallAndSaysWhenItFallsShort) {
  NavGeometry g = WalledRoom();
  // A walled box in the far corner: a floor of its own that no way reaches.
  g.AddBox({-4.5f, 0.0f, 2.0f}, {-4.3f, 2.5f, 4.5f});
  g.AddBox({-1.7f, 0.0f, 2.0f}, {-1.5f, 2.5f, 4.5f});
  g.AddBox({-4.5f, 0.0f, 1.8f}, {-1.5f, 2.5f, 2.0f});
  g.AddBox({-4.5f, 0.0f, 4.5f}, {-1.5f, 2.5f, 4.7f});
  Bake(g);
  std::vector<glm::vec3> corners;
  bool reached = false;
  ASSERT_TRUE(world.FindPath({-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 1.0f}, &corners, &reached));
  EXPECT_TRUE(reached);
  ASSERT_GE(corners.size(), 3u);  // start, round the wall's end, target
  EXPECT_LT(glm::distance(corners.front(), glm::vec3(-3.0f, 0.0f, -3.0f)), 0.1f);
  EXPECT_LT(glm::distance(corners.back(), glm::vec3(-3.0f, 0.0f, 1.0f)), 0.1f);
  for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(corners[i].x, 2.0f) << "corner " << i;

  ASSERT_TRUE(world.FindPath({-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 3.2f}, &corners, &reached));
  EXPECT_FALSE(reached);
  EXPECT_GT(glm::distance(corners.back(), glm::vec3(-3.0f, 0.0f, 3.2f)), 0.5f);

  // Nothing near the target at all.
  EXPECT_FALSE(world.FindPath({-3.0f, 0.0f, -3.0f}, {30.0f, 0.0f, 30.0f}, &corners, &reached));
  EXPECT_TRUE(corners.empty());
}

TEST(NavQueriesWithoutMesh, AnswerNothing) {
  NavWorld world;
  glm::vec3 p{7.0f};
  EXPECT_FALSE(world.HasMesh());
  EXPECT_FALSE(world.FindNearest({0, 0, 0}, {5, 5, 5}, &p));
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 5.0f, &p));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, &p));
  EXPECT_TRUE(world.ConnectedPolygons({0, 0, 0}).empty());
  std::vector<glm::vec3> corners{p};
  bool reached = true;
  EXPECT_FALSE(world.FindPath({0, 0, 0}, {1, 0, 0}, &corners, &reached));
  EXPECT_TRUE(corners.empty());
  EXPECT_FALSE(reached);
  EXPECT_EQ(p, glm::vec3(7.0f));
  world.Update(kFrame);  // harmless
}

}  // namespace
}  // namespace navtest
