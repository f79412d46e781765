// Taking items into the hand and out of it: the button pick-ups, the
// inventory slots' toggles and the drops.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/prefs.h"
#include "platform/services/ui.h"
#include "player_rig.h"

namespace playertest {
namespace {

// The player's handlers are called by name, as buttons would call them, and the tests read back
// what they change: the remembered object, the models and buttons on screen, one flag per item and
// the shared keyInHand. Button pick-ups, slot toggles and drops each have a table of cases that
// run through one test body, and single tests cover how the handlers affect each other. A handler
// works on the object in rayCastObj or, for a drop, on the object passed to it, so the fixture has
// to set these up before the call.
const platform::vec3 kOutOfView{0, -50, 0};

class HandTest : public PlayerTest {
 protected:
  // A room with one object out of the ray's way, remembered as if looked at.
  void LoadRemembering(const std::string& name) {
    RigOptions o;
    o.props = {Prop(name, "Untagged", {}, kOutOfView), Prop("Dropped", "Untagged", {}, kOutOfView)};
    Load(o);
    // Starts switched off, so that finding it active later proves that the drop put it back.
    t.Get("Dropped").SetActive(false);
    t.Frames(1);
    // Set after the frame has run, so that nothing in that frame can replace the remembered
    // object.
    player().rayCastObj = t.Get(name).Self();
  }
  // Reads a player field by its name, which lets the case tables give flags as text.
  bool Flag(const std::string& field) { return FieldValue(field) == Value(true); }
};

// ---- button pick-ups -------------------------------------------------------------

struct PickUpCase {
  const char* handler;
  bool logsInteraction;
  const char* model;
  const char* flag;
  // False for the keyhole key alone: it goes into the hand without claiming the one-item rule.
  bool setsKeyInHand;
  const char* dropButton;  // "" when none is shown
};

class PickUpTest : public HandTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpTest, HidesTheLookedAtItemAndPutsItsModelInHand) {
  const PickUpCase& c = GetParam();
  LoadRemembering("Thing");
  Call(c.handler);
  // The item leaves the level by being switched off, not destroyed, so a drop can switch the same
  // object on again.
  EXPECT_FALSE(t.Get("Thing").ActiveSelf());
  EXPECT_TRUE(Shown(c.model));
  EXPECT_TRUE(Flag(c.flag));
  EXPECT_EQ(player().keyInHand, c.setsKeyInHand);
  if (*c.dropButton) {
    EXPECT_TRUE(Shown(c.dropButton));
  }
  // The count must match exactly, so the gate key's row also proves that its handler does not log
  // this line.
  EXPECT_EQ(LogCount("Interacted with the objet"), c.logsInteraction ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, PickUpTest,
    ::testing::Values(PickUpCase{"OnPickUp", true, "key", "hasKey1", true, "goldkeydropbtn"},
                      PickUpCase{"OnPickUpHammer", true, "hammer1", "hasHammer", true, "hammerdropbtn"},
                      PickUpCase{"OnPickUpGoldenLockKey", true, "GoldenLockkey", "hasGoldlockKey", true, "GoldlockdropBtn"},
                      PickUpCase{"OnPickUpKeyholekey", true, "keyholekey", "haskeyholekey", false, ""},
                      PickUpCase{"OnPickUpGateKey", false, "mainGatekey", "hasGateKey", true, "MainGatedropBtn"}),
    [](const ::testing::TestParamInfo<PickUpCase>& i) { return std::string(i.param.handler); });

TEST_F(HandTest, TheHammerPickUpLogsTheStoredHammerKey) {
  // Stored before the level loads, so the value is there whether it is read at load or at the
  // press.
  t.world.prefs().SetInt("Hammer", 3);
  LoadRemembering("Hammer");
  Call("OnPickUpHammer");
  EXPECT_TRUE(t.Logged("Hammer playerpref = 3"));
}

TEST_F(HandTest, APickUpBeforeAnythingWasLookedAtStillFillsTheHand) {
  LoadRemembering("Thing");
  // With nothing remembered there is no object to hide, but the model and the flag must still be
  // set and no null reference logged.
  player().rayCastObj = nullptr;
  Call("OnPickUp");
  EXPECT_TRUE(Shown("key"));
  EXPECT_TRUE(player().hasKey1);
  EXPECT_FALSE(t.Logged("null reference"));
}

// A pick-up button stays up after its item was taken until the ray finds
// nothing; pressing it again, after the item was used or dropped back in the
// hand's way, must not take the item a second time.
struct GoneCase {
  const char* handler;
  const char* flag;
  const char* model;  // "" when none is shown
  // Rows that leave this out use "Thing"; the battery's row names its own object.
  const char* item = "Thing";
};

class TakenItemTest : public HandTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TakenItemTest, APressAfterTheItemWasTakenTakesNothing) {
  const GoneCase& c = GetParam();
  LoadRemembering(c.item);
  Call(c.handler);
  // Makes sure the first press really took the item; otherwise the checks after the second press
  // would pass without proving anything.
  ASSERT_FALSE(t.Get(c.item).ActiveSelf());
  ASSERT_TRUE(Flag(c.flag));
  // Used up (a lock takes the key, the light drains the battery).
  SetField(c.flag, Value(false));
  SetField("keyInHand", Value(false));
  if (*c.model) Ui(c.model).SetActive(false);
  // The bar is emptied so that a second battery taken by mistake would show up as a refill.
  t.Get<platform::Slider>("Canvas/BatteryBar").SetValue(0);
  // rayCastObj still points at the item, which is now inactive. The handler has to notice that and
  // change nothing.
  Call(c.handler);
  EXPECT_FALSE(Flag(c.flag));
  EXPECT_FALSE(player().keyInHand);
  if (*c.model) {
    EXPECT_FALSE(Shown(c.model));
  }
  EXPECT_FLOAT_EQ(t.Get<platform::Slider>("Canvas/BatteryBar").Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Handlers, TakenItemTest,
                         ::testing::Values(GoneCase{"OnPickUp", "hasKey1", "key"},
                                           GoneCase{"OnPickUpHammer", "hasHammer", "hammer1"},
                                           GoneCase{"OnPickUpGoldenLockKey", "hasGoldlockKey", "GoldenLockkey"},
                                           GoneCase{"OnPickUpKeyholekey", "haskeyholekey", "keyholekey"},
                                           GoneCase{"OnPickUpGateKey", "hasGateKey", "mainGatekey"},
                                           GoneCase{"OnPickUpBattery", "hasBattery", "", "Battery"},
                                           GoneCase{"OnNailPickUp", "hasNail", ""}),
                         [](const ::testing::TestParamInfo<GoneCase>& i) { return std::string(i.param.handler); });

TEST_F(HandTest, ADroppedItemCanBeTakenAgain) {
  LoadRemembering("Thing");
  Call("OnPickUp");
  // The drop is given the very object that was picked up, so it is active again while still
  // remembered. That is what separates this second press from a press on an item already taken.
  Call("OnGoldKeyDrop", &t.Get("Thing"));
  ASSERT_TRUE(t.Get("Thing").ActiveSelf());
  Call("OnPickUp");
  EXPECT_FALSE(t.Get("Thing").ActiveSelf());
  EXPECT_TRUE(player().hasKey1);
  EXPECT_TRUE(Shown("key"));
}

// ---- slot toggles --------------------------------------------------------------------

struct ToggleCase {
  const char* handler;
  // The handler puts the remembered object away when it bears this name; an object of another name
  // stays in the level.
  const char* itemName;
  const char* flag;
  std::vector<std::string> inHand;  // shown on odd taps, hidden on even taps
};

class ToggleTest : public HandTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, OddTapsTakeTheItemInHandEvenTapsPutItAway) {
  const ToggleCase& c = GetParam();
  LoadRemembering(c.itemName);
  // Three taps give in hand, away, in hand. The third shows that the toggle starts over and does
  // not stick after one round.
  for (int tap = 1; tap <= 3; ++tap) {
    Call(c.handler);
    const bool inHand = tap % 2 == 1;
    for (const auto& f : c.inHand) EXPECT_EQ(Shown(f), inHand) << f << " after tap " << tap;
    EXPECT_EQ(Flag(c.flag), inHand) << "after tap " << tap;
  }
  EXPECT_FALSE(t.Get(c.itemName).ActiveSelf());  // the item looked at is put away
  EXPECT_FALSE(player().keyInHand);             // toggles stay out of the one-item rule
}

TEST_P(ToggleTest, LeavesAnObjectOfAnotherNameInTheLevel) {
  // No slot in the table has an item called "Crate", so one name serves for every handler.
  LoadRemembering("Crate");
  Call(GetParam().handler);
  EXPECT_TRUE(t.Get("Crate").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Slots, ToggleTest,
    ::testing::Values(ToggleCase{"OnPickUpKey2MD", "key2 MD", "hasKey2", {"silverKey"}},
                      ToggleCase{"OnPickUpSafeKey", "SafeKey", "hassafeKey", {"SafeKey"}},
                      ToggleCase{"OnPickUpCodeFile", "book", "hasFile", {"File"}},
                      ToggleCase{"OnPickUpHammer2", "Hammer", "hashammer1", {"hammer2"}},
                      ToggleCase{"OnPickUpPlunger", "Plunger", "hasplunger", {"plunger"}},
                      ToggleCase{"OnPickScrewDriver", "ScrewDriver", "ScrewDriverBool", {"ScrewDriver"}},
                      ToggleCase{"OnPickUpGear", "GearKey", "hasGearbool", {"Gear"}},
                      ToggleCase{"OnPickUpWireCutter", "WireCutter", "hasWireCutter", {"wireCutter"}},
                      ToggleCase{"OnPickUpFlash", "FlashLight", "hasFlash", {"flashOnBtn", "flashLight"}},
                      ToggleCase{"OnNailGunPickUp", "Nail Gun", "hasNailGun", {"NailGun", "nailFireBtn", "remainingNails"}}),
    [](const ::testing::TestParamInfo<ToggleCase>& i) { return std::string(i.param.handler); });

TEST_F(HandTest, TheGearSaysSoWhenTakenInHand) {
  LoadRemembering("GearKey");
  Call("OnPickUpGear");
  Call("OnPickUpGear");
  // Two taps but one line: the tap that puts the gear away logs nothing.
  EXPECT_EQ(LogCount("in pickup gear"), 1);
}

TEST_F(HandTest, EveryFlashlightTapShowsTheBatteryBar) {
  LoadRemembering("FlashLight");
  Call("OnPickUpFlash");
  Call("OnPickUpFlash");
  // The second tap has put the flashlight away, yet the bar is still shown, and both taps were
  // logged.
  EXPECT_TRUE(Shown("batterylifeslider"));
  EXPECT_EQ(LogCount("Interacted with the flash"), 2);
}

TEST_F(HandTest, SeveralItemsAreInHandTogetherWithOneButtonPickUp) {
  LoadRemembering("Thing");
  Call("OnPickUp");
  Call("OnPickUpKey2MD");
  Call("OnPickUpPlunger");
  EXPECT_TRUE(Shown("key") && Shown("silverKey") && Shown("plunger"));
  // keyInHand comes from OnPickUp here; the two slot handlers neither need it clear nor change it.
  EXPECT_TRUE(player().hasKey1 && player().hasKey2 && player().hasplunger && player().keyInHand);
}

// ---- drops ------------------------------------------------------------------------------

const std::vector<std::string> kDropButtons = {"hammerdropbtn",   "goldkeydropbtn", "Silverdropbtn",   "Silver1dropbtn",
                                               "codedropbtn",     "GoldlockdropBtn", "hamer1dropBtn",  "keyholedropBtn",
                                               "MainGatedropBtn", "WireCutterdropBtn"};

struct DropCase {
  const char* handler;
  const char* model;
  const char* flag;
  const char* hiddenButton;  // "" when the drop leaves every drop button as it was
};

class DropTest : public HandTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, PutsTheItemBackBesideThePlayerAndEmptiesTheHand) {
  const DropCase& c = GetParam();
  LoadRemembering("Thing");
  // The player stands off the origin so that the drop point must follow them: (2, 0, -1) plus one
  // unit on each axis gives (3, 1, 0), as checked below.
  t.Get("Player").transform().SetPosition({2, 0, -1});
  // The hand is filled directly and not through a pick-up handler, so a failure here points to the
  // drop alone.
  Ui(c.model).SetActive(true);
  SetField(c.flag, true);
  player().keyInHand = true;
  // Every drop button is shown first, so the check at the end can tell exactly which one the
  // handler hid.
  for (const auto& b : kDropButtons) Ui(b).SetActive(true);

