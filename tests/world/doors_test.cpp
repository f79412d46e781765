// Doors turned by the open buttons and by the enemy; lockers; the Q-key door;
// the stage boundary.
#include "world/animation_controller.h"
#include "world/door_lockers.h"
#include "world/house_door.h"
#include "world_rig.h"

namespace worldtest {
namespace {

// Two doors of the same tag under a frame turned 30 degrees about y, and the
// script whose handlers the buttons are bound to on a third object.
const char* kTwoDoors = R"(
  {"name": "Buttons", "components": [{"type": "AnimationController", "pc": "Player"},
                                     {"type": "AudioSource", "clip": "door_open", "loop": true}]},
  {"name": "Frame", "rotation": [0, 30, 0], "children": [
    {"name": "DoorA", "tag": "Door"}, {"name": "DoorB", "tag": "Door", "position": [2, 0, 0]}]})";

// One row per button handler. The world z angle after an odd press is oddZ and after an even press
// its negative. The log prefix ends in a space because the press count follows directly, as in
// "print0 1".
struct HandlerCase {
  const char* method;
  float oddZ;
  const char* prefix;
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.method; }

class OpenHandlerTest : public WorldTest, public ::testing::WithParamInterface<HandlerCase> {};

// The parity belongs to the handler: the second press, on the other door,
// sends that door to the even-press angle; the third, back on the first, to
// the odd one. World angles: the frame's 30 degrees stay in y.
TEST_P(OpenHandlerTest, PressParityBelongsToTheHandlerNotToTheDoor) {
  const HandlerCase c = GetParam();
  Load(kTwoDoors);
  const std::string handler = std::string("AnimationController.") + c.method;
  // For a handler with oddZ -90 the expected z angles are -90 on DoorA, 90 on DoorB and -90 on
  // DoorA again. A count kept per door would send DoorB to -90 instead.
  const struct { const char* door; float z; int count; } presses[] = {
      {"Frame/DoorA", c.oddZ, 1}, {"Frame/DoorB", -c.oddZ, 2}, {"Frame/DoorA", c.oddZ, 3}};
  for (const auto& p : presses) {
    // The handler takes no door argument: it turns the one the player currently remembers, so this
    // has to come before each call.
    Remember(p.door);
    Call("Buttons", handler);
    // Long enough for the turn to end, so the angles read below are final ones and the next press
    // starts from rest.
    t.Step(0.55);
    SCOPED_TRACE(p.door);
    EXPECT_ANGLE(Euler(p.door).z, p.z);
    EXPECT_ANGLE(Euler(p.door).y, 30);
    EXPECT_ANGLE(Euler(p.door).x, 0);
    EXPECT_TRUE(t.Logged(std::string(c.prefix) + std::to_string(p.count)));
  }
  // Besides the three exact lines, the total rules out a press that logs more than once.
  EXPECT_EQ(LogCount(c.prefix), 3);
  EXPECT_TRUE(Playing("Buttons"));
}

INSTANTIATE_TEST_SUITE_P(Handlers, OpenHandlerTest,
                         ::testing::Values(HandlerCase{"OnOpen", -90, "print0 "}, HandlerCase{"OnOpen1", -90, "print1 "},
                                           HandlerCase{"OnOpen2", -90, "print2 "}, HandlerCase{"OnOpen3", -90, "print3 "},
                                           HandlerCase{"OnOpen4", -90, "print4 "}, HandlerCase{"OnOpen5", -90, "print5 "},
                                           HandlerCase{"OnOpen6", 90, "print6 "}, HandlerCase{"OnOpen7", 90, "print7 "}),
                         [](const auto& info) { return std::string(info.param.method); });

// Three presses are made with no frame between them. A shared counter would have logged "print0
// 3"; separate ones give 2 for OnOpen and 1 for OnOpen1.
TEST_F(WorldTest, EachHandlerCountsOnItsOwn) {
  Load(kTwoDoors);
  Remember("Frame/DoorA");
  Call("Buttons", "AnimationController.OnOpen");
  Call("Buttons", "AnimationController.OnOpen1");
  // The second OnOpen is an even press and asks for 90, while OnOpen1 has just asked for -90 on
  // the same door.
  Call("Buttons", "AnimationController.OnOpen");
  EXPECT_TRUE(t.Logged("print0 2"));
  EXPECT_TRUE(t.Logged("print1 1"));
  t.Step(0.55);
  EXPECT_ANGLE(Euler("Frame/DoorA").z, 90);  // the last request wins
}

// A house door with its controller, remembered by the player, and an enemy.
class HouseDoorTest : public WorldTest {
 protected:
  // The door rests at z 5 so that the tests can tell a turn about y that keeps the tilt from one
  // that resets it.
  void SetUp() override {
    Load(R"({"name": "HDoor", "tag": "HouseDoor", "rotation": [0, 0, 5], "components": [
              {"type": "AnimationController", "pc": "Player"},
              {"type": "AudioSource", "clip": "door_open", "loop": true}]})");
    Remember("HDoor");
  }
  game::AnimationController& ac() { return t.Get<game::AnimationController>("HDoor"); }
  // Presses and then waits for the turn to finish, so each test can read a settled angle and the
  // next press or entry never meets a moving door.
  void Press() {
    Call("HDoor", "AnimationController.OnH_Door");
    t.Step(0.55);
  }
};

