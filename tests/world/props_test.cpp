// Puzzle props: drawers, the gear box's timed chain, the safe, the toilet and
// the fan's screws.
#include "world_rig.h"

namespace worldtest {
namespace {

// Both drawers start at the same closed x but differ in y and z, so a test can tell which one
// moved from x alone and still see that the other two axes were kept.
class DrawerTest : public WorldTest {
 protected:
  void SetUp() override {
    Load(R"(
      {"name": "Chest", "children": [
        {"name": "Top", "position": [-0.4788747, 1, 0], "tag": "Drawer", "components": [
          {"type": "BoxCollider"}, {"type": "DrawerScript", "player": "Player"}]},
        {"name": "Bottom", "position": [-0.4788747, 0.5, 0.25], "tag": "Drawer", "components": [
          {"type": "BoxCollider"}, {"type": "DrawerScript", "player": "Player"}]}]})");
  }
  vec3 Local(const std::string& path) { return t.Get(path).transform().LocalPosition(); }
  bool ColliderOn(const std::string& path) { return t.Get<platform::BoxCollider>(path).Enabled(); }
};

// The buttons move what the look ray remembered, whichever drawer's script
// they are bound to; y and z stay.
TEST_F(DrawerTest, TheHandlersMoveWhateverTheRayRemembered) {
  // The rig's player has its look scan disabled, so this object stays remembered until the next
  // Remember call replaces it.
  Remember("Chest/Bottom");
  t.Frames(1);  // the scripts take the remembered drawer
  Call("Chest/Top", "DrawerScript.OnOpenDrawer");
  EXPECT_FLOAT_EQ(Local("Chest/Bottom").x, -0.052f);
  EXPECT_FLOAT_EQ(Local("Chest/Bottom").y, 0.5f);
  EXPECT_FLOAT_EQ(Local("Chest/Bottom").z, 0.25f);
  EXPECT_FLOAT_EQ(Local("Chest/Top").x, -0.4788747f);
  // Position and collider follow the remembered drawer, while drawerClosed belongs to the script
  // whose handler was called. That is why the flag is read from Top although Bottom moved.
  EXPECT_FALSE(ColliderOn("Chest/Bottom"));
  EXPECT_TRUE(ColliderOn("Chest/Top"));
  EXPECT_FALSE(FieldOf("Chest/Top", "DrawerScript.drawerClosed").AsBool());
  EXPECT_TRUE(t.Logged("in open"));

  Call("Chest/Top", "DrawerScript.OnCloseDrawer");
  EXPECT_FLOAT_EQ(Local("Chest/Bottom").x, -0.4788747f);
  EXPECT_FALSE(ColliderOn("Chest/Bottom"));  // stays off
  EXPECT_TRUE(FieldOf("Chest/Top", "DrawerScript.drawerClosed").AsBool());
  EXPECT_TRUE(t.Logged("in close "));
}

TEST_F(DrawerTest, TheRememberedDrawerIsTakenAgainEachFrame) {
  Remember("Chest/Top");
  t.Frames(1);
  // No handler runs between the two Remember calls. A script that held on to its first drawer
  // would move Top below instead of Bottom.
  Remember("Chest/Bottom");
  t.Frames(1);
  Call("Chest/Top", "DrawerScript.OnOpenDrawer");
  EXPECT_FLOAT_EQ(Local("Chest/Bottom").x, -0.052f);
  EXPECT_FLOAT_EQ(Local("Chest/Top").x, -0.4788747f);
}

// The gear box's chain as a table: at each time after the press, which clips
// turn and whether the shutter's sound plays.
class GearBoxTest : public WorldTest {
 protected:
  // Builds the scene in two strings: objects collects the gears, and box grows the GearBox
  // component with its fields gear1 to gear6. The component stays open until the join after the
  // loop, where "}]}" closes it, its list and the Box object.
  void SetUp() override {
    std::string objects = R"({"name": "Slot"}, {"name": "Gear", "active": false},
                             {"name": "Shutter", "components": [{"type": "ClipPlayer", "clip": "Spin"},
                                                                {"type": "AudioSource", "clip": "shutter_roll", "loop": true}]})";
    std::string box = R"({"name": "Box", "components": [{"type": "GearBox", "gearTobeOn": "Gear", "gearToBeOff": "Slot",
                          "shutterAnim": "Shutter", "shutterSound": "Shutter", "gearKeyAnim": "GearKey")";
    for (int i = 1; i <= 6; ++i) {
      const std::string n = "Gear" + std::to_string(i);
      objects += R"(, {"name": ")" + n + R"(", "components": [{"type": "ClipPlayer", "clip": "Spin"}]})";
      box += R"(, "gear)" + std::to_string(i) + R"(": ")" + n + R"(")";
    }
    objects += R"(, {"name": "GearKey", "components": [{"type": "ClipPlayer", "clip": "Spin"}]}, )" + box + "}]}";
    // Spin loops, so a clip that has started does not run out after its one second. When it is no
    // longer playing, the chain has stopped it.
    Load(objects, R"({"Spin": {"length": 1, "loop": true}})");
  }
  // Reports whether all seven clips play, and fails the test if they disagree. With three of seven
  // turning, all is false and any is true, so the comparison catches the mix that the returned
  // false would hide.
  bool GearsTurn() {
    bool all = true, any = false;
    for (const char* g : {"Gear1", "Gear2", "Gear3", "Gear4", "Gear5", "Gear6", "GearKey"}) {
      all = all && ClipPlaying(g);
      any = any || ClipPlaying(g);
    }
    EXPECT_EQ(all, any) << "the gears turn together";
    return all;
  }
};

