// Every scare as one table: the player enters at 0 s (and leaves at leaveAt,
// when the scare has a leaving); at each moment the listed objects are shown,
// hidden or gone, the listed sounds play or are silent, the listed clips
// play, and the listed state-machine parameters hold.
#include <map>

#include "../world/world_rig.h"

namespace worldtest {
namespace {

// One checkpoint in a scare's timeline. It asserts only what it lists: an object left out of both
// shown and hidden is not checked at that time, so an empty list means "not looked at" and not
// "nothing there". Rows fill the fields by position, so a new field belongs at the end with a
// default, or the existing rows shift.
struct Moment {
  double at;
  // The clips entries are names of objects whose clip should be running, not names of clips:
  // "DoorAnim" is listed, while "GhostDoorAnimation" appears only in the level's data.
  std::vector<std::string> shown, hidden, sounds, silent, clips;
  std::map<std::string, bool> params;  // "Object.Parameter"
  // Differs from hidden: a hidden object can still be found in the world, a gone one cannot. The
  // default lets rows stop after params.
  std::vector<std::string> gone = {};  // destroyed
};

// The objects string is a run of JSON objects joined by commas, without brackets around it, while
// clips and controllers are whole JSON objects, "{}" when the scare needs none. Timeline moments
// must be in ascending order, because the test only steps forward from one to the next.
struct ScareCase {
  const char* name;
  std::string objects, clips, controllers;
  std::vector<Moment> timeline;
  double leaveAt = -1;  // the player leaves the volume then (never when negative)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScareCase. Failure messages then show the scare's name instead of a dump of the struct's bytes.
void PrintTo(const ScareCase& c, std::ostream* os) { *os << c.name; }

// Sound sources loop, so "playing" marks that a sound was started and not stopped.
std::string Sound(const std::string& name, const char* clip) {
  // The result has no trailing comma; rows add their own between it and the next object.
  return R"({"name": ")" + name + R"(", "components": [{"type": "AudioSource", "clip": ")" + clip + R"(", "loop": true}]})";
}

// Most changes are bracketed by a moment 0.05 s before and one 0.05 s after, which pins the time
// without depending on the exact frame. In FloatingGhost, BlackOut is hidden at 1.95 and shown at
// 2.05, so it comes on at about 2 s. Delays that run from the leaving add up: EventTrig is left at
// 1 s with TimeDestroy 0.5, so Note is still shown at 1.45 and gone at 1.55.
const ScareCase kScares[] = {
    {"FloatingGhost",
     Sound("Scream", "scream") + R"(, {"name": "BlackOut", "active": false}, {"name": "Ghost", "active": false},
       {"name": "Volume", "components": [{"type": "FloatingGhost", "blackOut": "BlackOut", "ghost": "Ghost", "scream": "Scream"}]})",
     "{}", "{}",
     {{0.02, {"Ghost", "Volume"}, {"BlackOut"}, {"Scream"}, {}, {}, {}},
      {1.95, {"Ghost"}, {"BlackOut"}, {}, {}, {}, {}},
      {2.05, {"Ghost", "BlackOut"}, {}, {}, {}, {}, {}},
      {3.05, {}, {"Ghost", "BlackOut"}, {}, {}, {}, {}},
      {4.95, {}, {"Ghost", "BlackOut"}, {}, {}, {}, {}},
      {5.05, {"Ghost", "BlackOut"}, {}, {}, {}, {}, {}},
      {6.05, {"Ghost"}, {"BlackOut"}, {}, {}, {}, {}},
      {7.05, {"BlackOut", "Volume"}, {"Ghost"}, {}, {}, {}, {}},
      {8.05, {}, {"BlackOut", "Ghost", "Volume"}, {}, {}, {}, {}}}},
    {"GhostDoorClose",
     Sound("Slam", "door_slam") + "," + Sound("LaughSrc", "laugh") + R"(, {"name": "Ghost"},
       {"name": "DoorAnim", "components": [{"type": "ClipPlayer", "clips": ["GhostDoorAnimation"]}]},
       {"name": "Volume", "components": [{"type": "GhostDoorClose", "doorCloseAnim": "DoorAnim", "doorclosesound": "Slam",
                                          "ghost": "Ghost", "laughSound": "LaughSrc"}]})",
     R"({"GhostDoorAnimation": {"length": 5}})", "{}",
     {{0.02, {"Ghost"}, {"Volume"}, {"Slam"}, {"LaughSrc"}, {"DoorAnim"}, {}},
      {0.95, {"Ghost"}, {}, {}, {"LaughSrc"}, {}, {}},
      {1.05, {"Ghost"}, {}, {"LaughSrc"}, {}, {}, {}},
      {1.95, {"Ghost"}, {}, {}, {}, {}, {}},
      {2.05, {}, {"Ghost", "Volume"}, {}, {}, {}, {}}}},
    {"SuddenDoorClose",
     Sound("Slam", "door_slam") + R"(, {"name": "Ghost"},
       {"name": "DoorAnim", "components": [{"type": "ClipPlayer", "clip": "Shut"}]},
       {"name": "DoorOpen", "components": [{"type": "ClipPlayer", "clips": ["GhostDoorAnimation 1"]}]},
       {"name": "Volume", "components": [{"type": "SuddenDoorClose", "doorAnim": "DoorAnim", "doorclose": "Slam",
                                          "ghost": "Ghost", "doorOpenAnim": "DoorOpen"}]})",
     R"({"Shut": {"length": 5}, "GhostDoorAnimation 1": {"length": 5}})", "{}",
     {{0.02, {"Ghost"}, {"Volume"}, {"Slam"}, {}, {"DoorAnim", "DoorOpen"}, {}}}},
    {"DeadGirlCrawl",
     Sound("Standing", "falling_body") + "," + Sound("ScreamSrc", "scream") + "," + Sound("Evil", "laugh") + R"(,
       {"name": "Girl", "components": [{"type": "AnimationGraph", "controller": "Girl"}]},
       {"name": "Volume", "components": [{"type": "DeadGirlCrawl", "deadGirl": "Girl", "girlStandingSound": "Standing",
                                          "Scream": "ScreamSrc", "evilLaugh": "Evil"}]})",
     "{}", R"({"Girl": {"parameters": {"PlayerEnterd": false, "Run": false}, "default": "Lie", "states": {"Lie": {}}}})",
     {{0.02, {"Girl", "Volume"}, {}, {"Standing"}, {"ScreamSrc", "Evil"}, {}, {{"Girl.PlayerEnterd", true}, {"Girl.Run", false}}},
      {4.95, {"Girl"}, {}, {}, {"ScreamSrc", "Evil"}, {}, {{"Girl.Run", false}}},
      {5.05, {"Girl"}, {}, {"ScreamSrc", "Evil"}, {}, {}, {{"Girl.Run", true}}},
      {9.95, {"Girl", "Volume"}, {}, {}, {}, {}, {}},
      {10.05, {}, {"Girl", "Volume"}, {}, {}, {}, {}}}},
    {"DeadGirlFalling",
     Sound("Fall", "falling_body") + "," + Sound("ParLaugh", "laugh") + R"(,
       {"name": "Body", "active": false},
       {"name": "Parasite", "active": false, "components": [{"type": "AnimationGraph", "controller": "Parasite"}]},
       {"name": "Volume", "components": [{"type": "DeadGirlFalling", "fallingGirl": "Body", "parasite": "Parasite",
                                          "parasiteLaugh": "ParLaugh", "fallingSound": "Fall"}]})",
     "{}", R"({"Parasite": {"parameters": {"Run": false}, "default": "Stand", "states": {"Stand": {}}}})",
     {{0.02, {"Body", "Parasite", "Volume"}, {}, {"Fall"}, {"ParLaugh"}, {}, {{"Parasite.Run", false}}},
      {4.95, {"Parasite"}, {}, {}, {"ParLaugh"}, {}, {{"Parasite.Run", false}}},
      {5.05, {"Parasite"}, {}, {"ParLaugh"}, {}, {}, {{"Parasite.Run", true}}},
      {11.95, {"Parasite", "Volume"}, {}, {}, {}, {}, {}},
      {12.05, {"Body"}, {"Parasite", "Volume"}, {}, {}, {}, {}}}},
    {"KnockingDoor",
     R"({"name": "Door", "components": [{"type": "ClipPlayer", "clip": "Knock"}]},
       {"name": "Volume", "components": [{"type": "KnockingDoor", "knockingdoorAnim": "Door"},
                                         {"type": "AudioSource", "clip": "knock", "loop": true}]})",
     R"({"Knock": {"length": 1, "loop": true}})", "{}",
     {{0.02, {"Volume"}, {}, {"Volume"}, {}, {"Door"}, {}},
      {2.95, {"Volume"}, {}, {"Volume"}, {}, {"Door"}, {}},
      {3.05, {"Door"}, {}, {}, {}, {}, {}, {"Volume"}}},
     3},
    {"FirstLevelPeekingTom",
     Sound("LaughSrc", "laugh") + R"(, {"name": "Face", "active": false, "components": [{"type": "ClipPlayer", "clip": "Peek"}]},
       {"name": "Volume", "components": [{"type": "FirstLevelPeekingTom", "peekingTom": "Face", "laugh": "LaughSrc",
                                          "peekingAnim": "Face"}]})",
     R"({"Peek": {"length": 1, "loop": true}})", "{}",
     {{0.02, {"Face", "Volume"}, {}, {}, {"LaughSrc"}, {"Face"}, {}},
      {1.95, {"Face", "Volume"}, {}, {}, {"LaughSrc"}, {}, {}},
      {2.05, {}, {"Face", "Volume"}, {"LaughSrc"}, {}, {}, {}}},
     2},
    {"StairTriggerScript",
     R"({"name": "Hint", "active": false}, {"name": "Volume", "components": [{"type": "StairTriggerScript", "text": "Hint"}]})",
     "{}", "{}",
     {{0.02, {"Hint", "Volume"}, {}, {}, {}, {}, {}}, {1.05, {"Volume"}, {"Hint"}, {}, {}, {}, {}}},
     1},
    {"particleScript",
     R"({"name": "Dust", "active": false}, {"name": "Volume", "components": [{"type": "particleScript", "Particle": "Dust"}]})",
     "{}", "{}",
     {{0.02, {"Dust", "Volume"}, {}, {}, {}, {}, {}}, {1.05, {"Volume"}, {"Dust"}, {}, {}, {}, {}}},
     1},
    {"SqueekingSound",
     R"({"name": "Volume", "components": [{"type": "SqueekingSound"}, {"type": "AudioSource", "clip": "squeak", "loop": true}]})",
     "{}", "{}",
     {{0.02, {"Volume"}, {}, {"Volume"}, {}, {}, {}}, {1.05, {"Volume"}, {}, {"Volume"}, {}, {}, {}}},
     1},
    {"FirstLevelTrigger",
     R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Hint", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]}]},
        {"name": "Volume", "components": [{"type": "FirstLevelTrigger", "img": "Canvas/Hint"}]})",
     "{}", "{}",
     {{0.02, {"Volume"}, {}, {}, {}, {}, {}}, {1.05, {"Canvas/Hint"}, {"Volume"}, {}, {}, {}, {}}},
     1},
    // The event's body is the one named like Trigger: the test's player body is named "Hero" too.
    {"EventTrig",
     R"({"name": "Hero"}, {"name": "Note", "active": false},
       {"name": "Volume", "components": [{"type": "EventTrig", "NachObject": "Note", "Trigger": "Hero", "TimeDestroy": 0.5}]})",
     "{}", "{}",
     {{0.02, {"Note", "Volume"}, {}, {}, {}, {}, {}},
      {1.45, {"Note"}, {}, {}, {}, {}, {}},
      {1.55, {"Volume"}, {}, {}, {}, {}, {}, {"Note"}}},
     1},
};

// WorldTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ScareTimelineTest : public WorldTest, public ::testing::WithParamInterface<ScareCase> {};

TEST_P(ScareTimelineTest, RunsOnItsTimes) {
  const ScareCase& c = GetParam();
  Load(c.objects, c.clips, c.controllers);
  platform::Collider& hero = Body("Hero", "Player");
  Enter("Volume", hero);
  // Seconds since the player entered, not the world's own clock.
  double now = 0;
  bool left = false;
  for (const Moment& m : c.timeline) {
    // The leaving falls between two moments, so the step is split there. For KnockingDoor, going
    // from 2.95 to 3.05 steps 0.05 s to 3, leaves, then steps the other 0.05 s. A moment exactly
    // at leaveAt is checked before the leaving, and a case whose moments all lie at or before
    // leaveAt never leaves at all.
    if (!left && c.leaveAt >= 0 && m.at > c.leaveAt) {
      t.Step(c.leaveAt - now);
      now = c.leaveAt;
      Leave("Volume", hero);
      left = true;
    }
    t.Step(m.at - now);
    now = m.at;
    // The checks below are shared by all moments, so without the trace a failure would not tell
    // which time it belongs to.
    SCOPED_TRACE(::testing::Message() << "at " << m.at << " s");
    for (const auto& o : m.shown) EXPECT_TRUE(Shown(o)) << o;
    for (const auto& o : m.hidden) EXPECT_FALSE(Shown(o)) << o;
    for (const auto& s : m.sounds) EXPECT_TRUE(Playing(s)) << s;
    for (const auto& s : m.silent) EXPECT_FALSE(Playing(s)) << s;
    for (const auto& a : m.clips) EXPECT_TRUE(ClipPlaying(a)) << a;
    for (const auto& o : m.gone) EXPECT_EQ(t.Find(o), nullptr) << o;
    for (const auto& [key, want] : m.params) {
      // Splits at the first dot: "Girl.Run" gives object "Girl" and parameter "Run". An object
      // whose own name holds a dot cannot be listed.
      const size_t dot = key.find('.');
      EXPECT_EQ(t.Get<platform::AnimationGraph>(key.substr(0, dot)).GetBool(key.substr(dot + 1)), want) << key;
    }
  }
}