TEST_F(HouseDoorTest, PressesFlipBetweenOpenLockedAndShutUnlockedWithoutSoundOrLog) {
  // Compares the whole log length before and after, so a line with any wording would fail the
  // test, not just a known prefix.
  const int lines = static_cast<int>(t.LogLines().size());
  Press();
  EXPECT_ANGLE(Euler("HDoor").y, -90);
  EXPECT_ANGLE(Euler("HDoor").z, 5);
  EXPECT_FALSE(ac().unlocked);
  Press();
  EXPECT_ANGLE(Euler("HDoor").y, 0);
  EXPECT_TRUE(ac().unlocked);
  EXPECT_FALSE(Playing("HDoor"));
  EXPECT_EQ(static_cast<int>(t.LogLines().size()), lines);
}

// The flag decides whether the enemy acts, the press count decides what a press does, and the two
// can drift apart. After three presses the door is at -90 and locked; the enemy brings it to 0 and
// unlocks it; the fourth press is even, so it asks for 0 again and the door stays put.
TEST_F(HouseDoorTest, TheEnemyTurnsItOnlyWhileLocked) {
  platform::Collider& enemy = Body("Crone", "Enemy");
  Press();
  Press();  // unlocked
  Enter("HDoor", enemy);
  // The log line is the sign of an enemy turn, so its absence is enough to show that the unlocked
  // door was left alone.
  EXPECT_FALSE(t.Logged("bunny triggers door"));
  Press();  // y -90, locked again
  Enter("HDoor", enemy);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("HDoor").y, 0);
  EXPECT_TRUE(ac().unlocked);
  EXPECT_EQ(LogCount("bunny triggers door"), 1);
  EXPECT_TRUE(Playing("HDoor"));
  Press();  // the enemy left count8 alone: this is the fourth press
  EXPECT_ANGLE(Euler("HDoor").y, 0);
  EXPECT_TRUE(ac().unlocked);
}

// A door tagged "Door" opens about z for the first enemy entry and ignores later ones. The rest
// angle of 40 in y has to survive the turn.
TEST_F(WorldTest, TheEnemyOpensADoorOnceAndOtherBodiesNever) {
  Load(R"({"name": "D", "tag": "Door", "rotation": [0, 40, 0], "components": [
            {"type": "AnimationController", "pc": "Player"},
            {"type": "AudioSource", "clip": "door_open", "loop": true}]})");
  // Both other bodies enter before the enemy does, while the door could still react to its first
  // entry.
  Enter("D", Body("Hero", "Player"));
  Enter("D", Body("Box", "Untagged"));
  t.Step(0.55);
  EXPECT_ANGLE(Euler("D").z, 0);
  EXPECT_FALSE(Playing("D"));

  platform::Collider& enemy = Body("Crone", "Enemy");
  Enter("D", enemy);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("D").z, 90);
  EXPECT_ANGLE(Euler("D").y, 40);
  EXPECT_TRUE(Playing("D"));
  // The sound loops, so it must be stopped by hand for the later silence to mean that the second
  // entry started nothing.
  t.Get<platform::AudioSource>("D").Stop();
  t.Get("D").transform().SetEulerAngles({0, 40, 0});  // swung back by hand
  Enter("D", enemy);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("D").z, 0);
  EXPECT_FALSE(Playing("D"));
  EXPECT_EQ(LogCount("bunny triggers door"), 1);
}

