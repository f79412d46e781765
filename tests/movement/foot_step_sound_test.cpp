// Surface step sounds: which clip plays, when it is cut, and the pitch.
#include <string>

#include <gtest/gtest.h>

#include "movement/foot_step_sound.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::vec3;

// Floors side by side along X, tops at y = 0: grass, metal, untagged, water
// (with no clips), then a gap with nothing below. The player's feet (RayGo)
// are 0.05 above its capsule's bottom, inside the capsule.
constexpr float kGrass = -5, kMetal = 5, kUntagged = 15, kWater = 25, kGap = 40;

// Each floor is 10 wide, so grass spans x -10 to 0, metal 0 to 10, untagged 10 to 20 and water 20
// to 30, and kGap at 40 is past them all. The feet stand at 1.08 - 0.95 = 0.13 above the floor,
// well within the 2 of dist.
const char* kRoom = R"({"objects": [
  {"name": "Grass", "tag": "Grass", "position": [-5, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Metal", "tag": "Metal", "position": [5, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Plain", "position": [15, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Pond", "tag": "Water", "position": [25, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]},
  {"name": "Player", "tag": "Player", "position": [-5, 1.08, 0], "components": [
    {"type": "CharacterCapsule"}, {"type": "AudioSource"},
    {"type": "FootStepSound", "RayGo": "Player/Feet", "AS": "Player", "dist": 2, "PitchWalk": 1, "PitchRun": 1.5,
     "clipsGrass": ["footstep_grass_1", "footstep_grass_2", "footstep_grass_3"],
     "clipsMetal": ["footstep_metal_1", "footstep_metal_2"],
     "clipsDirt": ["footstep_dirt_1"], "clipsTree": ["footstep_wood_1"], "clipsWater": []}],
   "children": [{"name": "Feet", "position": [0, -0.95, 0]}]}]})";

class FootStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
  }
  // Moves the player in one jump at unchanged height, so the next frame sees the new floor with no
  // walk between.
  void At(float x) { t.Get("Player").transform().SetPosition({x, 1.08f, 0}); }
  // Keys stay as set across frames until a call with on = false releases them.
  void Hold(std::initializer_list<const char*> keys, bool on = true) {
    for (const char* k : keys) t.input().SetKey(k, on);
  }
  platform::AudioSource& source() { return t.Get<platform::AudioSource>("Player"); }
  game::FootStepSound& steps() { return t.Get<game::FootStepSound>("Player"); }
  // rfind with start 0 matches only at the front, so it accepts whichever clip of the surface was
  // picked. The clip's name alone would not prove that it is sounding, hence the IsPlaying test.
  bool Playing(const std::string& surface) {
    return source().IsPlaying() && source().clip.rfind("footstep_" + surface, 0) == 0;
  }
  platform::TestWorld t;
};

TEST_F(FootStepTest, StepsOntoMetalCutTheGrassStepAndStartAMetalOneInTheSameFrame) {
  Hold({"W"});
  t.Frames(3);
  ASSERT_TRUE(Playing("grass"));
  // Shows that the grass clip had not run out by itself, so the change below is a cut.
  EXPECT_LT(source().PlayingTime(), 0.2f) << "still mid-way";
  EXPECT_EQ(steps().go2, 1);
  At(kMetal);
  t.Frames(1);
  EXPECT_TRUE(Playing("metal"));
  // Little more than one frame of 1/60 s: the metal clip started in the frame just run.
  EXPECT_LT(source().PlayingTime(), 0.02f);
  EXPECT_EQ(steps().go, 1);
  EXPECT_EQ(steps().go2, 0);
  EXPECT_EQ(&steps().hit.collider->entity(), &t.Get("Metal"));
}

TEST_F(FootStepTest, StepsFollowEachOtherWhileAKeyIsHeld) {
  Hold({"D"});
  int silentFrames = 0;
  // 120 frames are two seconds, long enough for several clips to follow each other.
  for (int i = 0; i < 120; ++i) {
    t.Frames(1);
    if (!source().IsPlaying()) ++silentFrames;
  }
  // A clip that ends at the end of one frame is followed in the next.
  EXPECT_LE(silentFrames, 6);
}

TEST_F(FootStepTest, UntaggedGroundIsSilentAndTaggedGroundStartsAtOnce) {
  Hold({"W"});
  At(kUntagged);
  t.Frames(2);
  EXPECT_FALSE(source().IsPlaying());
  // The sum covers all five surface flags at once: untagged ground may set none of them.
  EXPECT_EQ(steps().go + steps().go1 + steps().go2 + steps().go3 + steps().go4, 0);
  At(kGrass);
  t.Frames(1);
  EXPECT_TRUE(Playing("grass"));
}

TEST_F(FootStepTest, ASurfaceWithoutClipsStaysSilent) {
  Hold({"W"});
  At(kWater);
  t.Frames(2);
  EXPECT_FALSE(source().IsPlaying());
  // The water was recognised, so the silence comes from its empty clip list and not from a missed
  // surface.
  EXPECT_EQ(steps().go4, 1);
}

TEST_F(FootStepTest, NoGroundInReachLetsTheCurrentStepFinishAndStartsNoOther) {
  Hold({"W"});
  t.Frames(2);
  ASSERT_TRUE(Playing("grass"));
  At(kGap);
  t.Frames(3);
  EXPECT_TRUE(Playing("grass"));
  // W is still held here, so silence also shows that no new step followed the one that ended.
  t.Step(0.5);  // longer than any step clip
  EXPECT_FALSE(source().IsPlaying());
}

TEST_F(FootStepTest, ReleasingTheKeysStopsAtOnce) {
  Hold({"A"});
  t.Frames(2);
  ASSERT_TRUE(source().IsPlaying());
  Hold({"A"}, false);
  t.Frames(1);
  EXPECT_FALSE(source().IsPlaying());
  EXPECT_EQ(source().clip, "");
  EXPECT_EQ(steps().go, 0);
}

TEST_F(FootStepTest, TheJoystickMakesNoSteps) {
  // Pushes the movement axis with no key down: steps depend on the keys alone.
  t.input().SetAxis("Vertical", 1);
  t.Frames(3);
  EXPECT_FALSE(source().IsPlaying());
}

struct PitchCase {
  // Refers to its keys without owning them, so a case must not outlive the array it is written in.
  // It needs at least one key, because the failure message reads the first and subtracts one from
  // the size.
  std::initializer_list<const char*> keys;
  float pitch;
};

TEST_F(FootStepTest, OnlyLeftShiftWithWRuns) {
  const PitchCase cases[] = {
      {{"W"}, 1}, {{"LeftShift"}, 1}, {{"LeftShift", "S"}, 1}, {{"LeftShift", "A"}, 1}, {{"LeftShift", "W"}, 1.5f}};
  for (const auto& c : cases) {
    Hold(c.keys);
    t.Frames(1);
    EXPECT_EQ(source().pitch, c.pitch) << *c.keys.begin() << " + " << c.keys.size() - 1 << " more";
    // Without this release LeftShift would still be down in the next case. The pitch has to be
    // right after a single frame, so nothing may carry over.
    Hold(c.keys, false);
  }
}

}  // namespace
}  // namespace movementtest