// The name becomes the test's suffix, so each case needs a unique one made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Scares, ScareTimelineTest, ::testing::ValuesIn(kScares),
                         [](const auto& info) { return std::string(info.param.name); });

// Other bodies: the enemy spends the door scares' volumes without a scare,
// and starts none of the others.
TEST_P(ScareTimelineTest, OtherBodiesBringNoScare) {
  const ScareCase& c = GetParam();
  Load(c.objects, c.clips, c.controllers);
  const std::string name = c.name;
  // For these three the volume itself must end up hidden after the enemy has passed; for the
  // others it must stay shown.
  const bool spends = name == "GhostDoorClose" || name == "SuddenDoorClose" || name == "FirstLevelPeekingTom";
  // Whatever the scare shows or hides stays as the level left it.
  std::map<std::string, bool> before;
  // Taken after loading and before the enemy enters. The map folds objects named at several
  // moments into one entry; Volume is left out because it has its own expectation below.
  for (const Moment& m : c.timeline)
    for (const auto* list : {&m.shown, &m.hidden})
      for (const auto& o : *list)
        if (o != "Volume") before[o] = Shown(o);
  platform::Collider& crone = Body("Crone", "Enemy");
  Enter("Volume", crone);
  t.Step(1);
  Leave("Volume", crone);
  // With the second before it this makes 12.1 s, past the last moment in the table (12.05 in
  // DeadGirlFalling), so a scare wrongly started on entering would have run its course.
  t.Step(11.1);
  // KnockingDoor destroys its volume when the player leaves; an enemy leaving must not do that.
  ASSERT_NE(t.Find("Volume"), nullptr);
  EXPECT_EQ(Shown("Volume"), !spends);
  // Looking once at the end is enough for a sound that was started and left on, since the sources
  // loop.
  for (const Moment& m : c.timeline)
    for (const auto& s : m.sounds) EXPECT_FALSE(Playing(s)) << s;
  for (const auto& [o, shown] : before) EXPECT_EQ(Shown(o), shown) << o;
  // A script that failed on the enemy's body would also leave everything unchanged and pass the
  // checks above; only the log tells the two apart.
  EXPECT_FALSE(t.Logged("null reference"));
}

// A stinger plays as its scare's sound starts; a scare that removes itself
// once played leaves the stinger with nothing to follow, and no failure.
TEST_F(WorldTest, AStingerFollowsItsCueAndOutlivesIt) {
  Load(R"({"name": "Knock", "components": [{"type": "AudioSource", "clip": "knock"}]},
          {"name": "Sting", "components": [{"type": "Stinger", "cue": "Knock", "stinger": "Sting"},
                                           {"type": "AudioSource", "clip": "stinger"}]})");
  // Gives the stinger time to start wrongly while its cue is still silent.
  t.Frames(2);
  EXPECT_FALSE(t.Get<platform::AudioSource>("Sting").IsPlaying());
  t.Get<platform::AudioSource>("Knock").Play();
  t.Frames(1);
  EXPECT_TRUE(t.Get<platform::AudioSource>("Sting").IsPlaying());
  // The Stinger component still names this object as its cue, and the frames that follow make it
  // run with the cue gone.
  t.world.Destroy(t.Get("Knock"));
  t.Frames(5);
  // A failing script is logged and the world runs on, so the log has to be searched.
  EXPECT_FALSE(t.Logged("null reference"));
}

}  // namespace
}  // namespace worldtest