// The enemy nudges a resting house door 40 degrees open; while it stays,
// a door off its rest angle is asked back to it.
TEST_F(WorldTest, TheHouseDoorNudgesOpenOnlyFromRestAndSwingsBackWhileTheEnemyStays) {
  // The hall's 90 degrees make local and world angles differ: the door rests at local y 0 and
  // world y 90. Without that turn the test could not tell which of the two the script reads and
  // which it sets.
  Load(R"({"name": "Hall", "rotation": [0, 90, 0], "children": [
            {"name": "HD", "tag": "HouseDoor", "components": [{"type": "HouseDoor"}]}]})");
  auto& hd = t.Get<game::HouseDoor>("Hall/HD");
  platform::Collider& enemy = Body("Crone", "Enemy");
  Enter("Hall/HD", Body("Hero", "Player"));
  EXPECT_FALSE(Turning("Hall/HD"));

  Enter("Hall/HD", enemy);
  EXPECT_TRUE(hd.isopen);
  // Waits until just after the slow turn has ended. It takes far longer than the half second of
  // the button doors.
  t.Step(3.05);
  // Local y was 0: the target is world y 40, which under the hall's 90 is local 310.
  EXPECT_ANGLE(Euler("Hall/HD").y, 40);

  // The door now stands at local 310, not at its rest angle, so another entry asks for nothing.
  Enter("Hall/HD", enemy);  // off rest: ignored
  t.Step(0.5);
  EXPECT_ANGLE(Euler("Hall/HD").y, 40);

  Stay("Hall/HD", enemy);
  // The flag drops as soon as the return is requested, while the door itself still needs the
  // following seconds to swing back.
  EXPECT_FALSE(hd.isopen);
  t.Step(3.05);
  EXPECT_ANGLE(Euler("Hall/HD").y, 90);  // the rest angle taken at the first frame
}

// The rest angles are nonzero on all three axes, so a script that disturbs an axis it should keep
// is caught. The expected angles and the duration are those of one enemy entry.
struct EnemyTriggerCase {
  const char* type;
  vec3 rest, expected;
  float seconds;
};

void PrintTo(const EnemyTriggerCase& c, std::ostream* os) { *os << c.type; }

class EnemyDoorTriggerTest : public WorldTest, public ::testing::WithParamInterface<EnemyTriggerCase> {};

// Unlike the doors that open once, these react to each enemy entry, so the loop runs the same
// check twice.
TEST_P(EnemyDoorTriggerTest, TurnsOnEveryEnemyEntryInItsTime) {
  const EnemyTriggerCase c = GetParam();
  Load(std::string(R"({"name": "D", "rotation": [)") + std::to_string(c.rest.x) + "," + std::to_string(c.rest.y) + "," +
       std::to_string(c.rest.z) + R"(], "components": [{"type": ")" + c.type + R"("}]})");
  Enter("D", Body("Hero", "Player"));
  EXPECT_FALSE(Turning("D"));
  platform::Collider& enemy = Body("Crone", "Enemy");
  for (int entry = 0; entry < 2; ++entry) {
    // Put back at rest, because after the first pass the door already stands at the expected
    // angles and a second turn could not be seen.
    t.Get("D").transform().SetEulerAngles(c.rest);
    Enter("D", enemy);
    // The two steps bracket the end of the turn. With 0.5 s the door must still move at 0.4 and be
    // done at 0.55; with 1 s the points are 0.9 and 1.05.
    t.Step(c.seconds - 0.1);
    EXPECT_TRUE(Turning("D"));
    t.Step(0.15);
    EXPECT_FALSE(Turning("D"));
    for (int axis = 0; axis < 3; ++axis) EXPECT_ANGLE(Euler("D")[axis], c.expected[axis]);
  }
}

