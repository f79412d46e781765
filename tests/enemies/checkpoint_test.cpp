// Checkpoints bring enemies in and send them on; they fire on the player's
// entry and end themselves on his exit, and what they scheduled still runs.
#include "enemy_rig.h"

namespace enemytest {
namespace {

// Drops the height, so that distances are measured along the floor only.
vec3 Flat(vec3 v) { return {v.x, 0, v.z}; }

// The pictures start in the opposite state to the one CheckPoint1 leaves: the key is shown and the
// book, bar and fill are hidden. Each later check therefore proves a change.
Value::Array Props() {
  return {Marker("Goal", {-2, 0, -8}), Marker("BookImg", {0, 0, 0}, false), Marker("KeyImg", {0, 0, 0}),
          Marker("BarBg", {0, 0, 0}, false), Marker("Fill", {0, 0, 0}, false)};
}

class CheckPointTest : public EnemyTest {
 protected:
  // The two frames let the trigger notice the new position before the caller looks at the result.
  void Enter(vec3 at) {
    PlacePlayer(at);
    t.Frames(2);
  }
  void Leave() {  // to a corner far from the spawn point
    PlacePlayer({-8, 1, -8});
    t.Frames(2);
  }
};

TEST_F(CheckPointTest, CheckPoint1SpawnsFiveSecondsAfterTheEntryEvenWhenThePlayerLeftAtOnce) {
  Value::Array extra = Props();
  extra.push_back(Trigger("Check", {-4, 1, -4}, {2, 2, 2},
                          {Comp("CheckPoint1", {{"Enemy", "Crone"}, {"Enemyobj", "Crone"}, {"spwanPoint1", "Spawns/Spawn2"},
                                                {"Destination", "Goal"}, {"bookimg", "BookImg"}, {"keyimg", "KeyImg"},
                                                {"pbarBg", "BarBg"}, {"fillArea", "Fill"}})}));
  Load(extra);
  body().SetEnabled(false);
  // An enemy that cannot see the player will not chase him, so the destination checked later is
  // the checkpoint's own.
  enemy().lookRadius = 0;
  t.Frames(1);
  // The enemy is hidden only after its first frame has run. One hidden from the start would run
  // that frame when the checkpoint shows it.
  t.Get("Crone").SetActive(false);  // not yet in the level

  Enter({-4, 1, -4});
  // Read after the frames spent in Enter, so the entry itself lies slightly earlier; the 0.1 s
  // margins around the five seconds cover this.
  const double entered = t.world.time.time;
  EXPECT_FALSE(Shown("KeyImg"));
  Leave();
  // The checkpoint is already gone here, yet the enemy must still arrive, so the pending spawn may
  // not depend on the checkpoint staying active.
  EXPECT_FALSE(Shown("Check")) << "fires once";
  EXPECT_TRUE(Shown("BookImg"));
  EXPECT_TRUE(Shown("BarBg"));
  EXPECT_TRUE(Shown("Fill"));

  At(entered, 4.9);
  EXPECT_FALSE(Shown("Crone"));
  At(entered, 5.1);
  ASSERT_TRUE(Shown("Crone"));
  EXPECT_EQ(agent().speed, 1);
  // The target may be off by 0.3 from the marker, in any direction along the floor.
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), vec3(-2, 0, -8)), 0, 0.3);
  EXPECT_TRUE(t.Logged("destination = Goal"));
}

struct TakeAwayRow {
  const char* type;
  Value::Object waypoints;       // the checkpoint's waypoint fields
  std::vector<std::string> shown;  // waypoints switched on at the entry
  const char* announce;
};

class TakeAway : public CheckPointTest, public ::testing::WithParamInterface<TakeAwayRow> {};

