// Captions for the sounds a player should notice, from the table that names
// each clip's caption, shown only while the player has them switched on.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "movement/captions.h"
#include "movement/comfort.h"
#include "platform/content/files.h"
#include "platform/core/json_value.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::TestWorld;

constexpr const char* kRoom = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [{"type": "AudioSource", "clip": "door_creak"}]},
  {"name": "Door", "components": [{"type": "AudioSource", "clip": "door_creak"}]},
  {"name": "Crone", "components": [{"type": "AudioSource"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Captions", "line": "Canvas/Caption", "holdSeconds": 1}],
   "children": [{"name": "Caption", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]})";

class CaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
  }
  void SwitchOn(bool on) {
    game::Comfort c = game::ReadComfort(t.world.prefs());
    c.captions = on;
    game::WriteComfort(t.world.prefs(), c);
  }
  std::string Shown() { return t.Get<platform::Text>("Canvas/Caption").text; }
  TestWorld t;
};

TEST_F(CaptionsTest, WhatIsCaptioned) {
  struct Case {
    const char* name;
    bool on;
    const char* source;
    const char* clip;  // played as a one-shot; "" plays the source's own clip
    const char* shown;
  };
  const Case cases[] = {
      {"switched off (the default)", false, "Door", "", ""},
      {"a creaking door", true, "Door", "", "[A door creaks]"},
      {"the Crone's attack, as a one-shot", true, "Crone", "enemy_attack", "[The Crone attacks]"},
      {"a clip the table does not name", true, "Crone", "ui_click", ""},
      {"the player's own sound", true, "Player", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.Get<platform::Text>("Canvas/Caption").text.clear();
    SwitchOn(c.on);
    auto& source = t.Get<platform::AudioSource>(c.source);
    if (*c.clip) source.PlayOneShot(c.clip);
    else source.Play();
    t.Frames(1);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(CaptionsTest, ACaptionFadesAfterItsTimeAndWhenSwitchedOff) {
  SwitchOn(true);
  t.Get<platform::AudioSource>("Door").Play();
  t.Step(0.5);
  EXPECT_EQ(Shown(), "[A door creaks]");
  t.Step(0.6);
  EXPECT_EQ(Shown(), "") << "gone after holdSeconds";
  t.Get<platform::AudioSource>("Crone").PlayOneShot("knock");
  t.Frames(1);
  EXPECT_EQ(Shown(), "[Knocking]");
  SwitchOn(false);
  t.Frames(1);
  EXPECT_EQ(Shown(), "");
}

// A sound placed in the world says where it is, as the camera faces: the
// camera looks along +Z, turned 90 degrees in the last cases (+X ahead).
TEST(CaptionPlace, ASoundInTheWorldSaysFromWhere) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Eye", "components": [{"type": "Camera", "isMain": true}]},
    {"name": "Thing", "components": [{"type": "AudioSource"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Captions", "line": "Canvas/Caption"}],
     "children": [{"name": "Caption", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]})"))
      << t.FaultText();
  game::Comfort c = game::ReadComfort(t.world.prefs());
  c.captions = true;
  game::WriteComfort(t.world.prefs(), c);
  t.Frames(1);
  struct Case {
    platform::vec3 at;
    float turn;          // the camera's heading, degrees
    float spatialBlend;  // below 0.5: a flat sound, from nowhere
    const char* shown;
  };
  const Case cases[] = {
      {{-4, 0, 1}, 0, 1, "[Footsteps, left]"},   {{4, 0, -1}, 0, 1, "[Footsteps, right]"},
      {{1, 2, 5}, 0, 1, "[Footsteps, ahead]"},   {{0, 0, -3}, 0, 1, "[Footsteps, behind]"},
      {{0.3f, -1, 0.3f}, 0, 1, "[Footsteps]"},   {{-4, 0, 1}, 0, 0, "[Footsteps]"},
      {{4, 0, 0}, 90, 1, "[Footsteps, ahead]"},  {{0, 0, 4}, 90, 1, "[Footsteps, left]"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.shown << " at " << k.at.x << ", " << k.at.z);
    t.Get("Eye").transform().SetEulerAngles({0, k.turn, 0});
    t.Get("Thing").transform().SetPosition(k.at);
    auto& source = t.Get<platform::AudioSource>("Thing");
    source.spatialBlend = k.spatialBlend;
    source.PlayOneShot("footstep_wood_1");
    t.Frames(1);
    EXPECT_EQ(t.Get<platform::Text>("Canvas/Caption").text, k.shown);
  }
}

// Every clip the table names is a sound the game has.
TEST(CaptionTable, NamesOnlyClipsThatExist) {
  const std::filesystem::path assets = CRONEHOUSE_ASSET_DIR;
  const auto text = platform::ReadWholeFile(assets / "captions.json");
  ASSERT_TRUE(text);
  std::string error;
  const auto table = platform::ParseJson(*text, &error);
  ASSERT_TRUE(table && table->IsObject()) << error;
  for (const auto& [clip, caption] : table->AsObject()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(assets / "sounds" / (clip + ".wav"))) << clip;
    EXPECT_TRUE(caption.IsString() && !caption.AsString().empty()) << clip;
  }
}

}  // namespace
}  // namespace movementtest
