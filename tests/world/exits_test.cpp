// The multi-lock exits: which presses open them, what each press hides and
// clears, and what follows the last lock.
#include "platform/content/prefs.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"
#include "world/main_door.h"
#include "world_rig.h"

namespace worldtest {
namespace {

class MainDoorTest : public WorldTest {
 protected:
  void SetUp() override {
    Load(R"(
      {"name": "Ads", "components": [{"type": "bannerads"}]},
      {"name": "Panel", "active": false},
      {"name": "Key"}, {"name": "SilverKey"}, {"name": "Hammer"}, {"name": "Axe"},
      {"name": "Lock1"}, {"name": "Lock2"}, {"name": "Plank"}, {"name": "Chain"},
      {"name": "MainDoor", "components": [
        {"type": "AnimationGraph", "controller": "MainDoor"},
        {"type": "MainDoor", "key": "Key", "silverKey": "SilverKey", "hammerKey": "Hammer", "axeKey": "Axe",
         "ads": "Ads", "gameEndPanel": "Panel", "player": "Player"}]})",
         "{}", R"({"MainDoor": {"parameters": {"isUnlocked": false}, "default": "Shut", "states": {"Shut": {}}}})");
    // Ads are always available here and load in 0.1 s, which fixes how long the tests must wait
    // before looking for one.
    t.world.ads().Configure({.fill = true, .loadSeconds = 0.1f});
    t.world.ads().Initialize();
  }
  game::MainDoor& door() { return t.Get<game::MainDoor>("MainDoor"); }
  bool DoorUnlocked() { return t.Get<platform::AnimationGraph>("MainDoor").GetBool("isUnlocked"); }
  // Asks for the interstitial in particular, so a banner on screen does not count.
  bool AdShown() { return t.world.ads().Current() == platform::Ads::Showing::Interstitial; }
  // Passes the lock's object name as the handler's argument, since the handler hides the object it
  // is given.
  void Use(const char* handler, const char* lock) { Call("MainDoor", std::string("MainDoor.") + handler, lock); }
  // Each handler is called exactly once. Two of them flip their flag, so a repeated call would
  // shut that lock again.
  void OpenAll() {
    Use("UnlockLock1", "Lock1");
    Use("UnlockLock2", "Lock2");
    Use("UnlockPlank", "Plank");
    Use("UnlockChain", "Chain");
  }
};

struct LockCase {
  const char* handler;
  const char* lock;
  const char* item;        // hidden with the lock
  const char* flag;        // the exit's flag
  const char* playerFlag;  // the item flag cleared
  bool flips;              // a second press turns the flag back off
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.handler; }

class MainDoorLockTest : public MainDoorTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MainDoorLockTest, APressHidesItemAndLockClearsTheHandAndSetsOrFlipsItsFlag) {
  const LockCase c = GetParam();
  player().keyInHand = true;
  game::PlayerController& p = player();
  // The flags are all raised beforehand, so the one the handler clears is seen to change and does
  // not merely start out false.
  p.hasKey1 = p.hasKey2 = p.hasHammer = p.hasBattery = true;
  Use(c.handler, c.lock);
  EXPECT_FALSE(Shown(c.item));
  EXPECT_FALSE(Shown(c.lock));
  EXPECT_TRUE(FieldOf("MainDoor", std::string("MainDoor.") + c.flag).AsBool());
  EXPECT_FALSE(player().keyInHand);
  EXPECT_FALSE(FieldOf("Player", std::string("PlayerController.") + c.playerFlag).AsBool());
  // The second press separates the two kinds of handler: one that sets leaves the flag on, one
  // that flips turns it off.
  Use(c.handler, c.lock);
  EXPECT_EQ(FieldOf("MainDoor", std::string("MainDoor.") + c.flag).AsBool(), !c.flips);
}

// The flags and the items do not pair up by name everywhere: the chain hides the axe but clears
// hasBattery.
INSTANTIATE_TEST_SUITE_P(Locks, MainDoorLockTest,
                         ::testing::Values(LockCase{"UnlockLock1", "Lock1", "Key", "isLock1Unlocked", "hasKey1", false},
                                           LockCase{"UnlockLock2", "Lock2", "SilverKey", "isLock2Unlocked", "hasKey2", true},
                                           LockCase{"UnlockPlank", "Plank", "Hammer", "isPlankUnlocked", "hasHammer", true},
                                           LockCase{"UnlockChain", "Chain", "Axe", "isChainUnlocked", "hasBattery", false}),
                         [](const auto& info) { return std::string(info.param.handler); });

