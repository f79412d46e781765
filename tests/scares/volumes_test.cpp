// The scares driven by entering and leaving: repeats, one-shot removal,
// figures that run along their own facing, and the named-body event.
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"
#include "../world/world_rig.h"

namespace worldtest {
namespace {

// One row per scare. The type and the fields are spliced into the volume's JSON, so the fields
// must be bare key-value pairs without braces. Times are seconds counted from the player's entry,
// and the speed is in units per second.
struct RunCase {
  const char* type;
  const char* fields;  // the figure and the sounds
  float speed;
  double runFrom, runUntil;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// failure messages, instead of dumping the bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.type; }

class RunningFigureTest : public WorldTest, public ::testing::WithParamInterface<RunCase> {};

// Facing +x (turned 90 about y), the figure runs along x at its speed between
// the run and its removal.
TEST_P(RunningFigureTest, RunsAlongItsOwnFacingAtItsSpeed) {
  const RunCase c = GetParam();
  // "Prop" exists for the falling scare, which needs a second object besides the figure it moves.
  // "Src" stands in for all the sounds of both rows.
  Load(std::string(R"({"name": "Figure", "rotation": [0, 90, 0], "components": [{"type": "AnimationGraph"}]}, {"name": "Prop"},)") +
       R"({"name": "Src", "components": [{"type": "AudioSource"}]},)" +
       R"({"name": "Volume", "components": [{"type": ")" + c.type + R"(", )" + c.fields + "}]}");
  Enter("Volume", Body("Hero", "Player"));
  // The steps add up to sample points around the two events. For the crawl (5 to 10) they are
  // 4.95, 6.05, 7.05 and 10.05 seconds; for the fall (5 to 12) they are 4.95, 6.05, 7.05 and
  // 12.05.
  t.Step(c.runFrom - 0.05);
  EXPECT_NEAR(t.Get("Figure").transform().Position().x, 0, 1e-4);
  // This lands 1.05 s into the run, so the one-second window measured next lies wholly inside it
  // and does not catch the start.
  t.Step(1.1);
  const float x1 = t.Get("Figure").transform().Position().x;
  t.Step(1);
  const float x2 = t.Get("Figure").transform().Position().x;
  // The tolerance scales with the speed: 0.15 units for the crawl at 5, 0.03 for the fall at 1.
  EXPECT_NEAR(x2 - x1, c.speed, c.speed * 0.03f);
  EXPECT_NEAR(t.Get("Figure").transform().Position().z, 0, 1e-3);
  // The 1.1 s and 1 s steps have used up 2.1 s from 0.05 s before the run, so taking 2 off the
  // run's length ends 0.05 s after the removal. A new row therefore needs a run longer than 2 s.
  t.Step(c.runUntil - c.runFrom - 2);
  const float gone = t.Get("Figure").transform().Position().x;
  EXPECT_FALSE(Shown("Figure"));
  t.Step(1);
  // A hidden figure must also stand still: one more second may not change x.
  EXPECT_FLOAT_EQ(t.Get("Figure").transform().Position().x, gone);
}

INSTANTIATE_TEST_SUITE_P(Figures, RunningFigureTest,
                         ::testing::Values(RunCase{"DeadGirlCrawl",
                                                   R"("deadGirl": "Figure", "girlStandingSound": "Src", "Scream": "Src", "evilLaugh": "Src")",
                                                   5, 5, 10},
                                           RunCase{"DeadGirlFalling",
                                                   R"("parasite": "Figure", "fallingGirl": "Prop", "parasiteLaugh": "Src", "fallingSound": "Src")",
                                                   1, 5, 12}),
                         [](const auto& info) { return std::string(info.param.type); });

// Entries at 0 and 2 s each schedule a run 5 s later and a removal 10 s later, giving runs at 5
// and 7 and removals at 10 and 12. At 10.05 the first removal has already ended both, so the
// second one never shows an effect here.
TEST_F(WorldTest, ReenteringTheCrawlBeforeItRunsSchedulesASecondRunButTheFirstRemovalEndsIt) {
  Load(R"({"name": "Girl", "components": [{"type": "AnimationGraph"}]},
          {"name": "Src", "components": [{"type": "AudioSource"}]},
          {"name": "Volume", "components": [{"type": "DeadGirlCrawl", "deadGirl": "Girl", "girlStandingSound": "Src",
                                             "Scream": "Src", "evilLaugh": "Src"}]})");
  platform::Collider& hero = Body("Hero", "Player");
  Enter("Volume", hero);
  t.Step(2);
  Leave("Volume", hero);
  Enter("Volume", hero);
  t.Step(8.05);  // 10.05: the first removal
  EXPECT_FALSE(Shown("Girl"));
  EXPECT_FALSE(Shown("Volume"));
  // The flag must be down as well, although the second run was due at 7 s, after the first had
  // begun.
  EXPECT_FALSE(FieldOf("Volume", "DeadGirlCrawl.run").AsBool());
}

TEST_F(WorldTest, ASecondGhostEntryOverlapsTheFirst) {
  Load(R"({"name": "Scream", "components": [{"type": "AudioSource"}]}, {"name": "BlackOut", "active": false},
          {"name": "Ghost", "active": false},
          {"name": "Volume", "components": [{"type": "FloatingGhost", "blackOut": "BlackOut", "ghost": "Ghost", "scream": "Scream"}]})");
  platform::Collider& hero = Body("Hero", "Player");
  Enter("Volume", hero);
  t.Step(0.5);
  Enter("Volume", hero);
  t.Step(1.55);  // 2.05: the first routine blacks out
  EXPECT_TRUE(Shown("BlackOut"));
  t.Step(1);  // 3.05: the first lights up and hides the ghost; the second blacks out at 2.5
  EXPECT_FALSE(Shown("Ghost"));
  t.Step(5);  // 8.05: the first routine removes the volume, which ends the second
  EXPECT_FALSE(Shown("Volume"));
}

// The ghost is turned 90 degrees about y, so its own forward axis points along world x. A drift
// along its facing would show up in x, which has to stay at 0.
TEST_F(WorldTest, GhostMovementDriftsAlongWorldZWhileShown) {
  Load(R"({"name": "Ghost", "rotation": [0, 90, 0], "components": [{"type": "GhostMovement"}]})");
  t.Step(1);
  // Two positions one second apart are compared, not the distance from the origin, so the first
  // frame's timing does not affect the measured 2 units per second.
  const vec3 a = t.Get("Ghost").transform().Position();
  t.Step(1);
  const vec3 b = t.Get("Ghost").transform().Position();
  EXPECT_NEAR(b.z - a.z, 2, 0.05f);
  EXPECT_NEAR(b.x, 0, 1e-5);
  t.Get("Ghost").SetActive(false);
  t.Step(1);
  EXPECT_FLOAT_EQ(t.Get("Ghost").transform().Position().z, b.z);
}

// The knock clip and its sound loop, so finding them playing after 2 s means nobody has stopped
// them. A one-second clip that ran once would have ended by then.
class KnockTest : public WorldTest {
 protected:
  void SetUp() override {
    Load(R"({"name": "Door", "components": [{"type": "ClipPlayer", "clip": "Knock"}]},
            {"name": "Volume", "components": [{"type": "KnockingDoor", "knockingdoorAnim": "Door"},
                                              {"type": "AudioSource", "clip": "knock", "loop": true}]})",
         R"({"Knock": {"length": 1, "loop": true}})");
  }
};

TEST_F(KnockTest, KnocksWhileThePlayerIsInsideAndGoesWhenTheyLeave) {
  platform::Collider& hero = Body("Hero", "Player");
  // The enemy enters first, while nothing is playing yet, so a reaction to the wrong body could
  // not hide behind the player's.
  Enter("Volume", Body("Crone", "Enemy"));
  EXPECT_FALSE(ClipPlaying("Door"));
  Enter("Volume", hero);
  t.Step(2);
  EXPECT_TRUE(ClipPlaying("Door"));
  EXPECT_TRUE(Playing("Volume"));
  Leave("Volume", hero);
  EXPECT_FALSE(ClipPlaying("Door"));
  // The clip stops within the leave call itself, but the object is looked up only after a further
  // frame. A null result means the volume is gone, not just inactive.
  t.Frames(1);
  EXPECT_EQ(t.Find("Volume"), nullptr);
}

// The enemy's leaving must keep the volume, and the player's must remove it even with no entry
// before it.
TEST_F(KnockTest, LeavingWithoutEnteringStillEndsIt) {
  Leave("Volume", Body("Crone", "Enemy"));
  t.Frames(1);
  ASSERT_NE(t.Find("Volume"), nullptr);
  // Started by hand, because no entry has started the knocking; otherwise the check that leaving
  // stops the clip would pass without proving anything.
  t.Get<platform::ClipPlayer>("Door").Play();
  Leave("Volume", Body("Hero", "Player"));
  EXPECT_FALSE(ClipPlaying("Door"));
  t.Frames(1);
  EXPECT_EQ(t.Find("Volume"), nullptr);
}

// Showing the face is undone by the player's leaving, which also starts the laugh. The volume
// itself goes when either body leaves, so the scene is loaded again for the second half.
TEST_F(WorldTest, ThePeekingFaceShowsInsideAndAnyLeavingRemovesTheVolume) {
  const std::string scene = R"({"name": "Face", "active": false, "components": [{"type": "ClipPlayer", "clip": "Peek"}]},
      {"name": "Laugh", "components": [{"type": "AudioSource", "clip": "laugh", "loop": true}]},
      {"name": "Volume", "components": [{"type": "FirstLevelPeekingTom", "peekingTom": "Face", "laugh": "Laugh", "peekingAnim": "Face"}]})";
  Load(scene, R"({"Peek": {"length": 1, "loop": true}})");
  platform::Collider& hero = Body("Hero", "Player");
  Enter("Volume", hero);
  EXPECT_TRUE(Shown("Face"));
  EXPECT_TRUE(ClipPlaying("Face"));
  Leave("Volume", hero);
  EXPECT_FALSE(Shown("Face"));
  EXPECT_TRUE(Playing("Laugh"));
  EXPECT_FALSE(Shown("Volume"));