TEST_F(GearBoxTest, TheChainRunsOnItsTimes) {
  Call("Box", "GearBox.OnGearUnlock");
  EXPECT_FALSE(Shown("Slot"));
  EXPECT_TRUE(Shown("Gear"));
  // Times are seconds since the press, set 0.05 either side of each change: the gears start near
  // 0.5, the shutter and its sound near 1.5, and everything stops near 5.5.
  const struct { double at; bool gears, shutter, sound; } timeline[] = {
      {0.45, false, false, false}, {0.55, true, false, false}, {1.45, true, false, false},
      {1.55, true, true, true},    {5.45, true, true, true},   {5.55, false, false, false}};
  double now = 0;
  for (const auto& step : timeline) {
    // Step takes a duration, not a moment, so the time already passed is subtracted: 0.45 first,
    // then 0.1, then 0.9.
    t.Step(step.at - now);
    now = step.at;
    SCOPED_TRACE(step.at);
    EXPECT_EQ(GearsTurn(), step.gears);
    EXPECT_EQ(ClipPlaying("Shutter"), step.shutter);
    EXPECT_EQ(Playing("Shutter"), step.sound);
  }
}

// A second press starts a second chain; the first one's stop still comes.
TEST_F(GearBoxTest, ASecondPressRunsASecondChainBesideTheFirst) {
  Call("Box", "GearBox.OnGearUnlock");
  t.Step(3);
  Call("Box", "GearBox.OnGearUnlock");
  // The second chain, pressed at 3, has had its starts at 3.5 and 4.5 by now, so the first chain's
  // stop at 5.5 also silences what the second one started.
  t.Step(2.55);  // 5.55: the first chain stops everything
  EXPECT_FALSE(GearsTurn());
  EXPECT_FALSE(Playing("Shutter"));
  t.Step(0.5);  // nothing of the second chain is due between 4.5 and 8.5
  EXPECT_FALSE(GearsTurn());
  t.Step(2.5);  // 8.55: the second chain's stop
  EXPECT_FALSE(GearsTurn());
}

