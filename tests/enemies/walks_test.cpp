// Where the enemy walks outside a chase: spawn points, the way back to its
// path, destinations given by others, and its trigger volume's reactions to
// the player and to waypoints.
#include "enemy_rig.h"

namespace enemytest {
namespace {

// Drops the height, so places on the floor compare equal whatever the y of a marker or agent.
vec3 Flat(vec3 v) { return {v.x, 0, v.z}; }

class WalksTest : public EnemyTest {
 protected:
  void SetUp() override {
    Load({Marker("Spawn3", {-8, 0, -8}), Marker("Goal", {-2, 0, 8}), Marker("Nowhere", {0, -100, 0})});
    enemy().lookRadius = 0;  // no chase unless a test wants one
    t.Frames(2);
  }
  // Replaces the whole list. The order given matters, since the first of equally far points wins.
  void Spawns(std::vector<std::string> paths) {
    enemy().spawnPoints.clear();
    for (const auto& p : paths) enemy().spawnPoints.push_back(platform::RefTo(&t.Get(p).transform()));
  }
  // Gives the entity's own name, without its parents: "Spawns/Spawn1" comes back as "Spawn1".
  std::string Chosen() { return enemy().GetSpawnPoint()->entity().Name(); }
};

TEST_F(WalksTest, TheSpawnPointIsTheFarthestFromThePlayerOnEveryCallFirstAmongEquals) {
  // Spawn1 (-8, 8) and Spawn3 (-8, -8) are equally far from (8, 0), in the
  // wall's opening.
  PlacePlayer({8, 1, 0});
  t.Frames(1);
  // Both lie about 17.9 from the player, so the order in the list decides.
  Spawns({"Spawns/Spawn1", "Spawn3"});
  EXPECT_EQ(Chosen(), "Spawn1");
  // The player walks up to Spawn1: Spawn3 is now the farther, though nearer
  // than Spawn1 was before; the enemy must not land on his doorstep.
  PlacePlayer({-7, 1, 7});
  t.Frames(1);
  // Spawn3 is now about 15.0 away and Spawn1 about 1.7. A maximum of 17.9 remembered from the
  // first call would shut Spawn3 out, so the search must start afresh each time.
  EXPECT_EQ(Chosen(), "Spawn3");
  EXPECT_TRUE(t.Logged("position: (-8.00, 0.00, -8.00)"));
  // Whole units: Spawn2 (8, -8) at 8.3 and Spawn3 (-8, -8) at 8.7 both count
  // as 8; the first in the array wins.
  PlacePlayer({0.2f, 1, -5.2f});
  t.Frames(1);
  Spawns({"Spawns/Spawn2", "Spawn3"});
  EXPECT_EQ(Chosen(), "Spawn2");
}

TEST_F(WalksTest, RelocatingPutsTheEnemyAtASpawnPointAndSendsItBackToItsPath) {
  PlacePlayer({5, 1, -5});
  t.Frames(1);
  // Shot leaves the agent off, so finding it on after RelocateBunny shows that the relocation
  // enables it. The speed of 3 likewise makes the later 1 a real change.
  enemy().Shot();
  EXPECT_FALSE(agent().Enabled());
  agent().speed = 3;
  enemy().RelocateBunny();
  EXPECT_TRUE(agent().Enabled());
  EXPECT_TRUE(t.Logged("here Crone"));
  EXPECT_TRUE(t.Logged("back to path wapoint WP2"));
  EXPECT_EQ(agent().speed, 1);
  EXPECT_TRUE(Shown("Waypoints/WP2")) << "BackToPath shows the return point";
  t.Frames(1);
  // From (5, -5) the farthest spawn point is (-8, 8), about 18.4 away.
  EXPECT_NEAR(glm::distance(Flat(t.Get("Crone").transform().Position()), vec3(-8, 0, 8)), 0, 0.3);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), vec3(4, 0, 6)), 0, 0.3);
}

TEST_F(WalksTest, SetDestinationCroneWalksAtSpeedOneAndIgnoresWhatItCannotReach) {
  agent().speed = 2;
  enemy().SetDestinationCrone(platform::RefTo(&t.Get("Goal").transform()));
  EXPECT_EQ(agent().speed, 1);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), vec3(-2, 0, 8)), 0, 0.3);
  EXPECT_TRUE(t.Logged("destination = Goal"));
  EXPECT_TRUE(t.Logged("Agent = Crone"));

  const vec3 kept = agent().Destination();
  // Raised again to show that the speed drops to 1 even for a missing place, while the destination
  // stays as it was.
  agent().speed = 2;
  enemy().SetDestinationCrone(nullptr);  // a missing place
  EXPECT_EQ(agent().speed, 1);
  enemy().SetDestinationCrone(platform::RefTo(&t.Get("Nowhere").transform()));  // far from any mesh
  EXPECT_NEAR(glm::distance(agent().Destination(), kept), 0, 0.3);
  EXPECT_FALSE(t.Logged("null reference"));
}