  // The enemy leaving first spends it without a laugh.
  Load(scene, R"({"Peek": {"length": 1, "loop": true}})");
  Enter("Volume", Body("Hero", "Player"));
  Leave("Volume", Body("Crone", "Enemy"));
  // The player's entry showed the face and the enemy's exit does not hide it, so it stays up after
  // the volume has gone.
  EXPECT_TRUE(Shown("Face"));
  EXPECT_FALSE(Playing("Laugh"));
  EXPECT_FALSE(Shown("Volume"));
}

// The picture is toggled through the Image component's enabled flag, not by activating its object,
// so the checks ask the component. Nothing in the volume's removal switches it off again.
TEST_F(WorldTest, TheHintPictureStaysAfterItsVolumeGoes) {
  Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Hint", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]}]},
          {"name": "Volume", "components": [{"type": "FirstLevelTrigger", "img": "Canvas/Hint"}]})");
  platform::Collider& hero = Body("Hero", "Player");
  Enter("Volume", Body("Crone", "Enemy"));
  EXPECT_FALSE(t.Get<platform::Image>("Canvas/Hint").Enabled());
  Enter("Volume", hero);
  EXPECT_TRUE(t.Get<platform::Image>("Canvas/Hint").Enabled());
  // Here an enemy leaving does not spend the volume, in contrast to the peeking face.
  Leave("Volume", Body("Crone", "Enemy"));
  EXPECT_TRUE(Shown("Volume"));
  Leave("Volume", hero);
  EXPECT_FALSE(Shown("Volume"));
  EXPECT_TRUE(t.Get<platform::Image>("Canvas/Hint").Enabled());
}

