// The sound mix around the listener: which room's reverb it hears as it
// walks across a border, and the beds ducking under a stinger.
#include <gtest/gtest.h>

#include "platform/services/audio.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// A hall 6 m across at the origin and a small room east of it: their
// border is x = 3, crossfaded 0.5 m either side. A cellar zone is off.
const char* kRooms = R"({"objects": [
  {"name": "Ears", "position": [0, 1.6, 0], "components": [{"type": "Camera", "isMain": true}]},
  {"name": "Hall", "position": [0, 1.5, 0], "components": [{"type": "ReverbZone", "preset": "hall", "size": [6, 3, 6]}]},
  {"name": "Room", "position": [5, 1.5, 0], "components": [{"type": "ReverbZone", "preset": "room", "size": [4, 3, 4]}]},
  {"name": "Cellar", "position": [0, 1.5, 0], "components": [
    {"type": "ReverbZone", "preset": "basement", "size": [20, 3, 20], "enabled": false}]}
]})";

TEST(ReverbZones, TheZoneInForceFollowsTheListenerAcrossABorder) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kRooms)) << t.FaultText();
  struct Case {
    float x;
    const char* inForce;
    float hallShare;  // of the reverb heard
    float roomShare;
  };
  // Walked east and back again: the zone follows wherever the listener is.
  const Case walk[] = {
      {0.0f, "hall", 1, 0},     {2.4f, "hall", 1, 0},     {2.75f, "hall", 0.75f, 0.25f},
      {3.25f, "room", 0.25f, 0.75f}, {3.6f, "room", 0, 1}, {6.9f, "room", 0, 1},
      {7.6f, "", 0, 0},         {3.25f, "room", 0.25f, 0.75f}, {2.75f, "hall", 0.75f, 0.25f},
      {-1.0f, "hall", 1, 0},
  };
  for (const Case& c : walk) {
    SCOPED_TRACE(testing::Message() << "listener at x = " << c.x);
    t.Get("Ears").transform().SetPosition({c.x, 1.6f, 0});
    t.Frames(1);
    const AudioSystem& audio = t.world.audio();
    EXPECT_EQ(audio.ZoneInForce(), c.inForce);
    float hall = 0, room = 0;
    for (const ReverbWeight& r : audio.Room()) {
      if (r.preset == "hall") hall = r.weight;
      else if (r.preset == "room") room = r.weight;
      else ADD_FAILURE() << "a zone switched off is heard: " << r.preset;
    }
    EXPECT_NEAR(hall, c.hallShare, 1e-4f);
    EXPECT_NEAR(room, c.roomShare, 1e-4f);
  }
}

const char* kBeds = R"({"objects": [
  {"name": "Bed", "components": [{"type": "AudioSource", "clip": "ambience_house", "loop": true, "playOnCreate": true,
                                  "spatialBlend": 0, "bus": "ambience"}]},
  {"name": "Chase", "components": [{"type": "AudioSource", "clip": "chase_layer", "loop": true, "playOnCreate": true,
                                    "spatialBlend": 0, "bus": "music"}]},
  {"name": "Door", "components": [{"type": "AudioSource", "clip": "door_creak", "loop": true, "playOnCreate": true}]},
  {"name": "Sting", "components": [{"type": "AudioSource", "clip": "stinger", "spatialBlend": 0, "bus": "music",
                                    "ducks": true}]}
]})";

TEST(SoundMix, TheBedsDuckUnderAStingerAndComeBack) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kBeds)) << t.FaultText();
  t.Frames(1);
  const float bed = AudioSystem::BusLevel("ambience"), music = AudioSystem::BusLevel("music");
  const float low = AudioSystem::kDuckLevel;
  struct Moment {
    const char* what;
    double seconds;  // of game time since the last moment
    float bed, chase, door, sting;
  };
  t.Get<AudioSource>("Sting").Play();  // 2.6 s long
  const Moment moments[] = {
      {"down within 0.15 s", 0.2, bed * low, music * low, 1, music},
      {"down while it plays", 2.0, bed * low, music * low, 1, music},
      {"coming back after it ended", 1.15, bed * (low + (1 - low) * 0.5f), music * (low + (1 - low) * 0.5f), 1, music},
      {"back in full", 1.0, bed, music, 1, music},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    t.Step(m.seconds);
    EXPECT_NEAR(t.Get<AudioSource>("Bed").MixGain(), m.bed, 0.03f);
    EXPECT_NEAR(t.Get<AudioSource>("Chase").MixGain(), m.chase, 0.03f);
    EXPECT_NEAR(t.Get<AudioSource>("Door").MixGain(), m.door, 1e-5f) << "effects are not beds";
    EXPECT_NEAR(t.Get<AudioSource>("Sting").MixGain(), m.sting, 1e-5f) << "the stinger does not duck itself";
  }
}

}  // namespace
