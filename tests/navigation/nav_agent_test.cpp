/*
 * Sends agents through small baked scenes and checks where they walk, how fast they go and when
 * they halt. A test bakes its geometry first, because no agent can be added without a mesh, then
 * adds an agent, sets a destination and steps the world until the agent arrives or a time limit
 * ends the wait. Everything is read back through the agent's id. Refused destinations and warps
 * must leave the agent as it was. The tests of crowd size and repeatability build worlds of their
 * own.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "nav_test_scenes.h"

namespace navtest {
namespace {

// Shares its x with kGoal, so the straight line between them runs into the wall and only a detour
// can succeed.
constexpr glm::vec3 kStart{-3.0f, 0.0f, -3.0f};
constexpr glm::vec3 kGoal{-3.0f, 0.0f, 3.0f};  // behind the wall, 6 m straight from kStart

AgentParams Walker(float stoppingDistance = 0.0f) {
  AgentParams p;
  p.radius = 0.5f;
  p.speed = 2.0f;
  p.acceleration = 8.0f;
  p.stoppingDistance = stoppingDistance;
  return p;
}

// Distance in the ground plane.
float Flat(glm::vec3 a, glm::vec3 b) {
  // Leaves out height, so a mesh surface slightly above or below the floor does not count as
  // distance.
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class CrossingTest : public NavTest, public ::testing::WithParamInterface<float> {};

TEST_P(CrossingTest, WalksAroundWallAtFullSpeedAndStopsAtStoppingDistance) {
  Bake(WalledRoom());
  const float stop = GetParam();
  const AgentParams params = Walker(stop);
  const AgentId id = world.AddAgent(kStart, params);
  ASSERT_TRUE(id.Valid());
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  // Read before the first Update: the path is there as soon as SetDestination returns.
  const float pathLength = world.RemainingDistance(id);

  float t = 0.0f;
  float speedNearEnd = -1.0f;
  bool crossedWall = false;
  // The walk takes about 6.5 s, so 20 s only keeps a stuck agent from looping forever. The
  // assertion after the loop then reports it.
  while (!world.HasArrived(id) && t < 20.0f) {
    world.Update(kFrame);
    t += kFrame;
    const glm::vec3 p = world.Position(id);
    // The wall lies along z = 0 and ends at x = 2, so a point this close to z = 0 and left of 2 is
    // inside it.
    ASSERT_FALSE(std::abs(p.z) < 0.1f && p.x < 2.0f) << "walked through the wall at x " << p.x;
    crossedWall = crossedWall || p.z > 0.0f;
    // Half a metre before stopping is past where Detour would slow down on
    // its own (two radii) but before our braking (v^2 / 2a = 0.25 m).
    if (speedNearEnd < 0.0f && world.RemainingDistance(id) < stop + 0.5f) {
      // Taken once, on the first frame within range. The -1 means not measured yet, and it would
      // fail the speed check if the range were never reached.
      speedNearEnd = glm::length(world.Velocity(id));
    }
  }
  ASSERT_TRUE(world.HasArrived(id));
  EXPECT_TRUE(crossedWall);
  // Arriving drops the path, so HasPath and HasArrived are not both true here.
  EXPECT_FALSE(world.HasPath(id));
  EXPECT_GT(speedNearEnd, 0.9f * params.speed);
  // Full speed all the way: the walk takes little more than length / speed.
  EXPECT_LT(t, (pathLength - stop) / params.speed + 0.6f);

  Step(1.0f);  // whatever is left of its momentum
  EXPECT_LT(glm::length(world.Velocity(id)), 0.01f);
  const float left = Flat(world.Position(id), kGoal);
  EXPECT_LE(left, stop + 0.05f);
  // Guards against walking on past the stopping distance. With a stop of 0 the bound is negative
  // and only the upper one tests anything.
  EXPECT_GE(left, stop - 0.1f);
  EXPECT_EQ(world.BlockedReplans(id), 0);
}

// Covers walking right up to the goal, stopping inside the two radii (1 m) where Detour would slow
// down, and stopping outside them.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, CrossingTest, ::testing::Values(0.0f, 0.3f, 1.5f));

TEST_F(NavTest, RemainingDistanceFollowsPathAroundWall) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  EXPECT_TRUE(world.HasPath(id));
  // Around the wall's end at x = 2 (plus clearance) and back: about 13 m.
  const float full = world.RemainingDistance(id);
  EXPECT_GT(full, 12.0f);
  EXPECT_LT(full, 14.5f);
  // The first corner is the wall's end and not the goal, which shows that the path bends there.
  const glm::vec3 corner = world.NextCorner(id);
  EXPECT_GT(corner.x, 2.0f);
  EXPECT_LT(std::abs(corner.z), 1.0f);

  Step(2.0f);
  // Two seconds at 2 m/s cover 4 m, less the 0.25 m lost while speeding up. The tolerance leaves
  // room for that.
  EXPECT_NEAR(world.RemainingDistance(id), full - 2.0f * 2.0f, 0.4f);
}

struct OffMeshCase {
  // What the test asks for, which may lie off the mesh.
  glm::vec3 target;
  glm::vec3 expected;  // nearest mesh point
  // GoogleTest finds this by argument lookup and uses it to name the case when it fails.
  friend void PrintTo(const OffMeshCase& c, std::ostream* os) {
    *os << "target (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")";
  }
};

// The mesh stops about an agent's radius short of edges and walls, so the expected points lie
// roughly half a metre in from them.
class OffMeshTest : public NavTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshTest, DestinationOffMeshLandsOnNearestPoint) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, GetParam().target));
  // The destination reads back as the mesh point chosen and not as the target given. Arrival is
  // measured against this point.
  const glm::vec3 used = world.Destination(id);
  EXPECT_LT(glm::distance(used, GetParam().expected), 0.2f)
      << used.x << ", " << used.y << ", " << used.z;
  StepUntil([&] { return world.HasArrived(id); }, 15.0f);
  EXPECT_TRUE(world.HasArrived(id));
  EXPECT_LT(Flat(world.Position(id), used), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OffMeshTest,
    ::testing::Values(OffMeshCase{{-3.0f, 1.5f, -2.0f}, {-3.0f, 0.0f, -2.0f}},  // above the floor
                      OffMeshCase{{0.0f, 0.0f, -4.9f}, {0.0f, 0.0f, -4.4f}},    // past the edge
                      OffMeshCase{{-1.0f, 0.0f, -0.1f}, {-1.0f, 0.0f, -0.6f}}));  // in the wall

TEST_F(NavTest, SetDestinationFailsWithNoMeshNearAndKeepsOldOne) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, {-3.0f, 0.0f, -1.0f}));
  // Read back instead of reusing the requested point, which may have been moved onto the mesh.
  const glm::vec3 before = world.Destination(id);
  // One target is far outside the floor and the next is 10 m above it: both are too far to be
  // snapped.
  EXPECT_FALSE(world.SetDestination(id, {0.0f, 0.0f, 20.0f}));
  EXPECT_FALSE(world.SetDestination(id, {0.0f, 10.0f, 0.0f}));
  EXPECT_EQ(world.Destination(id), before);
  EXPECT_TRUE(world.HasPath(id));
  // A default id belongs to no agent and is refused, even with a good target.
  EXPECT_FALSE(world.SetDestination(AgentId{}, {-3.0f, 0.0f, -1.0f}));
}

TEST_F(NavTest, AgentNeedsMeshNearToBeAdded) {
  EXPECT_FALSE(world.AddAgent({0, 0, 0}).Valid());  // nothing baked yet
  Bake(WalledRoom());
  EXPECT_FALSE(world.AddAgent({0.0f, 0.0f, 20.0f}).Valid());
  // A start 1 m up is near enough and is set down on the floor.
  const AgentId id = world.AddAgent({-3.0f, 1.0f, -3.0f});
  ASSERT_TRUE(id.Valid());
  EXPECT_NEAR(world.Position(id).y, 0.0f, 0.05f);
}

TEST_F(NavTest, UnreachableGoalEndsAtNearestReachablePoint) {
  NavGeometry g;  // two floors with a 1 m gap between them at z = 0..1
  g.AddBox({-5.0f, -0.2f, -5.0f}, {5.0f, 0.0f, 0.0f});
  g.AddBox({-5.0f, -0.2f, 1.0f}, {5.0f, 0.0f, 5.0f});
  Bake(g);
  const AgentId id = world.AddAgent({0.0f, 0.0f, -3.0f}, Walker());
  // Succeeds although no path crosses the gap. The destination is moved to the near floor, which
  // is why the agent can later count as arrived.
  ASSERT_TRUE(world.SetDestination(id, {2.0f, 0.0f, 3.0f}));
  const glm::vec3 used = world.Destination(id);
  EXPECT_NEAR(used.z, -0.6f, 0.15f);  // the near floor's edge, a radius and a cell in
  EXPECT_NEAR(used.x, 2.0f, 0.3f);
  StepUntil([&] { return world.HasArrived(id); }, 10.0f);
  EXPECT_TRUE(world.HasArrived(id));
  EXPECT_LT(Flat(world.Position(id), used), 0.1f);
}

TEST_F(NavTest, TwoAgentsSwapPlacesWithoutOverlapping) {
  NavGeometry g;
  AddFloor(g);
  Bake(g);
  // The two paths are the same line walked in opposite directions, so without avoidance the agents
  // would meet head on.
  const glm::vec3 a0{-3.0f, 0.0f, 0.0f}, b0{3.0f, 0.0f, 0.0f};
  const AgentId a = world.AddAgent(a0, Walker(0.2f));
  const AgentId b = world.AddAgent(b0, Walker(0.2f));
  ASSERT_TRUE(world.SetDestination(a, b0));
  ASSERT_TRUE(world.SetDestination(b, a0));
  float closest = 100.0f;
  StepUntil(
      [&] {
        // Sampled inside the condition, so the smallest gap over the whole walk is kept and not
        // just the last one.
        closest = std::min(closest, Flat(world.Position(a), world.Position(b)));
        return world.HasArrived(a) && world.HasArrived(b);
      },
      15.0f);
  EXPECT_TRUE(world.HasArrived(a));
  EXPECT_TRUE(world.HasArrived(b));
  EXPECT_GT(closest, 0.8f);  // radii 0.5 each: they stepped aside
  // The stopping distance of 0.2 plus 0.1 of tolerance.
  EXPECT_LT(Flat(world.Position(a), b0), 0.3f);
  EXPECT_LT(Flat(world.Position(b), a0), 0.3f);
}

// A chase sets the destination every frame; the agent must follow the
// moving target and hold at its stopping distance once the target stops.
TEST_F(NavTest, ChaseWithDestinationSetEveryFrameHoldsAtStoppingDistance) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker(2.0f));
  glm::vec3 target{3.5f, 0.0f, -4.0f};
  for (float t = 0.0f; t < 10.0f; t += kFrame) {
    // The target ends at z = -4 + 6 * 1.2 = 3.2, past the wall's end, and the last four seconds
    // are left for catching up and settling.
    if (t < 6.0f) target.z += 1.2f * kFrame;  // walks across the gap and behind the wall
    // Set again on every frame, even after the agent has halted, and this must not make it forget
    // that it arrived or start it moving.
    ASSERT_TRUE(world.SetDestination(id, target));
    world.Update(kFrame);
  }
  EXPECT_TRUE(world.HasArrived(id));
  EXPECT_NEAR(Flat(world.Position(id), target), 2.0f, 0.1f);
  EXPECT_LT(glm::length(world.Velocity(id)), 0.05f);
}

TEST_F(NavTest, WarpMovesAgentOntoMeshAndDropsPath) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  Step(1.0f);
  // The height of 0.7 is dropped: the agent lands on the mesh below the point.
  ASSERT_TRUE(world.Warp(id, {3.0f, 0.7f, 3.0f}));
  EXPECT_LT(glm::distance(world.Position(id), glm::vec3(3.0f, 0.0f, 3.0f)), 0.1f);
  EXPECT_FALSE(world.HasPath(id));
  EXPECT_EQ(world.Velocity(id), glm::vec3(0.0f));
  // Checks that no leftover momentum or path carries it away from the new place.
  Step(0.5f);
  EXPECT_LT(glm::distance(world.Position(id), glm::vec3(3.0f, 0.0f, 3.0f)), 0.1f);

  const glm::vec3 here = world.Position(id);
  // A warp with no mesh near fails without moving the agent at all, hence the exact comparison.
  EXPECT_FALSE(world.Warp(id, {30.0f, 0.0f, 0.0f}));
  EXPECT_EQ(world.Position(id), here);

  ASSERT_TRUE(world.SetDestination(id, kGoal));  // walks on from the new place
  // From here the goal is 6 m straight along the same side of the wall. A path still measured from
  // the old place would be longer than 7.
  EXPECT_LT(world.RemainingDistance(id), 7.0f);
  StepUntil([&] { return world.HasArrived(id); }, 10.0f);
  EXPECT_TRUE(world.HasArrived(id));
}

TEST_F(NavTest, ResetPathBrakesToHaltWhereItIs) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  Step(1.0f);
  // Drops the path at once but lets the agent brake, so the position is read here and compared
  // after it has come to rest.
  world.ResetPath(id);
  EXPECT_FALSE(world.HasPath(id));
  EXPECT_EQ(world.RemainingDistance(id), 0.0f);
  const glm::vec3 at = world.Position(id);
  Step(1.0f);
  EXPECT_LT(glm::length(world.Velocity(id)), 0.01f);
  EXPECT_LT(glm::distance(world.Position(id), at), 0.3f);  // v^2 / 2a = 0.25 m of braking
  // Giving up a path is not arriving, although the remaining distance reads 0 in both cases.
  EXPECT_FALSE(world.HasArrived(id));
}

TEST_F(NavTest, StoppedAgentHoldsItsPathAndWalksOnWhenLetGo) {
  Bake(WalledRoom());
  const AgentId id = world.AddAgent(kStart, Walker());
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  Step(1.0f);
  world.SetStopped(id, true);
  EXPECT_TRUE(world.IsStopped(id));
  // Braking takes 0.25 s, so the agent is at rest when its position is read and can be compared
  // exactly later.
  Step(0.5f);
  const glm::vec3 held = world.Position(id);
  const float left = world.RemainingDistance(id);
  Step(3.0f);  // longer than it takes to count as blocked
  EXPECT_EQ(world.Position(id), held);
  EXPECT_TRUE(world.HasPath(id));
  // Standing still on request does not count as being blocked, so the wait causes no new path.
  EXPECT_EQ(world.BlockedReplans(id), 0);
  EXPECT_EQ(world.RemainingDistance(id), left);

  // No new destination is given: the agent walks on along the path it kept.
  world.SetStopped(id, false);
  StepUntil([&] { return world.HasArrived(id); }, 10.0f);
  EXPECT_TRUE(world.HasArrived(id));
  EXPECT_LT(Flat(world.Position(id), kGoal), 0.1f);
}

TEST_F(NavTest, BlockedAgentReplansOnceAfterTwoSecondsThenWalksOnWhenFreed) {
  Bake(WalledRoom());
  AgentParams params = Walker();
  params.speed = 0.0f;  // has a target but cannot move: blocked
  const AgentId id = world.AddAgent(kStart, params);
  ASSERT_TRUE(world.SetDestination(id, kGoal));
  // The checks fall at 1.9, 2.1 and 6.1 s. The count turns to 1 at about two seconds and stays
  // there, so one blockage brings one replan and not one every two seconds.
  Step(1.9f);
  EXPECT_EQ(world.BlockedReplans(id), 0);
  Step(0.2f);
  EXPECT_EQ(world.BlockedReplans(id), 1);
  Step(4.0f);
  EXPECT_EQ(world.BlockedReplans(id), 1);
  EXPECT_TRUE(world.HasPath(id));

  params.speed = 3.0f;
  // Parameters can be changed on a live agent, and its path survives. The 1.5 s that follow are
  // ample, since 3 m/s is reached in 3 / 8 = 0.375 s.
  ASSERT_TRUE(world.SetParams(id, params));
  EXPECT_EQ(world.Params(id).speed, 3.0f);
  Step(1.5f);
  EXPECT_NEAR(glm::length(world.Velocity(id)), 3.0f, 0.2f);
  StepUntil([&] { return world.HasArrived(id); }, 10.0f);
  EXPECT_TRUE(world.HasArrived(id));
}

TEST_F(NavTest, RemovedAgentStaysInvalidWhenItsSlotIsReused) {
  Bake(WalledRoom());
  const AgentId first = world.AddAgent(kStart);
  world.RemoveAgent(first);
  EXPECT_FALSE(world.IsValid(first));
  // The new agent may take the place the first one left, so its id has to differ. Otherwise the
  // old handle would steer the wrong agent.
  const AgentId second = world.AddAgent(kStart);
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_NE(first, second);
  EXPECT_FALSE(world.SetDestination(first, kGoal));
  world.RemoveAgent(first);  // a stale handle touches nothing
  EXPECT_TRUE(world.IsValid(second));
}

TEST_F(NavTest, CrowdFullRefusesMoreAgents) {
  // Room for two agents only. The third start point lies on open floor, so nothing but the limit
  // can refuse it.
  NavWorld small(2);
  const NavGeometry g = WalledRoom();
  ASSERT_TRUE(small.Bake(g.vertices, g.indices));
  EXPECT_TRUE(small.AddAgent({-3, 0, -3}).Valid());
  EXPECT_TRUE(small.AddAgent({3, 0, -3}).Valid());
  EXPECT_FALSE(small.AddAgent({0, 0, -3}).Valid());
}

// Runs the whole scene in a fresh world, so that no state passes from one call to the next. The
// agents start about 1.1 m apart and head for nearby goals, which brings crowd steering into the
// result.
std::vector<glm::vec3> Trace(const NavGeometry& g) {
  NavWorld w(8);
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(w.Bake(g.vertices, g.indices));
  const AgentId a = w.AddAgent(kStart, Walker());
  const AgentId b = w.AddAgent({-2.0f, 0.0f, -3.5f}, Walker(0.5f));
  w.SetDestination(a, kGoal);
  w.SetDestination(b, {-3.0f, 0.0f, 2.5f});
  std::vector<glm::vec3> trace;
  for (int frame = 0; frame < 600; ++frame) {
    w.Update(kFrame);
    trace.push_back(w.Position(a));
    trace.push_back(w.Position(b));
  }
  return trace;
}

TEST(NavDeterminism, SameInputsGiveSamePositions) {
  const NavGeometry g = WalledRoom();
  // Compares all 1200 positions exactly, with no tolerance, so even a rounding difference between
  // the two runs fails.
  EXPECT_EQ(Trace(g), Trace(g));
}

}  // namespace
}  // namespace navtest