// The repeating volumes react on every visit of the player and to nobody else.
TEST_F(WorldTest, RepeatingVolumesReactOnEveryVisit) {
  Load(R"({"name": "Squeak", "components": [{"type": "SqueekingSound"}, {"type": "AudioSource", "clip": "squeak"}]},
          {"name": "StairText", "active": false},
          {"name": "Stair", "components": [{"type": "StairTriggerScript", "text": "StairText"}]},
          {"name": "Dust", "active": false},
          {"name": "Particles", "components": [{"type": "particleScript", "Particle": "Dust"}]})");
  platform::Collider& hero = Body("Hero", "Player");
  platform::Collider& crone = Body("Crone", "Enemy");
  // The enemy goes first, while the sound is silent and both objects are hidden, so a wrong
  // reaction would be visible.
  for (const char* v : {"Squeak", "Stair", "Particles"}) Enter(v, crone);
  EXPECT_FALSE(Playing("Squeak"));
  EXPECT_FALSE(Shown("StairText"));
  EXPECT_FALSE(Shown("Dust"));
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    // Silenced before each visit, so a sound still playing from the first visit cannot pass for a
    // reaction to the second.
    t.Get<platform::AudioSource>("Squeak").Stop();
    for (const char* v : {"Squeak", "Stair", "Particles"}) Enter(v, hero);
    EXPECT_TRUE(Playing("Squeak"));
    EXPECT_TRUE(Shown("StairText"));
    EXPECT_TRUE(Shown("Dust"));
    // The log is not cleared between visits, so the expected count equals the visit number: one
    // line after the first, two after the second.
    EXPECT_EQ(LogCount("part play called"), visit);
    // The enemy leaves while the player is still inside, and that must not hide what the player's
    // entry showed.
    for (const char* v : {"Squeak", "Stair", "Particles"}) Leave(v, crone);
    EXPECT_TRUE(Shown("StairText"));
    for (const char* v : {"Squeak", "Stair", "Particles"}) Leave(v, hero);
    EXPECT_FALSE(Shown("StairText"));
    EXPECT_FALSE(Shown("Dust"));
    EXPECT_EQ(LogCount("part stop called"), visit);
    for (const char* v : {"Squeak", "Stair", "Particles"}) EXPECT_TRUE(Shown(v)) << v;
  }
}