// Each script changes a single axis: y from 70 to 0, z from 20 to 0, and y from 70 to 110.
INSTANTIATE_TEST_SUITE_P(Scripts, EnemyDoorTriggerTest,
                         ::testing::Values(EnemyTriggerCase{"BrownDoorEnemy", {10, 70, 20}, {10, 0, 20}, 0.5f},
                                           EnemyTriggerCase{"BasementDoorTrigger", {10, 70, 20}, {10, 70, 0}, 0.5f},
                                           EnemyTriggerCase{"SecondLvlDoor", {10, 70, 20}, {10, 110, 20}, 1.f}),
                         [](const auto& info) { return std::string(info.param.type); });


// Lockers through real trigger volumes: bodies walk in and out.
class LockerTest : public WorldTest {
 protected:
  // The door's local y of -30 under the hall's 90 gives world y 60, so the two readings differ.
  // The locker's box spans z 4 to 6, and both bodies wait well outside it at 20 and -20. They are
  // kinematic and without gravity, so they stay where the test puts them.
  void LoadLocker(const char* type) {
    Load(std::string(R"(
      {"name": "Hall", "rotation": [0, 90, 0], "children": [{"name": "D", "tag": "Door", "rotation": [0, -30, 10]}]},
      {"name": "Locker", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                                 {"type": ")") + type + R"(", "door": "Hall/D"}]},
      {"name": "Hero", "tag": "Player", "position": [0, 0, 20], "components": [
        {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "RigidBody", "isKinematic": true, "useGravity": false}]},
      {"name": "Crone", "tag": "Enemy", "position": [0, 0, -20], "components": [
        {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "RigidBody", "isKinematic": true, "useGravity": false}]})");
  }
  // Moves the body into the locker's centre and back by setting its position. The frames after
  // each move let the physics notice first the entry and then the exit; without the first wait the
  // body would never have been seen inside.
  void WalkThrough(const std::string& body) {
    const vec3 away = t.Get(body).transform().Position();
    t.Get(body).transform().SetPosition({0, 0, 5});
    t.Frames(3);
    t.Get(body).transform().SetPosition(away);
    t.Frames(3);
  }
};

struct LockerCase {
  const char* type;
  vec3 locked;  // world angles after the slam
};

void PrintTo(const LockerCase& c, std::ostream* os) { *os << c.type; }

class LockerKindTest : public LockerTest, public ::testing::WithParamInterface<LockerCase> {};

TEST_P(LockerKindTest, ThePlayerLeavingSlamsAndLocksTheDoorOnce) {
  LoadLocker(GetParam().type);
  // World angles, here (0, 60, 10), kept so the door can be set back to them before the second
  // pass.
  const vec3 before = Euler("Hall/D");
  WalkThrough("Hero");
  EXPECT_FALSE(Shown("Locker"));
  EXPECT_EQ(t.Get("Hall/D").Tag(), "Door8");
  EXPECT_TRUE(Turning("Hall/D"));
  t.Step(3.05);
  for (int axis = 0; axis < 3; ++axis) EXPECT_ANGLE(Euler("Hall/D")[axis], GetParam().locked[axis]);

  // Gone for good: a later pass changes nothing.
  t.Get("Hall/D").SetTag("Door");
  // The tag and the angles are both reset to their state before the slam, so a second slam would
  // change something that can be checked.
  t.Get("Hall/D").transform().SetEulerAngles(before);
  WalkThrough("Hero");
  EXPECT_EQ(t.Get("Hall/D").Tag(), "Door");
  EXPECT_FALSE(Turning("Hall/D"));
}