// Lock2 is a flipping lock, so two presses leave it off and only three of the four flags are up.
// The third press turns it on and completes the set.
TEST_F(MainDoorTest, OpensExactlyWhenTheFourLocksAreOff) {
  Use("UnlockLock1", "Lock1");
  Use("UnlockPlank", "Plank");
  Use("UnlockChain", "Chain");
  Use("UnlockLock2", "Lock2");
  Use("UnlockLock2", "Lock2");  // flipped back: still shut
  t.Step(0.5);
  EXPECT_FALSE(DoorUnlocked());
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FALSE(AdShown());

  Use("UnlockLock2", "Lock2");
  // The handlers set flags; the door and the panel follow once frames have run, so a short step is
  // needed before checking them.
  t.Step(0.05);
  EXPECT_TRUE(DoorUnlocked());
  EXPECT_TRUE(Shown("Panel"));
  // The interstitial is looked for later than the panel, after more than its load time of 0.1 s.
  t.Step(0.3);
  EXPECT_TRUE(AdShown());
  EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);  // play goes on
}

// These handlers raise the same four flags without touching the items or taking a lock argument,
// and that alone is enough to open the door.
TEST_F(MainDoorTest, TheSetHandlersOnlySetFlags) {
  for (const char* h : {"setLock1", "setLock2", "setPlank", "setChain"}) Call("MainDoor", std::string("MainDoor.") + h);
  for (const char* o : {"Key", "SilverKey", "Hammer", "Axe"}) EXPECT_TRUE(Shown(o)) << o;
  t.Step(0.05);
  EXPECT_TRUE(DoorUnlocked());
  EXPECT_TRUE(Shown("Panel"));
}

TEST_F(MainDoorTest, WithThePanelForbiddenTheDoorStillUnlocksButNothingFollows) {
  // Set before the locks are opened, because the panel follows within a few frames of the last
  // one.
  door().gameEndPannel = true;
  OpenAll();
  t.Step(0.5);
  EXPECT_TRUE(DoorUnlocked());
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FALSE(AdShown());
}

// The exit goes on checking while its four flags are up: whenever the panel is found hidden it is
// shown again and another interstitial is asked for.
TEST_F(MainDoorTest, APanelHiddenWhileOpenComesBackWithAnotherInterstitial) {
  OpenAll();
  t.Step(0.5);
  ASSERT_TRUE(AdShown());
  // The first ad is closed so that the check at the end can only be met by a new one.
  t.world.ads().Close();
  t.Frames(1);
  t.Get("Panel").SetActive(false);
  t.Step(0.05);
  EXPECT_TRUE(Shown("Panel"));
  // Gives the second interstitial time to load before it is expected.
  t.Step(0.5);
  EXPECT_TRUE(AdShown());
}

class BasementDoorTest : public WorldTest {
 protected:
  void SetUp() override {
    // The four graph parameters start false, so each true value read later comes from a handler.
    // The cutting sound is wired to the Basement object itself.
    Load(R"(
      {"name": "Panel", "active": false},
      {"name": "FileKey"}, {"name": "Hammer1"}, {"name": "GateKey"}, {"name": "WireCutter"},
      {"name": "PlankA"}, {"name": "PlankB"}, {"name": "Crate"},
      {"name": "Wire", "components": [{"type": "ClipPlayer", "clip": "WireCut"}]},
      {"name": "Basement", "components": [
        {"type": "AnimationGraph", "controller": "Basement"},
        {"type": "AudioSource", "clip": "wire_cut", "loop": true},
        {"type": "BasementDoor", "fileKey": "FileKey", "hammer1": "Hammer1", "mainGateKey": "GateKey",
         "wireCutter": "WireCutter", "wireAnimation": "Wire", "player": "Player", "cut": "Basement",
         "gameComplete": "Panel"}]})",
         R"({"WireCut": {"length": 1}})",
         R"({"Basement": {"parameters": {"hasCode": false, "IsWireLockOff": false, "IsLock2Done": false,
                                          "Plank1removed": false}, "default": "Shut", "states": {"Shut": {}}}})");
  }
  bool Param(const char* name) { return t.Get<platform::AnimationGraph>("Basement").GetBool(name); }
  void Use(const char* handler) { Call("Basement", std::string("BasementDoor.") + handler); }
  // The handler takes no argument and hides what the player remembers, so the target has to be
  // remembered afresh before each press.
  void Plank(const char* remembered) {
    Remember(remembered);
    Use("UnLockPlanks");
  }
};

