/*
 * Bakes small hand-made triangle sets into navigation meshes and probes what comes out. A test
 * fills a NavGeometry, passes its vertices and indices to the fixture's world, and then reads the
 * mesh back through nearest-point, sampling or agent calls, so the bake has to come first. Where
 * success is a precondition the fixture's Bake asserts it; where failure is a possible outcome
 * world.Bake is called directly and its result and error text are checked. The parameterised
 * suites vary winding, slope and malformed input over one test body each.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "nav_test_scenes.h"

namespace navtest {
namespace {

using platform::nav::BakeSettings;

TEST_F(NavTest, FloorBakesIntoMeshOnItsTopKeptClearOfItsEdges) {
  NavGeometry g;
  AddFloor(g);
  Bake(g);
  EXPECT_TRUE(world.HasMesh());
  EXPECT_GT(world.PolygonCount(), 0);

  glm::vec3 p;
  ASSERT_TRUE(world.FindNearest({0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, &p));
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  // The walkable area stays an agent radius (0.5) and a cell inside the drop.
  ASSERT_TRUE(world.FindNearest({4.9f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, &p));
  EXPECT_NEAR(p.x, 4.4f, 0.15f);
}

// Swapping the last two indices of a triangle reverses its winding and leaves its corners alone:
// {0, 1, 2, 0, 2, 3} becomes {0, 2, 1, 0, 3, 2}. The bound is written as i + 2 < size because
// size() - 2 would wrap round on an empty list.
std::vector<int> Flipped(std::vector<int> indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  return indices;
}

NavGeometry Quad(float half) {
  NavGeometry g;
  g.vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  g.indices = {0, 1, 2, 0, 2, 3};  // clockwise seen from above in a left-handed frame
  return g;
}

struct WindingCase {
  const char* name;
  bool box;
  bool flip;
  // GoogleTest finds this by argument-dependent lookup and prints the name on failure, where it
  // would otherwise dump the raw bytes of the struct.
  friend void PrintTo(const WindingCase& c, std::ostream* os) { *os << c.name; }
};

class WindingTest : public NavTest, public ::testing::WithParamInterface<WindingCase> {};

// Colliders may come wound either way; both must give a floor.
TEST_P(WindingTest, FloorIsWalkableWhicheverWayItIsWound) {
  NavGeometry g;
  if (GetParam().box) AddFloor(g); else g = Quad(5.0f);
  if (GetParam().flip) g.indices = Flipped(g.indices);
  Bake(g);
  glm::vec3 p;
  ASSERT_TRUE(world.FindNearest({1.0f, 0.5f, 1.0f}, {0.2f, 1.0f, 0.2f}, &p));
  // The tolerance also tells the box's top at 0 from its underside at -0.2, so a mesh laid on the
  // wrong face fails here.
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
}

// The lambda turns the name into the test's suffix, so names have to be unique within the suite
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windings, WindingTest,
                         ::testing::Values(WindingCase{"BoxClockwise", true, false},
                                           WindingCase{"BoxCounterClockwise", true, true},
                                           WindingCase{"QuadClockwise", false, false},
                                           WindingCase{"QuadCounterClockwise", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  float degrees;
  bool walkable;
  friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }
};

class SlopeTest : public NavTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, RampIsWalkableUpToTheAgentSlope) {
  // A 6 m long ramp tilted about the x axis, rising toward +z.
  const float a = glm::radians(GetParam().degrees);
  // Half the ramp's length split into height and depth: at 30 degrees rise is 1.5 and run about
  // 2.6. The ramp passes through the origin at any angle, which is why the query below can stay
  // there.
  const float rise = 3.0f * std::sin(a), run = 3.0f * std::cos(a);
  NavGeometry g;
  g.vertices = {{-3, -rise, -run}, {-3, rise, run}, {3, rise, run}, {3, -rise, -run}};
  g.indices = {0, 1, 2, 0, 2, 3};
  std::string error;
  // Called directly because the 60 degree ramp must fail to bake, which the fixture's Bake would
  // report as a test failure. Without a mesh the nearest-point query then has to fail as well.
  const bool baked = world.Bake(g.vertices, g.indices, BakeSettings{}, &error);
  EXPECT_EQ(baked, GetParam().walkable) << error;
  glm::vec3 p;
  EXPECT_EQ(world.FindNearest({0, 0, 0}, {0.5f, 0.5f, 0.5f}, &p), GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest,
                         ::testing::Values(SlopeCase{0.0f, true}, SlopeCase{30.0f, true},
                                           SlopeCase{40.0f, true}, SlopeCase{60.0f, false}));

TEST_F(NavTest, NoFloorUnderLowTableButOnTopOfIt) {
  NavGeometry g;
  AddFloor(g);
  g.AddBox({-1.5f, 1.0f, -1.5f}, {1.5f, 1.1f, 1.5f});  // less than agent height above the floor
  Bake(g);
  glm::vec3 p;
  // The table top is 1.1 away and the nearest floor beside the table at least 1.5, both beyond the
  // 1.0 allowed, so only floor under the table could answer.
  EXPECT_FALSE(world.SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, &p));
  ASSERT_TRUE(world.SamplePosition({0.0f, 1.1f, 0.0f}, 0.3f, &p));
  EXPECT_NEAR(p.y, 1.1f, 0.05f);
  ASSERT_TRUE(world.SamplePosition({0.0f, 0.0f, 2.5f}, 0.3f, &p));
  EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

struct BadInput {
  const char* name;
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  BakeSettings settings;
  // Matched with find, so it has to be a piece of the real message, in the same case.
  const char* message;  // a part of the error text
  friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

class BadInputTest : public NavTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, FailsWithReasonAndLeavesNoMesh) {
  NavGeometry floor;
  AddFloor(floor);
  Bake(floor);  // a mesh from before must not survive a failed bake
  const BadInput& c = GetParam();
  std::string error;
  EXPECT_FALSE(world.Bake(c.vertices, c.indices, c.settings, &error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  EXPECT_FALSE(world.HasMesh());
  EXPECT_FALSE(world.AddAgent({0, 0, 0}).Valid());
  glm::vec3 p;
  // The reach of 5 covers the floor baked at the start, so a hit here would come from the old
  // mesh.
  EXPECT_FALSE(world.FindNearest({0, 0, 0}, {5, 5, 5}, &p));
}

const std::vector<glm::vec3> kTri = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The two settings cases use a valid triangle, so only the setting can be at fault. The wall has
// valid indices and finite corners too, and fails only because nothing on it is flat enough.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(
        BadInput{"Empty", {}, {}, {}, "no triangles"},
        BadInput{"PartialTriangle", kTri, {0, 1, 2, 0}, {}, "multiple of 3"},
        BadInput{"IndexPastEnd", kTri, {0, 1, 3}, {}, "outside"},
        BadInput{"NegativeIndex", kTri, {0, -1, 2}, {}, "outside"},
        BadInput{"NotANumber", {{0, 0, 0}, {0, kNaN, 4}, {4, 0, 0}}, {0, 1, 2}, {}, "finite"},
        BadInput{"OnlyAWall", {{0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}}, {0, 1, 2, 0, 2, 3}, {},
                 "no walkable"},
        BadInput{"ZeroHeight", kTri, {0, 1, 2}, BakeSettings{.agentHeight = 0.0f}, "height"},
        BadInput{"SlopeOfNinety", kTri, {0, 1, 2}, BakeSettings{.agentSlope = 90.0f}, "slope"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, NewBakeDropsAgents) {
  const NavGeometry g = WalledRoom();
  Bake(g);
  const AgentId id = world.AddAgent({-3, 0, -3});
  ASSERT_TRUE(id.Valid());
  Bake(g);
  EXPECT_FALSE(world.IsValid(id));
  EXPECT_FALSE(world.SetDestination(id, {-3, 0, 3}));
  const AgentId again = world.AddAgent({-3, 0, -3});
  EXPECT_TRUE(world.IsValid(again));
  // A new agent must not get the old id back, or a holder of the stale id would end up steering
  // the newcomer.
  EXPECT_NE(again, id);
}

}  // namespace
}  // namespace navtest
