// The Crone heard: her steps follow her pace, her cry comes once when she
// sees the player and her snarls through the chase, and her breathing gives
// way to the chase. Nothing of hers changes: the same level without her
// voice walks her exactly alike.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "enemies/crone_voice.h"
#include "enemy_rig.h"
#include "platform/content/prefs.h"
#include "platform/core/json_value.h"
#include "platform/services/audio.h"

namespace enemytest {
namespace {

class CroneVoiceTest : public EnemyTest {
 protected:
  // The enemies' level with the Crone's voice added to her, as the levels have it.
  void LoadWithVoice(bool voice = true) {
    std::ifstream in(std::string(CRONEHOUSE_ASSET_DIR) + "/scenes/fixtures/enemy_house.json");
    std::stringstream text;
    text << in.rdbuf();
    std::optional<Value> scene = platform::ParseJson(text.str(), nullptr);
    ASSERT_TRUE(scene);
    for (Value& o : scene->AsObject()["objects"].AsArray()) {
      if (!voice || o.AsObject()["name"].AsString() != "Crone") continue;
      o.AsObject()["components"].AsArray().push_back(
          Comp("CroneVoice", {{"steps", "Crone/Steps"}, {"breath", "Crone/Breath"}, {"voice", "Crone/Voice"}}));
      auto& children = o.AsObject()["children"].AsArray();
      children.push_back(Value::Object{{"name", "Steps"}, {"components", Value::Array{Comp("AudioSource")}}});
      children.push_back(Value::Object{
          {"name", "Breath"},
          {"components", Value::Array{Comp("AudioSource", {{"clip", "crone_breath"}, {"loop", true}, {"playOnCreate", true},
                                                           {"volume", 0.7}})}}});
      children.push_back(Value::Object{{"name", "Voice"}, {"components", Value::Array{Comp("AudioSource")}}});
    }
    t.world.prefs().SetInt("BunnyOn", 1);
    ASSERT_TRUE(t.Load(scene->ToString())) << t.FaultText();
    t.world.audio().onClipStarted = [this](const platform::AudioSource& s, const std::string& clip) {
      heard.push_back(s.entity().Name() + ":" + clip);
    };
    t.Frames(1);
  }
  int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& h : heard) n += h.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<std::string> heard;
};

TEST_F(CroneVoiceTest, HerStepsFollowHerPace) {
  LoadWithVoice();
  struct Case {
    const char* what;
    float speed;  // 0: she stands
    int least, most;  // steps in 4 s, a stride being 0.8 m
  };
  const Case cases[] = {{"standing", 0, 0, 0}, {"walking", 1, 4, 6}, {"hurrying", 2, 9, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceEnemy({-6, 0, 6});
    PlacePlayer({6, 1, -6});  // far out of her sight
    agent().speed = c.speed;
    agent().isStopped = c.speed == 0;
    agent().SetDestination({8, 0, 6});
    heard.clear();
    t.Step(4);
    EXPECT_GE(Count("Steps:footstep_wood_"), c.least);
    EXPECT_LE(Count("Steps:footstep_wood_"), c.most);
  }
}

TEST_F(CroneVoiceTest, SheCriesOnSightSnarlsInTheChaseAndBreathesWhenSheRoams) {
  LoadWithVoice();
  enemy().attackRadius = 0;  // seen and chased, never caught
  PlaceEnemy({-6, 0, 6});
  Freeze();
  auto& breath = t.Get<platform::AudioSource>("Crone/Breath");
  struct Moment {
    const char* what;
    vec3 player;
    double seconds;
    int cries, snarls;
    float breath;
  };
  const Moment moments[] = {
      {"out of her sight", {6, 1, -6}, 1.0, 0, 0, 0.7f},
      {"seen: one cry, her breath fading over 1 s", {-3, 1, 6}, 0.5, 1, 0, 0.35f},
      {"chased: her breath gone, a snarl every 3.5 s", {-3, 1, 6}, 4.0, 1, 1, 0.0f},
      {"lost: breathing again, no more cries", {6, 1, -6}, 2.0, 1, 1, 0.7f},
      {"seen again: a second cry", {-3, 1, 6}, 0.2, 2, 1, 0.56f},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    PlacePlayer(m.player);
    t.Step(m.seconds);
    EXPECT_EQ(Count("Voice:crone_spotted"), m.cries);
    EXPECT_EQ(Count("Voice:crone_chase"), m.snarls);
    EXPECT_NEAR(breath.volume, m.breath, 0.03f);
  }
}

// Her voice only listens: she walks, turns and chases the same with it or without.
TEST(CroneVoiceChangesNothing, TheSameWalkWithAndWithoutHerVoice) {
  std::vector<vec3> paths[2];
  for (int voice = 0; voice < 2; ++voice) {
    struct Rig : CroneVoiceTest {
      void TestBody() override {}
      using CroneVoiceTest::LoadWithVoice;
      using EnemyTest::PlacePlayer;
      using EnemyTest::t;
    } rig;
    rig.LoadWithVoice(voice == 1);
    rig.PlacePlayer({-3, 1, 9});
    for (int k = 0; k < 12; ++k) {
      rig.t.Step(0.5);
      paths[voice].push_back(rig.t.Get("Crone").transform().Position());
    }
  }
  ASSERT_EQ(paths[0].size(), paths[1].size());
  for (size_t k = 0; k < paths[0].size(); ++k) EXPECT_EQ(paths[0][k], paths[1][k]) << "at step " << k;
}

}  // namespace
}  // namespace enemytest