// The counter rises with each press and is not capped. Reaching 2 sets the parameter and hides the
// hammer; the count of 1 does neither.
TEST_F(BasementDoorTest, PlanksCountAndTheSecondFreesTheHammer) {
  Plank("PlankA");
  EXPECT_FALSE(Shown("PlankA"));
  EXPECT_TRUE(t.Logged("plank counter = 1"));
  EXPECT_FALSE(Param("Plank1removed"));
  EXPECT_TRUE(Shown("Hammer1"));
  Plank("PlankB");
  EXPECT_TRUE(t.Logged("plank counter = 2"));
  EXPECT_TRUE(Param("Plank1removed"));
  EXPECT_FALSE(Shown("Hammer1"));
  Plank("Crate");  // a third press takes whatever the ray remembered
  EXPECT_FALSE(Shown("Crate"));
  EXPECT_TRUE(t.Logged("plank counter = 3"));
}

TEST_F(BasementDoorTest, EachLockSetsItsParameterAndHidesItsItem) {
  // UnlockPannel and Unlockpannel are two handlers that differ in one letter's case. This one
  // hides the file key but neither touches the object passed to it nor sets the parameter.
  Call("Basement", "BasementDoor.UnlockPannel", "PlankA");  // the file only
  EXPECT_FALSE(Shown("FileKey"));
  EXPECT_TRUE(Shown("PlankA"));
  EXPECT_FALSE(Param("hasCode"));
  // Shown again so that the other handler can be seen to hide it too.
  t.Get("FileKey").SetActive(true);
  Use("Unlockpannel");
  EXPECT_TRUE(Param("hasCode"));
  EXPECT_FALSE(Shown("FileKey"));
  Use("UnlockElecticLock");
  EXPECT_TRUE(Param("IsWireLockOff"));
  EXPECT_FALSE(Shown("WireCutter"));
  EXPECT_TRUE(Playing("Basement"));
  EXPECT_TRUE(ClipPlaying("Wire"));
  Use("UnlockLock2");
  EXPECT_TRUE(Param("IsLock2Done"));
  EXPECT_FALSE(Shown("GateKey"));
}

// Three locks and a single plank are not enough; the second plank is the last condition.
TEST_F(BasementDoorTest, ThePanelShowsOnceWhenTheFourAreDone) {
  Use("Unlockpannel");
  Use("UnlockElecticLock");
  Use("UnlockLock2");
  Plank("PlankA");
  t.Frames(2);
  EXPECT_FALSE(Shown("Panel"));
  Plank("PlankB");
  t.Frames(1);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
  // Hidden by hand to show that the panel is not brought back, unlike the main door's, which
  // returns while its locks are off.
  t.Get("Panel").SetActive(false);
  t.Frames(5);
  EXPECT_FALSE(Shown("Panel"));
}

class GateTest : public WorldTest {
 protected:
  // The sounds loop and the clips last 2 s, so they can still be found playing right after a
  // handler has run.
  void SetUp() override {
    Load(R"(
      {"name": "Ads", "components": [{"type": "bannerads"}]},
      {"name": "Panel", "active": false}, {"name": "Current"},
      {"name": "FuseBox", "components": [{"type": "ClipPlayer", "clip": "Fuse"}, {"type": "AudioSource", "clip": "chain_drop", "loop": true}]},
      {"name": "GateL", "components": [{"type": "ClipPlayer", "clip": "Swing"}, {"type": "AudioSource", "clip": "door_creak", "loop": true}]},
      {"name": "GateR", "components": [{"type": "ClipPlayer", "clip": "Swing"}]},
      {"name": "Gate", "components": [{"type": "OutDoorLevelUnlockObj", "fuseBox": "FuseBox", "gateleft": "GateL",
        "gateRight": "GateR", "pC": "Player", "current": "Current", "gameComplete": "Panel", "ads": "Ads"}]})",
         R"({"Fuse": {"length": 2}, "Swing": {"length": 2}})");
    t.world.ads().Configure({.fill = true, .loadSeconds = 0.1f});
    t.world.ads().Initialize();
    // Both items and the hand start as held, so each test can see which of them its handler takes
    // away.
    player().keyInHand = true;
    player().hasWireCutter = true;
    player().hasGateKey = true;
  }
  // Reads the stored preference, which cutting the current sets to 1 and opening the gate sets
  // back to 0.
  int CurrentOff() { return t.world.prefs().GetInt("CurrentOff"); }
};

TEST_F(GateTest, CuttingTheCurrentStopsItAndIsWritten) {
  Call("Gate", "OutDoorLevelUnlockObj.OnCutCurrent");
  EXPECT_TRUE(ClipPlaying("FuseBox"));
  EXPECT_TRUE(Playing("FuseBox"));
  EXPECT_EQ(CurrentOff(), 1);
  EXPECT_FALSE(player().hasWireCutter);
  EXPECT_FALSE(player().keyInHand);
  EXPECT_FALSE(Shown("Current"));
}