  Call(c.handler, &t.Get("Dropped"));

  EXPECT_FALSE(Shown(c.model));
  EXPECT_TRUE(t.Get("Dropped").ActiveSelf());
  const platform::vec3 at = t.Get("Dropped").transform().Position();
  EXPECT_NEAR(at.x, 3, 1e-5);
  EXPECT_NEAR(at.y, 1, 1e-5);
  EXPECT_NEAR(at.z, 0, 1e-5);
  EXPECT_FALSE(Flag(c.flag));
  EXPECT_FALSE(player().keyInHand);
  // With an empty hiddenButton no name is equal to it, so all the buttons must still be shown. The
  // names are std::string, so != compares text and not pointers.
  for (const auto& b : kDropButtons) EXPECT_EQ(Shown(b), b != c.hiddenButton) << b;
}

INSTANTIATE_TEST_SUITE_P(Handlers, DropTest,
                         ::testing::Values(DropCase{"OnGoldKeyDrop", "key", "hasKey1", ""},
                                           DropCase{"OnKey1Drop", "silverKey", "hasKey2", ""},
                                           DropCase{"OnKey3Drop", "silverKey1", "hassafeKey", ""},
                                           DropCase{"OnHammerDrop", "hammer1", "hasHammer", ""},
                                           DropCase{"OnCodeDrop", "File", "hasFile", ""},
                                           DropCase{"OnHammer2Drop", "hammer2", "hashammer1", ""},
                                           DropCase{"onGoldenLockKeyDrop", "GoldenLockkey", "hasGoldlockKey", ""},
                                           DropCase{"OnKeyholeKeyDrop", "keyholekey", "haskeyholekey", ""},
                                           DropCase{"OnGateKeyDrop", "mainGatekey", "hasGateKey", "MainGatedropBtn"},
                                           DropCase{"OnWireCutterDrop", "wireCutter", "hasWireCutter", "WireCutterdropBtn"}),
                         [](const ::testing::TestParamInfo<DropCase>& i) { return std::string(i.param.handler); });

TEST_F(HandTest, ADroppedInventoryItemNeedsTwoTapsOfItsSlotToComeBack) {
  LoadRemembering("Hammer");
  Call("OnPickUpHammer2");
  // The drop hides the model and clears the flag but does not reset the slot's count of taps. The
  // next tap is therefore the second, an even one, and only the third brings the hammer back.
  Call("OnHammer2Drop", &t.Get("Dropped"));
  ASSERT_FALSE(Shown("hammer2"));
  Call("OnPickUpHammer2");  // even: put away, though it was already gone
  EXPECT_FALSE(Shown("hammer2"));
  EXPECT_FALSE(player().hashammer1);
  Call("OnPickUpHammer2");
  EXPECT_TRUE(Shown("hammer2"));
  EXPECT_TRUE(player().hashammer1);
}

TEST_F(HandTest, TheKeyholeKeyLeavesTheHandFlagAloneButItsDropClearsIt) {
  LoadRemembering("KeyholeKey");
  Call("OnPickUpKeyholekey");
  EXPECT_FALSE(player().keyInHand);
  // The keyhole key never sets this flag, so it is set by hand. The drop clears it without asking
  // which item had claimed it.
  player().keyInHand = true;  // say the gate key is in hand too
  Call("OnKeyholeKeyDrop", &t.Get("Dropped"));
  EXPECT_FALSE(player().keyInHand);
}

}  // namespace
}  // namespace playertest
