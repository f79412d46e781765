// Foot traps, the maze's entry and exit triggers, and the passing figure.
#include "enemies/trap_script.h"
#include "enemy_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"

namespace enemytest {
namespace {

// Drops the height: the trap's centre lies at y = 1 while the enemy's destination lies on the
// floor, and that unit would break the 0.3 tolerance.
vec3 Flat(vec3 v) { return {v.x, 0, v.z}; }

const vec3 kTrap{4, 1, -6};
const vec3 kAway{-4, 1, -8};

// Entries in `more` are written over the defaults, so a caller can add a field or replace one. The
// values are scene paths, and the objects they name must exist in the loaded level.
Value TrapObject(const std::string& type, Value::Object more = {}) {
  Value::Object fields = {{"player", "Player"},          {"trap", "TrapModel"},
                          {"enemy1", "Crone"},           {"enemy2", "Crone2"},
                          {"enemy3", "Crone3"},          {"joyStick", "Canvas/JoystickBg/Joystick"},
                          {"joyStickbg", "Canvas/JoystickBg"}, {"trapedText", "TrapedText"}};
  for (auto& [k, v] : more) fields[k] = v;
  return Trigger("Trap", kTrap, {1.5f, 2, 1.5f}, {Comp(type, fields)});
}

class TrapTest : public EnemyTest {
 protected:
  // The body is disabled so that the player stays exactly where he is put. The two frames at the
  // end settle him outside the trap, which makes the first StepIn a real entry. TrapedText starts
  // hidden, so seeing it later proves that the trap showed it.
  void LoadTrap(const std::string& type, int bunnyOn = 1) {
    Value::Object more;
    if (type == "OuterMazeTraps") more["point"] = "TrapPoint";
    Load({TrapObject(type, more),
          Value::Object{{"name", "TrapModel"}, {"position", Vec(kTrap)},
                        {"components", Value::Array{Comp("AudioSource", {{"clip", "trap_snap"}})}}},
          Marker("TrapedText", {0, 0, 0}, false), Marker("TrapPoint", {6, 0, -2})},
         bunnyOn);
    body().SetEnabled(false);
    PlacePlayer(kAway);
    t.Frames(2);
  }
  void StepIn() {
    PlacePlayer(kTrap);
    t.Frames(2);
  }
  void StepOut() {
    PlacePlayer(kAway);
    t.Frames(2);
  }
  // True when both images are on. A false result therefore means that at least one is off, not
  // necessarily both.
  bool JoystickOn() {
    return t.Get<platform::Image>("Canvas/JoystickBg").Enabled() &&
           t.Get<platform::Image>("Canvas/JoystickBg/Joystick").Enabled();
  }
  bool Snapped() { return t.Get<platform::AudioSource>("TrapModel").IsPlaying(); }
};

// Three clocks run here. From `fired` the model vanishes after 2 s and the message after 8 s; from
// `left` and `leftAgain`, the two exits, the trap's return comes 10 s later each time.
TEST_F(TrapTest, TrapScriptFiresOnceCallingTheShownEnemiesToThePlayer) {
  LoadTrap("TrapScript");
  // Raised first, so the speed of 1 found after the entry is the trap's doing.
  agent().speed = 2;
  StepIn();
  const double fired = t.world.time.time;
  EXPECT_FALSE(JoystickOn());
  EXPECT_TRUE(Shown("Canvas/JoystickBg")) << "only the images are switched off";
  EXPECT_TRUE(Snapped());
  EXPECT_TRUE(Shown("TrapedText"));
  EXPECT_FALSE(t.Get<game::TrapScript>("Trap").isTraped);
  EXPECT_EQ(agent().speed, 1);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), Flat(kTrap)), 0, 0.3);
  EXPECT_EQ(LogCount("destination = Player"), 1) << "the hidden second and third enemies are not called";

  At(fired, 1.9);
  EXPECT_TRUE(Shown("TrapModel"));
  At(fired, 2.1);
  EXPECT_FALSE(Shown("TrapModel"));
  StepOut();
  const double left = t.world.time.time;
  At(fired, 3);
  // The player enters again while the trap is sprung; the count of calls must stay at 1.
  StepIn();  // disarmed
  EXPECT_EQ(LogCount("destination = Player"), 1);
  StepOut();
  const double leftAgain = t.world.time.time;
  At(fired, 7.9);
  EXPECT_TRUE(Shown("TrapedText"));
  At(fired, 8.1);
  EXPECT_FALSE(Shown("TrapedText"));
  At(left, 9.9);
  EXPECT_FALSE(Shown("TrapModel"));
  At(left, 10.1);
  EXPECT_TRUE(Shown("TrapModel"));
  EXPECT_EQ(LogCount("in trap"), 1);
  // The second exit's delayed step runs as well, though the first has already brought the model
  // back: a later exit neither cancels nor replaces an earlier one.
  At(leftAgain, 10.1);
  EXPECT_EQ(LogCount("in trap"), 2) << "each exit schedules its own";
  EXPECT_FALSE(JoystickOn());
  // The joystick is still off after both returns, so this call is what gives it back.
  t.Get<game::TrapScript>("Trap").ConrolsOn();
  EXPECT_TRUE(JoystickOn());
}