TEST_P(TakeAway, TheEnemyVanishesAtOnceAndReturnsFourSecondsLaterWalkingAtSpeedOne) {
  const TakeAwayRow& row = GetParam();
  Value::Array extra = Props();
  // Both chain markers start hidden, so finding them shown after the entry proves that the
  // checkpoint switched them on.
  extra.push_back(Marker("ChainA", {-6, 0, -3}, false));
  extra.push_back(Marker("ChainB", {0, 0, -3}, false));
  Value::Object fields = {{"Enemy", "Crone"}, {"Enemyobj", "Crone"}, {"spwanPoint2", "Spawns/Spawn2"}, {"Destination", "Goal"}};
  // The row's fields are laid over the common ones; a field with the same name would replace the
  // common value.
  for (const auto& [k, v] : row.waypoints) fields[k] = v;
  extra.push_back(Trigger("Check", {-4, 1, -4}, {2, 2, 2}, {Comp(row.type, fields)}));
  Load(extra);
  body().SetEnabled(false);
  // Set beforehand so that the clearing checked at the end for CheckPoint2 is a real change.
  enemy().watched = true;
  // The player is 4 units from the enemy, close enough to start a chase at speed 2. The speed of 1
  // found after the return can then only come from a reset.
  PlacePlayer({-7, 1, -7});
  PlaceEnemy({-7, 0, -3});
  t.Frames(3);
  ASSERT_EQ(agent().speed, 2) << "chasing";

  Enter({-4, 1, -4});
  const double entered = t.world.time.time;
  // Checked before the player leaves: the enemy is taken away by the entry, not by the exit.
  EXPECT_FALSE(Shown("Crone"));
  for (const auto& w : row.shown) EXPECT_TRUE(Shown(w)) << w;
  Leave();
  EXPECT_FALSE(Shown("Check"));

  At(entered, 3.9);
  EXPECT_FALSE(Shown("Crone"));
  At(entered, 4.1);
  ASSERT_TRUE(Shown("Crone"));
  // The enemy vanished near (-7, -3), so standing at (8, -8) shows that it was moved to the spawn
  // point and not just switched back on.
  EXPECT_NEAR(glm::distance(Flat(t.Get("Crone").transform().Position()), vec3(8, 0, -8)), 0, 0.3);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), vec3(-2, 0, -8)), 0, 0.3);
  EXPECT_EQ(agent().speed, 1);
  EXPECT_TRUE(t.Logged(row.announce));
  EXPECT_GE(LogCount("destination = Goal"), 2) << "the controller's line and the checkpoint's";
  if (std::string(row.type) == "CheckPoint2") {
    EXPECT_FALSE(enemy().watched) << "cleared at its first frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Enemy, TakeAway,
                         ::testing::Values(TakeAwayRow{"CheckPoint2", {{"waypoint", "ChainA"}}, {"ChainA"}, "second Crone "},
                                           TakeAwayRow{"CheckPoint3", {{"waypoint1", "ChainA"}, {"waypoint", "ChainB"}},
                                                       {"ChainA", "ChainB"}, "Third Crone "}),
                         [](const auto& info) { return std::string(info.param.type); });

// Two like checkpoints bring in one enemy each. The outcome differs only by whether that enemy's
// first frame, which applies the stored key, had already run.
TEST_F(CheckPointTest, InPracticeAnEnemyFirstShownByACheckpointHidesItselfAgainButOneAlreadyStartedStays) {
  Value::Array extra = Props();
  for (const char* who : {"Crone2", "Crone"})
    extra.push_back(Trigger(std::string("Check") + who, {who == std::string("Crone") ? 4.f : -4.f, 1, -4}, {2, 2, 2},
                            {Comp("CheckPoint1", {{"Enemy", who}, {"Enemyobj", who}, {"spwanPoint1", "Spawns/Spawn2"},
                                                  {"Destination", "Goal"}, {"bookimg", "BookImg"}, {"keyimg", "KeyImg"},
                                                  {"pbarBg", "BarBg"}, {"fillArea", "Fill"}})}));
  // The stored value 0 makes an enemy hide itself at its first frame.
  Load(extra, 0);
  body().SetEnabled(false);
  t.Frames(2);
  ASSERT_FALSE(Shown("Crone")) << "practice: hidden at its first frame";
  Enter({-4, 1, -4});
  Leave();
  Enter({4, 1, -4});
  Leave();
  // Counted from after the second visit, so the five-second delays of both checkpoints have
  // passed.
  t.Step(5.5);
  EXPECT_FALSE(Shown("Crone2")) << "hidden from the start: its first frame came now and hid it";
  EXPECT_TRUE(Shown("Crone")) << "its first frame ran before: it stays";
}

}  // namespace
}  // namespace enemytest
