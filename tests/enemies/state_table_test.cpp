// One enemy's states, by the player's distance, the record's isHidden and
// gameOver: roaming, chasing, closing in, attacking, capture. Each row puts
// the player and a standing enemy 5 units apart (plus the height between
// their origins) and sets the radii relative to that distance d.
#include <cmath>

#include "enemy_rig.h"
#include "platform/services/audio.h"

namespace enemytest {
namespace {

struct Row {
  const char* name;
  float look;      // lookRadius - d
  float closeIn;   // stoppingDistance + 0.3 - d
  float attack;    // attackRadius - d
  bool hidden;
  bool gameOver;
  // expected
  bool outOfRange;  // the four out-of-range parameters are written
  bool chased;      // destination := player, speed 2
  bool detected;    // "PlayerDetected" true and a turn toward the player
  bool attacked;
};

const Row kRows[] = {
    {"roaming: just beyond the look radius", -0.01f, -3, -3, false, false, true, false, false, false},
    {"chasing: exactly at the look radius", 0, -3, -3, false, false, false, true, false, false},
    {"chasing: inside, not yet close", 1, -0.5f, 1, false, false, false, true, false, false},
    {"hidden inside the look radius", 1, 1, 1, true, false, false, false, false, false},
    {"hidden beyond the look radius", -0.01f, 1, 1, true, false, true, false, false, false},
    {"closing in: exactly at stopping distance + 0.3, outside the attack radius", 1, 0, -0.01f, false, false, false,
     true, true, false},
    {"attacking: exactly at the attack radius", 1, 0.5f, 0, false, false, false, true, true, true},
    {"capture: in reach while gameOver", 1, 0.5f, 1, false, true, false, true, false, false},
    {"hidden in reach: never attacked", 1, 0.5f, 1, true, false, false, false, false, false},
};

class StateTable : public EnemyTest, public ::testing::WithParamInterface<Row> {};

TEST_P(StateTable, DistanceHiddenAndGameOverDecideWhatTheEnemyDoes) {
  const Row& row = GetParam();
  Load();
  body().SetEnabled(false);  // the body stands still where it is put
  PlacePlayer({0, 1, -5});
  PlaceEnemy({5, 0, -5});
  Freeze();
  enemy().lookRadius = 0;  // nothing seen while the places settle
  t.Frames(2);
  agent().speed = 1;

  const float d = Distance();
  game::EnemyController& e = enemy();
  e.lookRadius = d + row.look;
  e.attackRadius = d + row.attack;
  float stop = d + row.closeIn - 0.3f;
  while (stop + 0.3f > d + row.closeIn) stop = std::nextafter(stop, -1e9f);  // inside means inside
  agent().stoppingDistance = stop;
  e.gameOver = row.gameOver;
  record().isHidden = row.hidden;
  // Parameters start opposite to the values the row should write.
  graph().SetBool("IsAttackComplete", true);
  graph().SetBool("IsPlayerInRange", true);
  graph().SetBool("IsNotInRange", false);
  graph().SetBool("PlayerDetected", row.outOfRange);
  agent().SetDestination({-3, 0, -8});
  const vec3 before = agent().Destination();
  const platform::quat turnBefore = t.Get("Crone").transform().Rotation();

  t.Frames(1);

  EXPECT_EQ(graph().GetBool("IsNotInRange"), row.outOfRange);
  EXPECT_EQ(graph().GetBool("IsAttackComplete"), !row.outOfRange);
  EXPECT_EQ(graph().GetBool("IsPlayerInRange"), !row.outOfRange);
  EXPECT_EQ(graph().GetBool("PlayerDetected"), row.detected);
  if (row.chased) {
    EXPECT_EQ(agent().speed, 2);
    EXPECT_NEAR(agent().Destination().x, player().transform().Position().x, 0.2);
    EXPECT_NEAR(agent().Destination().z, player().transform().Position().z, 0.2);
  } else {
    EXPECT_EQ(agent().speed, 1);
    EXPECT_NEAR(glm::distance(agent().Destination(), before), 0, 1e-3) << "the destination was kept";
  }
  const bool turned = t.Get("Crone").transform().Rotation() != turnBefore;
  EXPECT_EQ(turned, row.detected) << "turning toward the player";

  EXPECT_EQ(body().isCaught, row.attacked);
  EXPECT_EQ(e.isDead, row.attacked);
  EXPECT_EQ(e.gameOver, row.attacked || row.gameOver);
  EXPECT_EQ(t.Get<platform::AudioSource>("Crone").IsPlaying(), row.attacked);
}

INSTANTIATE_TEST_SUITE_P(Enemy, StateTable, ::testing::ValuesIn(kRows), [](const auto& info) {
  std::string n;
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});

TEST_F(EnemyTest, BeyondTheRadiusAfterAChaseTheEnemyKeepsThePlayersLastPlaceAndTheChaseSpeed) {
  Load();
  body().SetEnabled(false);
  PlacePlayer({0, 1, -5});
  PlaceEnemy({5, 0, -5});
  Freeze();
  t.Frames(2);
  enemy().lookRadius = Distance() + 0.5f;
  t.Frames(1);
  ASSERT_EQ(agent().speed, 2);
  const vec3 chasedTo = agent().Destination();
  PlacePlayer({-4, 1, -5});
  t.Frames(3);
  EXPECT_EQ(agent().speed, 2);
  EXPECT_NEAR(glm::distance(agent().Destination(), chasedTo), 0, 1e-3);
  EXPECT_TRUE(graph().GetBool("IsNotInRange"));
}

TEST_F(EnemyTest, AHiddenPlayerBesideTheEnemyIsNeverAttackedNorChased) {
  Load();
  body().SetEnabled(false);
  PlacePlayer({0, 1, -5});
  PlaceEnemy({1, 0, -5});  // inside the enemy's own trigger volume
  record().isHidden = true;
  t.Step(3);
  EXPECT_FALSE(body().isCaught);
  EXPECT_FALSE(enemy().gameOver);
  EXPECT_GT(glm::distance(agent().Destination(), player().transform().Position() * vec3(1, 0, 1)), 0.5f);
}

TEST_F(EnemyTest, AfterAnAttackNoSecondAttackStartsWhileThePlayerStaysInReach) {
  Load();
  body().SetEnabled(false);
  PlacePlayer({0, 1, -5});
  PlaceEnemy({3, 0, -5});
  Freeze();
  agent().stoppingDistance = 5;
  t.Frames(1);
  ASSERT_TRUE(body().isCaught);
  body().isCaught = false;  // were a second attack to start, it would set this again
  graph().SetBool("PlayerDetected", false);
  const platform::quat facing = t.Get("Crone").transform().Rotation();
  t.Step(0.5);
  EXPECT_FALSE(body().isCaught);
  EXPECT_FALSE(graph().GetBool("PlayerDetected"));
  EXPECT_TRUE(t.Get("Crone").transform().Rotation() == facing);
  EXPECT_EQ(agent().speed, 2) << "still steering to the player";
}

}  // namespace
}  // namespace enemytest