TEST_F(WalksTest, ThePlayerEnteringTheVolumeWidensTheStopAndLeavingItSendsTheEnemyBackFiveSecondsLater) {
  body().SetEnabled(false);
  PlaceEnemy({0, 0, -5});
  Freeze();
  // Starts below 2, so the widening can be seen.
  agent().stoppingDistance = 0.5f;
  PlacePlayer({0.8f, 1, -5});  // inside the volume
  t.Frames(3);
  EXPECT_EQ(agent().stoppingDistance, 2);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), vec3(0.8f, 0, -5)), 0, 0.3);

  // Set by hand, as if the enemy had passed a waypoint. Leaving the volume clears it at once, but
  // the walk back waits five seconds.
  enemy().goAway = true;
  PlacePlayer({6, 1, -5});
  t.Frames(3);
  EXPECT_FALSE(enemy().goAway);
  // Read up to three frames after the exit itself, about 0.05 s; the check at 4.8 leaves room for
  // that.
  const double left = t.world.time.time;
  EXPECT_FALSE(t.Logged("back to path wapoint"));
  At(left, 4.8);
  EXPECT_FALSE(t.Logged("back to path wapoint"));
  At(left, 5.1);
  EXPECT_TRUE(t.Logged("back to path wapoint WP2"));
}

TEST_F(WalksTest, AHiddenPlayerInTheVolumeSendsAnEnemyThatPassedAWaypointBackEveryStep) {
  body().SetEnabled(false);
  PlaceEnemy({0, 0, -5});
  Freeze();
  record().isHidden = true;
  enemy().goAway = true;
  PlacePlayer({0.8f, 1, -5});
  t.Step(0.2);
  // The flag must survive each return, or the stay would log a single line.
  EXPECT_GE(LogCount("back to path wapoint"), 5) << "once per physics step of the stay";

  enemy().goAway = false;
  const int before = LogCount("back to path wapoint");
  t.Step(0.2);
  EXPECT_EQ(LogCount("back to path wapoint"), before);
}

Value Waypoint(const std::string& name, vec3 at, const std::string& next, bool on) {
  // Both link fields name the same successor by its path under Chain. The tag belongs to the
  // object and not to a component, so it is added after the trigger is built.
  Value w = Trigger(name, at, {1.2f, 2, 1.2f},
                    {Comp("Waypoints", {{"nxtpoint", "Chain/" + next}, {"nextpoint", "Chain/" + next}})}, on);
  w.AsObject()["tag"] = "waypoints";
  return w;
}

class ChainTest : public EnemyTest {
 protected:
  void SetUp() override {
    // Just A starts active. B, C and End can appear only when the waypoint before them hands on,
    // which is what the chain test looks for.
    Value chain = Value::Object{
        {"name", "Chain"},
        {"children", Value::Array{Waypoint("A", {-6, 1, -4}, "B", true), Waypoint("B", {0, 1, -4}, "C", false),
                                  Waypoint("C", {6, 1, -4}, "End", false), Marker("End", {7, 0, -8}, false)}}};
    Load({chain});
    t.Get("Waypoints").SetActive(false);  // the level's own loop is not walked here
    enemy().lookRadius = 0;
    PlaceEnemy({-8, 0, -4});
    // Must follow PlaceEnemy, which clears the path.
    agent().SetDestination({-6, 0, -4});
  }
};

TEST_F(ChainTest, TheChainIsWalkedToItsEndEachReachedWaypointHandingOnAndSwitchingOff) {
  bool sawB = false, sawC = false;
  // Checked every frame, because B and C are shown just until they are reached. The route is about
  // 18 units long and 1200 frames give 20 s at 60 a second, so a clearly slower enemy would not
  // reach End in time.
  for (int i = 0; i < 60 * 20; ++i) {
    t.Frames(1);
    sawB = sawB || Shown("Chain/B");
    sawC = sawC || Shown("Chain/C");
  }
  EXPECT_TRUE(sawB);
  EXPECT_TRUE(sawC);
  EXPECT_FALSE(Shown("Chain/A"));
  EXPECT_FALSE(Shown("Chain/B"));
  EXPECT_FALSE(Shown("Chain/C"));
  EXPECT_TRUE(Shown("Chain/End"));
  EXPECT_TRUE(enemy().goAway);
  // A wider stop would halt the enemy short of End and miss the 0.3 tolerance below.
  EXPECT_EQ(agent().stoppingDistance, 0);
  EXPECT_NEAR(glm::distance(Flat(t.Get("Crone").transform().Position()), vec3(7, 0, -8)), 0, 0.3);
}

TEST_F(ChainTest, ThePlayerWalkingThroughAWaypointSwitchesItOffAndCutsTheChain) {
  body().SetEnabled(false);
  Freeze();
  // Shown by hand; the frozen enemy stands 8 units away, so the player alone can switch it off.
  t.Get("Chain/B").SetActive(true);
  PlacePlayer({0, 1, -4});  // inside B
  t.Frames(3);
  PlacePlayer({0, 1, -8});
  t.Frames(3);
  EXPECT_FALSE(Shown("Chain/B"));
}

TEST_F(EnemyTest, TheLevelsTwoWaypointLoopGoesRoundAndRound) {
  Load();
  enemy().lookRadius = 0;
  int turns = 0;
  float last = t.Get("Crone").transform().Position().x, direction = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    t.Frames(1);
    const float x = t.Get("Crone").transform().Position().x;
    const float step = x - last;
    if (std::abs(step) > 1e-3f) {
      // A turn is a change of sign in the x step: +0.02 followed by -0.02 counts one. Steps under
      // 0.001 are passed over, so a pause at a waypoint adds none, and the first move only sets
      // the direction.
      if (direction != 0 && (step > 0) != (direction > 0)) ++turns;
      direction = step;
    }
    last = x;
  }
  EXPECT_GE(turns, 3) << "back and forth between WP1 and WP2";
}

}  // namespace
}  // namespace enemytest