// The gate alone completes the level: 3 s after it swings the game pauses
// (time scale 0), the panel shows, and the interstitial is served in the pause.
TEST_F(GateTest, TheGateCompletesTheLevelThreeSecondsLaterAndPauses) {
  Call("Gate", "OutDoorLevelUnlockObj.OnCutCurrent");
  Call("Gate", "OutDoorLevelUnlockObj.OnGateUnlocked");
  EXPECT_TRUE(ClipPlaying("GateL"));
  EXPECT_TRUE(Playing("GateL"));
  EXPECT_TRUE(ClipPlaying("GateR"));
  // It was 1 after the cut, so the gate has cleared it.
  EXPECT_EQ(CurrentOff(), 0);
  EXPECT_FALSE(player().hasGateKey);
  EXPECT_FALSE(player().keyInHand);
  // The checks stand on either side of the 3 s delay, at 2.9 and at 3.05.
  t.Step(2.9);
  EXPECT_FALSE(Shown("Panel"));
  EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
  t.Step(0.15);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
  // Game time stands still from here on, and the ad must appear all the same.
  t.Step(0.5);
  EXPECT_EQ(t.world.ads().Current(), platform::Ads::Showing::Interstitial);
}

// The current is never cut here: the level completes after the same delay, the current stays on
// and the preference reads 0.
TEST_F(GateTest, TheGateDoesNotAskForTheCurrent) {
  Call("Gate", "OutDoorLevelUnlockObj.OnGateUnlocked");
  t.Step(3.05);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_TRUE(Shown("Current"));
  EXPECT_EQ(CurrentOff(), 0);
}

// This handler turns its own object, so no door needs to be remembered. The frame's 60 degrees
// must stay in world y while z goes to 90.
TEST_F(WorldTest, TheFirstDoorSwingsOpenAtOnce) {
  Load(R"({"name": "Frame", "rotation": [0, 60, 0], "children": [
            {"name": "D", "components": [{"type": "FIrstDoor", "player": "Player"},
                                         {"type": "AudioSource", "clip": "door_open", "loop": true}]}]})");
  player().keyInHand = true;
  Call("Frame/D", "FIrstDoor.OnOpen");
  EXPECT_TRUE(FieldOf("Frame/D", "FIrstDoor.islock3").AsBool());
  EXPECT_TRUE(Playing("Frame/D"));
  EXPECT_FALSE(player().keyInHand);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("Frame/D").z, 90);
  EXPECT_ANGLE(Euler("Frame/D").y, 60);
}

class KeyholeTest : public WorldTest, public ::testing::WithParamInterface<const char*> {};

// Whatever door tag the locked door had, the keyhole makes it a house door,
// which the enemy then opens through its controller.
TEST_P(KeyholeTest, TheKeyholeMakesTheLockedDoorAHouseDoor) {
  Load(std::string(R"({"name": "Locked", "tag": ")") + GetParam() + R"(", "rotation": [0, -90, 0], "components": [
            {"type": "AnimationController", "pc": "Player"}]},
          {"name": "Keyhole", "components": [{"type": "FirstFloorMD", "player": "Player", "lockedDoor": "Locked"},
                                             {"type": "AudioSource", "clip": "lock_unlock", "loop": true}]})");
  player().keyInHand = true;
  player().haskeyholekey = true;
  platform::Collider& enemy = Body("Crone", "Enemy");
  // The same enemy enters before and after the keyhole is used, so the changed tag is what makes
  // the second entry turn the door from -90 to 0.
  Enter("Locked", enemy);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("Locked").y, -90);  // not yet a house door

  Call("Keyhole", "FirstFloorMD.OnUnlockKeyhole");
  EXPECT_EQ(t.Get("Locked").Tag(), "HouseDoor");
  EXPECT_TRUE(FieldOf("Keyhole", "FirstFloorMD.isKeyLockUnlocked").AsBool());
  EXPECT_TRUE(Playing("Keyhole"));
  EXPECT_FALSE(player().keyInHand);
  EXPECT_FALSE(player().haskeyholekey);
  Enter("Locked", enemy);
  t.Step(0.55);
  EXPECT_ANGLE(Euler("Locked").y, 0);

  // Invoked by name like any other handler, it lowers the flag that unlocking raised.
  Call("Keyhole", "FirstFloorMD.start");
  EXPECT_FALSE(FieldOf("Keyhole", "FirstFloorMD.isKeyLockUnlocked").AsBool());
}

// One numbered tag the locker test also uses, another numbered one and no tag at all: the starting
// tag must make no difference to the result.
INSTANTIATE_TEST_SUITE_P(Tags, KeyholeTest, ::testing::Values("Door8", "Door3", "Untagged"));

}  // namespace
}  // namespace worldtest