TEST_F(TrapTest, InPracticeTheTrapStillTakesTheJoystickAndShowsTheMessageButNoEnemyComes) {
  // With "BunnyOn" at 0 the first enemy is hidden after loading, which leaves no shown enemy to
  // call.
  LoadTrap("TrapScript", 0);
  ASSERT_FALSE(Shown("Crone"));
  StepIn();
  EXPECT_FALSE(JoystickOn());
  EXPECT_TRUE(Shown("TrapedText"));
  EXPECT_FALSE(t.Logged("destination = "));
}

TEST_F(TrapTest, AChasingEnemyCalledByATrapSpeedsUpAgainOnItsNextFrame) {
  LoadTrap("TrapScript");
  // About 4.1 units from the trap's centre, near enough to chase; frozen, so that distance holds.
  // In StepIn's two frames the trap sets speed 1 and the chase then sets 2 again.
  PlaceEnemy({4, 0, -2});
  Freeze();
  StepIn();
  EXPECT_EQ(agent().speed, 2) << "the trap's speed 1 lasted until the enemy's next frame";
  EXPECT_TRUE(t.Logged("destination = Player"));
}

TEST_F(TrapTest, OuterMazeTrapsFiresOnEveryEntryAndPutsTheFirstEnemyAtItsPoint) {
  LoadTrap("OuterMazeTraps");
  enemy().lookRadius = 0;  // called, but it does not catch the player here
  StepIn();
  // The logged flag is True on this entry and False on the next, yet the trap fires on both.
  EXPECT_TRUE(t.Logged("trap = True"));
  EXPECT_FALSE(JoystickOn());
  EXPECT_TRUE(Shown("TrapedText"));
  EXPECT_NEAR(glm::distance(Flat(t.Get("Crone").transform().Position()), vec3(6, 0, -2)), 0, 0.3);
  EXPECT_NEAR(glm::distance(Flat(agent().Destination()), Flat(kTrap)), 0, 0.3);

  // Moved far off, so finding the enemy at TrapPoint again proves that the second entry put it
  // there.
  PlaceEnemy({-6, 0, 6});
  StepOut();
  const double left = t.world.time.time;
  StepIn();  // within 2 s of the first: fires again
  EXPECT_TRUE(t.Logged("trap = False"));
  EXPECT_EQ(LogCount("destination = Player"), 2);
  EXPECT_NEAR(glm::distance(Flat(t.Get("Crone").transform().Position()), vec3(6, 0, -2)), 0, 0.3);

  // Any value but 0 holds the trap off: the third entry is still logged, but no third call
  // follows. The delayed step of an exit sets the key back, so it reads 0 at 10.1 s after the
  // first exit.
  t.world.prefs().SetInt("TrapedFree", 5);
  StepOut();
  StepIn();
  EXPECT_EQ(LogCount("destination = Player"), 2) << "held off while TrapedFree is not 0";
  EXPECT_EQ(LogCount("trap = "), 3);
  At(left, 10.1);
  EXPECT_EQ(t.world.prefs().GetInt("TrapedFree"), 0);
  EXPECT_TRUE(Shown("TrapModel"));
}

