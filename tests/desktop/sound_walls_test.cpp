// Walls between a sound and the listener: counted with the physics rays,
// and heard through OpenAL Soft's loopback device as a sound that grows
// duller and quieter with each wall.
#include "desktop/sound_walls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desktop/openal_output.h"
#include "platform/physics/physics.h"
#include "platform/services/audio.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

// The listener at the origin looks along +Z at a radio 3 m off; three walls
// stand between (switched on case by case), a thick one and a door leaf
// among them. Behind the listener one more wall, and around the radio its
// own cabinet and a trigger volume.
const char* kCorridor = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [{"type": "CharacterCapsule", "radius": 0.4, "height": 1.8}]},
  {"name": "Wall1", "position": [0, 0, 0.75], "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]},
  {"name": "Wall2", "position": [0, 0, 1.5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]},
  {"name": "Door", "position": [0, 0, 2.25], "components": [{"type": "BoxCollider", "size": [1, 2.2, 0.06]}]},
  {"name": "Behind", "position": [0, 0, -2], "components": [{"type": "BoxCollider", "size": [4, 4, 0.2]}]},
  {"name": "Volume", "position": [0, 0, 2.6], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1.2]}]},
  {"name": "Radio", "position": [0, 0, 3], "components": [
    {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
    {"type": "AudioSource", "clip": "ambience_maze", "loop": true, "volume": 3}]}
]})";

class Walls : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(t.Load(kCorridor)) << t.FaultText(); }
  void Stand(bool wall1, bool wall2, bool door) {
    t.Get("Wall1").SetActive(wall1);
    t.Get("Wall2").SetActive(wall2);
    t.Get("Door").SetActive(door);
    t.Frames(1);
  }
  int Count() {
    return WallsBetween(t.world.physics(), {0, 0, 0}, {0, 0, 3}, &t.Get("Radio"));
  }
  platform::TestWorld t;
};

TEST_F(Walls, EachSolidColliderBetweenCountsOnce) {
  struct Case {
    const char* what;
    bool wall1, wall2, door;
    int walls;
  };
  const Case cases[] = {
      {"a clear way (the player's body, a trigger, the radio's cabinet and a wall behind are no walls)", false, false,
       false, 0},
      {"one thin wall", true, false, false, 1},
      {"one thick wall", false, true, false, 1},
      {"a shut door", false, false, true, 1},
      {"two walls", true, true, false, 2},
      {"three", true, true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stand(c.wall1, c.wall2, c.door);
    EXPECT_EQ(Count(), c.walls);
  }
  EXPECT_EQ(WallsBetween(t.world.physics(), {0, 0, 0}, {0, 0, 3}, &t.Get("Radio"), 2), 2) << "at most `most`";
}

constexpr int kRate = 44100;

TEST_F(Walls, TheLowPassGrowsWithTheWallsBetween) {
  std::string error;
  auto out = OpenAlOutput::OpenLoopback(kRate, error);
  if (!out) GTEST_SKIP() << error;
  if (!out->HasEffects()) GTEST_SKIP() << "OpenAL without its effects extension";
  t.world.audio().SetBackend(out.get());
  out->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  out->SetWallCounter([this](const platform::vec3& listener, const platform::AudioSource& s) {
    return WallsBetween(t.world.physics(), listener, s.transform().Position(), &s.entity());
  });

  // Mean loudness, and the share of it in the highs (the sample-to-sample
  // change, which a low-pass takes away first).
  struct Heard { double level = 0, highs = 0; };
  const auto listen = [&](double seconds) {
    Heard h;
    double change = 0, last = 0;
    size_t n = 0;
    for (int f = 0; f < int(seconds * 60); ++f) {
      t.Frames(1);
      const auto samples = out->Render(kRate / 60);
      for (size_t i = 0; i + 1 < samples.size(); i += 2, ++n) {
        const double mono = double(samples[i]) + double(samples[i + 1]);
        h.level += std::abs(mono);
        change += std::abs(mono - last);
        last = mono;
      }
    }
    h.level /= double(n);
    h.highs = change / double(n) / h.level;
    return h;
  };
  struct Case {
    bool wall1, wall2, door;
  };
  const Case walls[] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
  Heard before;
  for (size_t k = 0; k < std::size(walls); ++k) {
    SCOPED_TRACE(testing::Message() << k << " walls between");
    Stand(walls[k].wall1, walls[k].wall2, walls[k].door);
    t.Get<platform::AudioSource>("Radio").Play();  // the same stretch of the clip each time
    const Heard now = listen(1.0);
    if (k > 0) {
      EXPECT_LT(now.level, before.level * 0.8) << "quieter";
      EXPECT_LT(now.highs, before.highs * 0.85) << "duller";
    }
    before = now;
  }
  t.world.audio().SetBackend(nullptr);
}

}  // namespace
}  // namespace desktop