TEST_F(WorldTest, TheSafeAndTheToiletUncoverTheirContents) {
  Load(R"({"name": "SafeLock"}, {"name": "SafeDoor", "components": [{"type": "ClipPlayer", "clip": "SafeOpen"}]},
          {"name": "Safe", "components": [{"type": "SafeUnlock", "safeLock": "SafeLock", "safeAnim": "SafeDoor"}]},
          {"name": "Blockage"}, {"name": "Gear", "active": false},
          {"name": "Toilet", "components": [{"type": "ToiletPlunger", "blockage": "Blockage", "gear": "Gear"}]})",
       R"({"SafeOpen": {"length": 1}})");
  Call("Safe", "SafeUnlock.OnSafeUnlock");
  EXPECT_FALSE(Shown("SafeLock"));
  EXPECT_TRUE(ClipPlaying("SafeDoor"));
  // The second press must leave the same state as the first; a handler that toggled would bring
  // the blockage back and hide the gear.
  for (int press = 0; press < 2; ++press) {
    Call("Toilet", "ToiletPlunger.OnUnlockBlockage");
    EXPECT_FALSE(Shown("Blockage"));
    EXPECT_TRUE(Shown("Gear"));
  }
}

class ScrewTest : public WorldTest {
 protected:
  void SetUp() override {
    // Must be set before Load, which writes these extra components into the player's record.
    playerExtras = R"({"type": "UnlockScrew", "fan": "Fan", "codeFile": "CodeFile"})";
    Load(R"({"name": "Fan"}, {"name": "CodeFile", "tag": "Untagged"}, {"name": "Hand"},
            {"name": "Screw1", "tag": "Screw"}, {"name": "Screw2", "tag": "Screw"}, {"name": "Screw3", "tag": "Screw"},
            {"name": "Screw4", "tag": "Screw"}, {"name": "Vent", "tag": "Untagged"})");
    player().ScrewDriver = t.Get("Hand").Self();
  }
  // The press only raises the count; the frame after it lets the per-frame step see the new value.
  // Remember comes first because the handler works on the remembered object.
  void Unscrew(const char* remembered) {
    Remember(remembered);
    Call("Player", "UnlockScrew.OnUnlockScrew");
    t.Frames(1);
  }
};

TEST_F(ScrewTest, OnlyScrewsCountAndTheThirdFreesTheFile) {
  Unscrew("Vent");
  EXPECT_TRUE(Shown("Vent"));
  EXPECT_EQ(IntOf("Player", "UnlockScrew.screwCounter"), 0);
  Unscrew("Screw1");
  Unscrew("Screw2");
  EXPECT_FALSE(Shown("Screw1"));
  EXPECT_TRUE(Shown("Fan"));
  EXPECT_NE(t.Get("CodeFile").Tag(), "File");
  Unscrew("Screw3");
  EXPECT_FALSE(Shown("Fan"));
  EXPECT_EQ(t.Get("CodeFile").Tag(), "File");
  EXPECT_FALSE(Shown("Hand"));
}

// The per-frame step runs only at exactly three: past it, nothing is hidden
// again, and what it did stays.
TEST_F(ScrewTest, PastThreeTheStepNoLongerRuns) {
  // Each Unscrew runs its own frame, so the step sees the count at three before the fourth press
  // takes it to four.
  for (const char* s : {"Screw1", "Screw2", "Screw3", "Screw4"}) Unscrew(s);
  EXPECT_EQ(IntOf("Player", "UnlockScrew.screwCounter"), 4);
  // The third screw hid both objects. Showing them again makes a repeated step visible, since it
  // would hide them once more.
  t.Get("Fan").SetActive(true);
  t.Get("Hand").SetActive(true);
  t.Frames(2);
  EXPECT_TRUE(Shown("Fan"));
  EXPECT_TRUE(Shown("Hand"));
  EXPECT_EQ(t.Get("CodeFile").Tag(), "File");
}

}  // namespace
}  // namespace worldtest