// One trigger script with its fields and the objects expected on or off once the player has left.
// ExitBlock starts shown, EntryBlock and ExitTrigger hidden, so a listed object may be a change or
// one that must stay as it was.
struct MazeRow {
  const char* type;
  Value::Object fields;
  std::vector<std::string> shown, hidden;
};

class MazeTest : public EnemyTest, public ::testing::WithParamInterface<MazeRow> {};

TEST_P(MazeTest, WalkingThroughSwitchesTheBlocksAndTheTriggerEndsItself) {
  const MazeRow& row = GetParam();
  Load({Trigger("Gate", {4, 1, -6}, {2, 2, 2}, {Comp(row.type, row.fields)}), Marker("ExitBlock", {0, 0, 0}),
        Marker("EntryBlock", {0, 0, 0}, false), Marker("ExitTrigger", {0, 0, 0}, false)});
  body().SetEnabled(false);
  PlacePlayer({4, 1, -6});
  t.Frames(3);
  EXPECT_TRUE(Shown("ExitBlock")) << "nothing changes on the way in";
  // The exit does the work: the blocks switch and the gate goes inactive, so it cannot be walked
  // through a second time.
  PlacePlayer({-4, 1, -8});
  t.Frames(3);
  for (const auto& s : row.shown) EXPECT_TRUE(Shown(s)) << s;
  for (const auto& h : row.hidden) EXPECT_FALSE(Shown(h)) << h;
  EXPECT_FALSE(Shown("Gate"));
}

// The script type becomes the test's name, so it must be unique among the rows and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Enemy, MazeTest,
    ::testing::Values(
        MazeRow{"MazeTriggerController",
                {{"exitBlock", "ExitBlock"}, {"exitTrigger", "ExitTrigger"}, {"entryBlock", "EntryBlock"}},
                {"EntryBlock", "ExitTrigger"},
                {"ExitBlock"}},
        MazeRow{"MazeExitTrigger", {{"exitBlock", "ExitBlock"}, {"entryBlock", "EntryBlock"}}, {"ExitBlock", "EntryBlock"}, {}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST_F(EnemyTest, ThePassingFigureWalksByAndLeavesFiveSecondsAfterTheFirstExit) {
  Load({Trigger("Passing", {4, 1, -6}, {2, 2, 2},
                {Comp("PassingByCrone", {{"passingCrone", "Figure"}, {"Bar", "Bar"}, {"key", "KeyHint"},
                                         {"fillArea", "Fill"}, {"pasncronesound", "Passing"}}),
                 Comp("AudioSource", {{"clip", "ghost_whisper"}})}),
        Marker("Figure", {0, 0, -9}, false), Marker("Bar", {0, 0, 0}, false), Marker("KeyHint", {0, 0, 0}, false),
        Marker("Fill", {0, 0, 0}, false)});
  body().SetEnabled(false);
  PlacePlayer({4, 1, -6});
  t.Frames(2);
  for (const char* o : {"Figure", "Bar", "KeyHint", "Fill"}) EXPECT_TRUE(Shown(o)) << o;
  EXPECT_TRUE(t.Get<platform::AudioSource>("Passing").IsPlaying());
  // Read after the figure has begun to walk, so the check compares the distance covered, 2 s at
  // 1.5 making 3, and not a fixed end point. The marker is not rotated, so forward is along z.
  const float z0 = t.Get("Figure").transform().Position().z;
  t.Step(2);
  EXPECT_NEAR(t.Get("Figure").transform().Position().z - z0, 3, 0.1) << "1.5 units a second along its forward axis";

  PlacePlayer({-4, 1, -8});
  t.Frames(2);
  const double left = t.world.time.time;
  PlacePlayer({4, 1, -6});  // back in before the end: the figure walks on
  t.Frames(2);
  PlacePlayer({-4, 1, -8});
  t.Frames(2);
  // Both checks count from the first exit: figure and trigger are still there at 5.2 and gone by
  // 5.4.
  At(left, 5.2);
  EXPECT_TRUE(Shown("Figure"));
  At(left, 5.4);
  EXPECT_FALSE(Shown("Figure"));
  EXPECT_FALSE(Shown("Passing"));
}

}  // namespace
}  // namespace enemytest
