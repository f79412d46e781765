// The chase layer of the music: up while the Crone chases, held a moment
// after she loses the player, then down to silence and stopped.
#include <gtest/gtest.h>

#include "enemies/chase_music.h"
#include "enemy_rig.h"
#include "platform/services/audio.h"

namespace enemytest {
namespace {

class ChaseMusicTest : public EnemyTest {
 protected:
  void SetUp() override {
    Load({Value::Object{{"name", "Music"},
                        {"components", Value::Array{Comp("ChaseMusic", {{"crones", Value::Array{"Crone"}},
                                                                        {"layer", "Music"},
                                                                        {"fullVolume", 0.8}}),
                                                    Comp("AudioSource", {{"clip", "chase_layer"},
                                                                         {"loop", true},
                                                                         {"spatialBlend", 0},
                                                                         {"bus", "music"}})}}}});
    t.Frames(1);
    enemy().attackRadius = 0;  // she chases without catching, so the clock runs on
    PlaceEnemy({-6, 0, 6});
    Freeze();
    PlacePlayer({6, 1, -6});  // far outside her look radius of 9
    t.Frames(2);
  }
  game::ChaseMusic& music() { return t.Get<game::ChaseMusic>("Music"); }
  platform::AudioSource& layer() { return t.Get<platform::AudioSource>("Music"); }
};

TEST_F(ChaseMusicTest, RisesOnTheChaseAndFallsAfterSheLosesThePlayer) {
  ASSERT_FALSE(layer().IsPlaying()) << "silent before any chase";
  struct Moment {
    const char* what;
    bool chased;     // the player within her look radius for this stretch
    double seconds;  // of game time
    float level;     // the layer's level after it (0..1)
    bool playing;
  };
  const Moment moments[] = {
      {"half way up", true, 0.75, 0.5f, true},
      {"full after 1.5 s", true, 0.75, 1.0f, true},
      {"stays full through the chase", true, 3.0, 1.0f, true},
      {"held just after she loses the player", false, 1.5, 1.0f, true},
      {"half way down, 2 s held and 2 s falling", false, 2.5, 0.5f, true},
      {"silent and stopped", false, 2.5, 0.0f, false},
      {"rises again on the next chase", true, 0.75, 0.5f, true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    PlacePlayer(m.chased ? vec3(-3, 1, 6) : vec3(6, 1, -6));
    t.Step(m.seconds);
    EXPECT_EQ(enemy().Chasing(), m.chased);
    EXPECT_NEAR(music().level, m.level, 0.04f);
    EXPECT_NEAR(layer().volume, 0.8f * m.level, 0.04f);
    EXPECT_EQ(layer().IsPlaying(), m.playing);
  }
}

// A hidden player is not chased: the layer falls as when she loses him.
TEST_F(ChaseMusicTest, AHiddenPlayerLetsItFall) {
  PlacePlayer({-3, 1, 6});
  t.Step(2);
  ASSERT_FLOAT_EQ(music().level, 1);
  record().isHidden = true;
  t.Step(6.1);
  EXPECT_FLOAT_EQ(music().level, 0);
  EXPECT_FALSE(layer().IsPlaying());
}

}  // namespace
}  // namespace enemytest
