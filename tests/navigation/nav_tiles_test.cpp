// Tiled bakes: a world too large for one tile still bakes, and tile seams
// change nothing an agent notices.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "nav_test_scenes.h"

namespace navtest {
namespace {

using platform::nav::BakeSettings;

struct TileCase {
  const char* name;
  int tileSize;  // cells per side; 0 = one tile for a room this small
  friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }
};

class TiledRoomTest : public NavTest, public ::testing::WithParamInterface<TileCase> {};

// The walled room of the other tests, cut into tiles of 2.7 m or 8 m: the
// edges stay where they were, and an agent goes round the wall to the other
// half across several seams.
TEST_P(TiledRoomTest, TheRoomWalksTheSameWhateverTheTiles) {
  const NavGeometry g = WalledRoom();
  BakeSettings settings;
  settings.tileSize = GetParam().tileSize;
  std::string error;
  ASSERT_TRUE(world.Bake(g.vertices, g.indices, settings, &error)) << error;

  glm::vec3 p;
  ASSERT_TRUE(world.FindNearest({4.9f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, &p));
  EXPECT_NEAR(p.x, 4.4f, 0.15f) << "kept an agent radius from the drop";
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  ASSERT_TRUE(world.FindNearest({-3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, &p));
  EXPECT_GT(std::abs(p.z), 0.5f) << "no floor on or beside the wall";

  const AgentId id = world.AddAgent({-3.0f, 0.0f, -3.0f});
  ASSERT_TRUE(id.Valid());
  ASSERT_TRUE(world.SetDestination(id, {-3.0f, 0.0f, 3.0f}));
  // Round the wall's end at x = 2: at least 2 * hypot(5, 3) - a little.
  EXPECT_GT(world.RemainingDistance(id), 11.0f);
  StepUntil([&] { return world.HasArrived(id); }, 20.0f);
  EXPECT_TRUE(world.HasArrived(id));
  EXPECT_NEAR(glm::length(world.Position(id) - glm::vec3(-3.0f, 0.0f, 3.0f)), 0.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Tiles, TiledRoomTest,
                         ::testing::Values(TileCase{"one_tile", 0}, TileCase{"tiles_of_16_cells", 16},
                                           TileCase{"tiles_of_48_cells", 48}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floor 4.2 km across at 1 m cells is 17.6 million cells, four times what
// one tile may hold: it bakes in tiles, and a path crosses it.
TEST_F(NavTest, AWorldTooLargeForOneTileBakesInTiles) {
  NavGeometry g;
  AddFloor(g, 2100.0f);
  BakeSettings settings;
  settings.cellSize = 1.0f;
  settings.agentRadius = 1.0f;
  std::string error;
  ASSERT_TRUE(world.Bake(g.vertices, g.indices, settings, &error)) << error;
  glm::vec3 p;
  for (glm::vec3 at : {glm::vec3(-2000, 0, -2000), glm::vec3(2000, 0, 2000), glm::vec3(0, 0, 0)}) {
    ASSERT_TRUE(world.FindNearest(at, {2, 2, 2}, &p)) << at.x;
    EXPECT_NEAR(p.x, at.x, 1.0f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
  }
  AgentParams fast;
  fast.speed = 0;
  const AgentId id = world.AddAgent({-1500, 0, 0}, fast);
  ASSERT_TRUE(world.SetDestination(id, {1500, 0, 0}));
  EXPECT_NEAR(world.RemainingDistance(id), 3000.0f, 5.0f) << "straight across every seam";
}

}  // namespace
}  // namespace navtest