// The plain locker slams to world y -90 keeping the door's world x and z;
// the basement locker passes the door's local x and y as the world target
// (under the hall's 90 degrees the door's local y -30 reads 330) with z -90.
INSTANTIATE_TEST_SUITE_P(Kinds, LockerKindTest,
                         ::testing::Values(LockerCase{"DoorLocker", {0, -90, 10}}, LockerCase{"BasementDoorLocker", {0, 330, -90}}),
                         [](const auto& info) { return std::string(info.param.type); });

// The enemy's exit uses up the locker without slamming the door, so the player's later pass finds
// nothing to trigger. The door keeps its tag and its world y of 60.
TEST_F(LockerTest, AnotherBodyLeavingFirstSpendsTheLockerWithoutLocking) {
  LoadLocker("DoorLocker");
  const vec3 before = Euler("Hall/D");
  WalkThrough("Crone");
  EXPECT_FALSE(Shown("Locker"));
  EXPECT_EQ(t.Get("Hall/D").Tag(), "Door");
  WalkThrough("Hero");
  EXPECT_EQ(t.Get("Hall/D").Tag(), "Door");
  EXPECT_ANGLE(Euler("Hall/D").y, before.y);
}

// The Q-key door: a ray from the door's own object along its forward axis.
class QDoorTest : public WorldTest {
 protected:
  // Eye holds the script, the sound and the clips, and sits at the origin without a collider of
  // its own. Target is 2 units ahead on z, inside the ray's reach of 3, and carries the tag the
  // script looks for.
  void SetUp() override {
    Load(R"(
      {"name": "Eye", "components": [
        {"type": "Door", "_AudioSource": "Eye", "audioClipLock": "lock_unlock", "_Animation": "Eye",
         "animationOpenClip": "DoorOpen", "animationCloseClip": "DoorClose", "RayDistance": 3, "NameTagLock": "Lock"},
        {"type": "AudioSource"},
        {"type": "ClipPlayer", "clips": ["DoorOpen", "DoorClose"]}]},
      {"name": "Target", "tag": "Lock", "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]})",
         R"({"DoorOpen": {"length": 1}, "DoorClose": {"length": 1}})");
  }
  // The second frame runs with the key up, so that the next tap counts as a new press and not as
  // the key being held.
  void TapQ() {
    t.input().SetKey("Q", true);
    t.Frames(1);
    t.input().SetKey("Q", false);
    t.Frames(1);
  }
  int Num() { return IntOf("Eye", "Door.num"); }
  platform::ClipPlayer& clip() { return t.Get<platform::ClipPlayer>("Eye"); }
};

// The number goes 0, 1, 0: opening sets it to 1, the press during the opening clip leaves it at 1,
// and the press after the clip sets it back to 0 and closes.
TEST_F(QDoorTest, PressesAlternateOpenAndCloseAndAPressDuringAClipIsIgnored) {
  TapQ();
  EXPECT_TRUE(clip().IsPlaying("DoorOpen"));
  // The audio source is loaded without a clip, so this name can only have come from the script.
  EXPECT_EQ(t.Get<platform::AudioSource>("Eye").clip, "lock_unlock");
  EXPECT_TRUE(Playing("Eye"));
  EXPECT_EQ(Num(), 1);
  TapQ();  // still opening
  EXPECT_TRUE(clip().IsPlaying("DoorOpen"));
  EXPECT_EQ(Num(), 1);
  // The opening clip lasts 1 s, so by now it has ended and the next press is accepted.
  t.Step(1.1);
  TapQ();
  EXPECT_TRUE(clip().IsPlaying("DoorClose"));
  EXPECT_EQ(Num(), 0);
}

// Each tap breaks one condition and keeps the other: first the wrong tag within reach, then the
// right tag out of reach.
TEST_F(QDoorTest, NothingHappensWhenTheRayMissesOrHitsAnotherTag) {
  t.Get("Target").SetTag("Door");
  TapQ();
  t.Get("Target").SetTag("Lock");
  t.Get("Target").transform().SetPosition({0, 0, 5});  // beyond RayDistance
  TapQ();
  EXPECT_FALSE(clip().IsPlaying());
  EXPECT_EQ(Num(), 0);
  EXPECT_FALSE(Playing("Eye"));
}

TEST(StageBoundary, EveryObjectItSwapsMustBeWired) {
  // Left empty, one of them would end the swap early, so the scene says so.
  platform::TestWorld t;
  // One field is wired, to the boundary itself, so the same load shows both that empty fields are
  // reported and that a filled one is not.
  t.Load(R"({"objects": [{"name": "Boundary", "components": [{"type": "LockDoor", "toTurnOn": "Boundary"}]}]})");
  std::string text = t.FaultText();
  for (const char* f : {"toTurnOff", "threeLineBar", "fourLineBar", "fillarea", "crone2", "lvl3silverkey", "lvl3goldenkey",
                        "lvl3hammer", "lvl4silverkey", "lvl4goldenkey", "lvl4hammer", "lvl4axe"})
    EXPECT_NE(text.find(std::string("LockDoor.") + f + ": must be wired"), std::string::npos) << f;
  EXPECT_EQ(text.find("LockDoor.toTurnOn"), std::string::npos);
}

TEST_F(WorldTest, TheStageBoundarySwapsTheStagesForThePlayerOnly) {
  std::string objects = R"({"name": "Boundary", "components": [{"type": "LockDoor")";
  const char* fields[] = {"toTurnOn", "toTurnOff", "threeLineBar", "fourLineBar", "fillarea", "crone2", "lvl3silverkey",
                          "lvl3goldenkey", "lvl3hammer", "lvl4silverkey", "lvl4goldenkey", "lvl4hammer", "lvl4axe"};
  // Each field is wired to an object named after it, so one string serves as field name, object
  // name and argument to the checks below.
  for (const char* f : fields) objects += std::string(", \"") + f + "\": \"" + f + "\"";
  objects += "}]}";
  // These are the objects of the next stage, which the swap turns on. The others start visible
  // and, apart from the boundary's own object, are the ones it turns off.
  const char* startHidden[] = {"toTurnOn", "fourLineBar", "fillarea", "lvl4silverkey", "lvl4goldenkey", "lvl4hammer", "lvl4axe"};
  for (const char* f : fields) {
    // The search value is a std::string so that the names are compared by content; two plain char
    // pointers would be compared by address.
    const bool hidden = std::find(std::begin(startHidden), std::end(startHidden), std::string(f)) != std::end(startHidden);
    objects += std::string(", {\"name\": \"") + f + "\", \"active\": " + (hidden ? "false" : "true") + "}";
  }
  Load(objects);
  platform::Collider& enemy = Body("Crone", "Enemy");
  // The enemy makes a full pass, in and out, since entering and leaving do different parts of the
  // swap.
  Enter("Boundary", enemy);
  Leave("Boundary", enemy);
  EXPECT_TRUE(Shown("toTurnOff"));
  EXPECT_TRUE(Shown("Boundary"));

  platform::Collider& hero = Body("Hero", "Player");
  Enter("Boundary", hero);
  // Entering clears away the old stage and turns the new one on, but the new items wait: the axe
  // is still hidden until the player leaves.
  for (const char* f : {"toTurnOff", "threeLineBar", "lvl3silverkey", "lvl3goldenkey", "lvl3hammer", "crone2"})
    EXPECT_FALSE(Shown(f)) << f;
  EXPECT_TRUE(Shown("toTurnOn"));
  EXPECT_FALSE(Shown("lvl4axe"));
  // Leaving reveals the new items and bars and then retires the boundary, so the swap cannot be
  // run again by walking back.
  Leave("Boundary", hero);
  for (const char* f : {"toTurnOn", "lvl4silverkey", "lvl4goldenkey", "lvl4hammer", "lvl4axe", "fourLineBar", "fillarea"})
    EXPECT_TRUE(Shown(f)) << f;
  EXPECT_FALSE(Shown("toTurnOff"));
  EXPECT_FALSE(Shown("threeLineBar"));
  EXPECT_FALSE(Shown("Boundary"));
}

}  // namespace
}  // namespace worldtest