// The tags are set against the names on purpose: Hero is the body wired as the trigger but has no
// Player tag, while Imposter has the tag and is not wired.
class EventTrigTest : public WorldTest {
 protected:
  // Builds the scene with the two settings the tests vary. The float goes through std::to_string,
  // which writes 0.5 as 0.500000, a valid JSON number.
  void LoadEvent(float timeDestroy, bool destroyYesNo = false) {
    Load(std::string(R"({"name": "Hero", "components": [{"type": "BoxCollider"}]},
            {"name": "Imposter", "tag": "Player", "components": [{"type": "BoxCollider"}]},
            {"name": "Note", "active": false},
            {"name": "Volume", "components": [{"type": "EventTrig", "NachObject": "Note", "Trigger": "Hero",
                                               "DestroyYesNo": )") +
         (destroyYesNo ? "true" : "false") + R"(, "TimeDestroy": )" + std::to_string(timeDestroy) + "}]}");
  }
  // Looks the collider up on each call. The event destroys Hero along with the note, so the tests
  // call this only before that happens.
  platform::Collider& hero() { return t.Get<platform::BoxCollider>("Hero"); }
};

TEST_F(EventTrigTest, OnlyTheNamedBodyFiresItWhateverTheTags) {
  LoadEvent(0.5f);
  platform::Collider& imposter = t.Get<platform::BoxCollider>("Imposter");
  Enter("Volume", imposter);
  Leave("Volume", imposter);
  t.Step(1);
  EXPECT_FALSE(Shown("Note"));
  EXPECT_NE(t.Find("Hero"), nullptr);

  Enter("Volume", hero());
  EXPECT_TRUE(Shown("Note"));
  Leave("Volume", hero());
  // The steps straddle the 0.5 s limit: at 0.45 the note still exists, at 0.55 both it and Hero
  // are gone.
  t.Step(0.45);
  EXPECT_NE(t.Find("Note"), nullptr);
  t.Step(0.1);
  EXPECT_EQ(t.Find("Note"), nullptr);
  EXPECT_EQ(t.Find("Hero"), nullptr);
  // The count is 1 while a destruction is pending, as the next test shows, and is back at 0 once
  // it has been carried out.
  EXPECT_EQ(IntOf("Volume", "EventTrig.count"), 0);
}

// The comparison is strict: with time stopped the count stays at exactly
// TimeDestroy (0) and nothing goes; the first frame with time destroys both.
TEST_F(EventTrigTest, ExactlyTimeDestroyIsNotYetEnough) {
  LoadEvent(0);
  Enter("Volume", hero());
  Leave("Volume", hero());
  t.world.time.timeScale = 0;
  // These frames run with no game time passing, so the elapsed time stays equal to the limit
  // however many of them there are.
  t.Frames(3);
  EXPECT_NE(t.Find("Note"), nullptr);
  EXPECT_EQ(IntOf("Volume", "EventTrig.count"), 1);
  t.world.time.timeScale = 1;
  t.Frames(1);
  EXPECT_EQ(t.Find("Note"), nullptr);
  EXPECT_EQ(t.Find("Hero"), nullptr);
}

// With the flag set, even the note stays hidden. The limit of 0 would let a destruction happen on
// the first frame, so a full second leaves ample time for a wrong one to show.
TEST_F(EventTrigTest, WithDestroyYesNoNothingHappens) {
  LoadEvent(0, true);
  Enter("Volume", hero());
  Leave("Volume", hero());
  t.Step(1);
  EXPECT_FALSE(Shown("Note"));
  EXPECT_NE(t.Find("Hero"), nullptr);
}

}  // namespace
}  // namespace worldtest
