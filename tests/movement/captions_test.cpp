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

// Door and Player hold the same clip, so a difference in their captions comes from the object and
// not the sound. The Crone has no clip of its own and is used through one-shots. The short hold of
// one second lets a test wait for a caption to go, and the box starts disabled so that showing it
// is a visible change.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [{"type": "AudioSource", "clip": "door_creak"}]},
  {"name": "Door", "components": [{"type": "AudioSource", "clip": "door_creak"}]},
  {"name": "Crone", "components": [{"type": "AudioSource"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Captions", "line": "Canvas/Caption", "box": "Canvas/Box", "holdSeconds": 1}],
   "children": [{"name": "Box", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]},
                {"name": "Caption", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]})";

class CaptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
  }
  // Reads the settings, changes one and writes them all back, so the other comfort settings keep
  // their values.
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
    // Tested by its first character, so an empty string selects Play and anything else
    // PlayOneShot.
    const char* clip;  // played as a one-shot; "" plays the source's own clip
    const char* shown;
  };
  const Case cases[] = {
      {"switched off (the default)", false, "Door", "", ""},
      {"a creaking door", true, "Door", "", "[A door creaks]"},
      {"the Crone's attack, as a one-shot", true, "Crone", "enemy_attack", "The Crone: [Attacks]"},
      {"a clip the table does not name", true, "Crone", "no_such_clip", ""},
      {"the player's own sound", true, "Player", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world and last a single frame each, far less than the one second hold.
    // Without this, an earlier caption could still stand in a case that expects none.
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
  // 0.5 and 0.6 seconds make 1.1, just past the hold of 1.
  t.Step(0.6);
  EXPECT_EQ(Shown(), "") << "gone after holdSeconds";
  t.Get<platform::AudioSource>("Crone").PlayOneShot("knock");
  t.Frames(1);
  EXPECT_EQ(Shown(), "[Knocking]");
  // Only one frame has passed since the knock, so the line disappears because of the setting and
  // not because its time ran out.
  SwitchOn(false);
  t.Frames(1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(CaptionsTest, TheLineTakesTheChosenSizeBoxAndTheColourOfItsKind) {
  struct Case {
    const char* name;
    // Sizes 0, 1 and 2 must give fonts of 20, 26 and 34. The box number is its opacity, and 0
    // means the image is disabled altogether.
    float size, box;
    const char* clip;
    int fontSize;
    bool boxShown;
    const char* shown;
  } cases[] = {
      {"small, no box", 0, 0, "knock", 20, false, "[Knocking]"},
      {"large, a dark box", 2, 0.8f, "knock", 34, true, "[Knocking]"},
      {"a voice names its source", 1, 0.6f, "enemy_growl", 26, true, "The Crone: [Growls]"},
  };
  // Looked up from the game, so the test keeps holding if the shade of this kind is changed.
  platform::Color effect;
  ASSERT_TRUE(game::CaptionColour("effect", effect));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::Comfort comfort = game::ReadComfort(t.world.prefs());
    comfort.captions = true;
    comfort.captionSize = c.size;
    comfort.captionBox = c.box;
    game::WriteComfort(t.world.prefs(), comfort);
    t.Get<platform::AudioSource>("Crone").PlayOneShot(c.clip);
    t.Frames(1);
    const auto& line = t.Get<platform::Text>("Canvas/Caption");
    EXPECT_EQ(line.text, c.shown);
    EXPECT_EQ(line.fontSize, c.fontSize);
    // Compares two truths, so it checks both ways: the knock must have the effect colour, and the
    // growl must not.
    EXPECT_EQ(line.color == effect, std::string(c.clip) == "knock") << "the colour of its kind";
    const auto& box = t.Get<platform::Image>("Canvas/Box");
    EXPECT_EQ(box.Enabled(), c.boxShown);
    if (c.boxShown) {
      EXPECT_FLOAT_EQ(box.color.a, c.box);
    }
  }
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
    // The larger horizontal part decides: {1, 2, 5} is ahead because 5 outweighs 1, and {-4, 0, 1}
    // is left. At {0.3, -1, 0.3} the sound is only about 0.42 away across the floor, too near for
    // a direction. With the camera turned 90 degrees, +X is ahead and +Z is on the left.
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
    // Heading, position and blend are all set before the sound plays, so the frame that captions
    // it sees the complete case.
    t.Get("Eye").transform().SetEulerAngles({0, k.turn, 0});
    t.Get("Thing").transform().SetPosition(k.at);
    auto& source = t.Get<platform::AudioSource>("Thing");
    source.spatialBlend = k.spatialBlend;
    source.PlayOneShot("footstep_wood_1");
    t.Frames(1);
    EXPECT_EQ(t.Get<platform::Text>("Canvas/Caption").text, k.shown);
  }
}

// Every sound the game has is captioned, and every clip the table names is a
// sound the game has, with a text and a kind the captions know.
TEST(CaptionTable, EverySoundHasItsCaption) {
  const std::filesystem::path assets = CRONEHOUSE_ASSET_DIR;
  const auto text = platform::ReadWholeFile(assets / "captions.json");
  ASSERT_TRUE(text);
  std::string error;
  const auto table = platform::ParseJson(*text, &error);
  ASSERT_TRUE(table && table->IsObject()) << error;
  const auto& entries = table->AsObject();
  int sounds = 0;
  for (const auto& file : std::filesystem::directory_iterator(assets / "sounds")) {
    if (file.path().extension() != ".wav") continue;
    ++sounds;
    EXPECT_TRUE(entries.count(file.path().stem().string())) << file.path().filename() << " has no caption";
  }
  // An empty folder would pass the loop above without checking anything.
  EXPECT_GT(sounds, 0);
  for (const auto& [clip, entry] : entries) {
    EXPECT_TRUE(std::filesystem::is_regular_file(assets / "sounds" / (clip + ".wav"))) << clip;
    // An entry is either the caption itself as a bare string, or an object that carries it under
    // "text".
    const platform::Value& words = entry.IsObject() ? entry["text"] : entry;
    EXPECT_TRUE(words.IsString() && !words.AsString().empty()) << clip;
    platform::Color colour;
    // The kind is optional, but one that is given must be a string the captions have a colour for.
    if (entry.IsObject() && entry.Has("kind")) {
      EXPECT_TRUE(entry["kind"].IsString() && game::CaptionColour(entry["kind"].AsString(), colour)) << clip;
    }
  }
}

TEST(CaptionText, SaysTheSourceAndWhereTheSoundIs) {
  using platform::vec3;
  struct Case {
    // Both are in world axes. Facing +X, an offset of -4 along Z is on the right. The case {0, 3,
    // -5} shows that height does not disturb the answer: it is still behind.
    vec3 forward, offset;
    const char* direction;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 5}, "ahead"},   {{0, 0, 1}, {0, 3, -5}, "behind"}, {{0, 0, 1}, {4, 0, 1}, "right"},
      {{0, 0, 1}, {-4, 0, 1}, "left"},   {{1, 0, 0}, {0, 0, -4}, "right"},  {{1, 0, 0}, {-3, 0, 0}, "behind"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::CaptionDirection(c.forward, c.offset), c.direction)
        << c.offset.x << "," << c.offset.z << " facing " << c.forward.x << "," << c.forward.z;
  struct Line {
    // Filled in the order text, kind, source. A source goes in front with a colon, as in "The
    // Crone: [Growls, left]".
    game::Caption caption;
    const char* direction;
    const char* shown;
  } lines[] = {
      {{"[Footsteps]", "effect", ""}, "behind", "[Footsteps, behind]"},
      {{"[Growls]", "voice", "The Crone"}, "left", "The Crone: [Growls, left]"},
      {{"[Knocking]", "effect", ""}, "", "[Knocking]"},
      {{"Knocking", "effect", ""}, "ahead", "Knocking (ahead)"},
  };
  // A direction goes inside the closing bracket when the text has one and in parentheses after it
  // otherwise; an empty direction leaves the text as it is.
  for (const Line& l : lines) EXPECT_EQ(game::CaptionLine(l.caption, l.direction), l.shown);
}

}  // namespace
}  // namespace movementtest
