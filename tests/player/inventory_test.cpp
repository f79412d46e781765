// The inventory's refusal rules and event, and the bar that follows it.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/services/ui.h"
#include "player/hud.h"
#include "player/inventory.h"
#include "player/item.h"
#include "player_rig.h"

namespace playertest {
namespace {

// Every item shares this point 50 units below the floor, far from the player's camera, so items
// reach the inventory just through the direct AddItem calls in these tests.
const platform::vec3 kOutOfView{0, -50, 0};

class InventoryTest : public PlayerTest {
 protected:
  // Takes the options by value, so the generated items are appended after the caller's own props
  // without changing the caller's copy. One frame runs after the load, before a test touches the
  // inventory.
  void LoadWithItems(int count, RigOptions o = {}) {
    for (int i = 0; i < count; ++i) o.props.push_back(ItemProp(Name(i), "Untagged", kOutOfView));
    Load(o);
    t.Frames(1);
  }
  // Gives Thing0, Thing1 and so on, names that no slot handler knows. Tests that tap a slot build
  // their own item with a known name instead.
  static std::string Name(int i) { return "Thing" + std::to_string(i); }
  game::Inventory& inventory() { return t.Get<game::Inventory>("Inventory"); }
  game::Item& item(int i) { return t.Get<game::Item>(Name(i)); }
  // Slot numbers start at 0, as in the rig's bar. The image component's enabled state tells
  // whether the slot is taken.
  platform::Image& Icon(int slot) {
    return t.Get<platform::Image>("Canvas/HUD/Inventory/Slot" + std::to_string(slot) + "/Button/Icon");
  }
  platform::Button& SlotButton(int slot) {
    return t.Get<platform::Button>("Canvas/HUD/Inventory/Slot" + std::to_string(slot) + "/Button");
  }
};

// The inventory holds ten items: indexes 0 to 9 fill it and index 10 is the eleventh offer. A
// refusal must leave the object active and its collider on, so that the item can still be found in
// the level.
TEST_F(InventoryTest, TheEleventhItemIsRefusedAndStaysInTheLevel) {
  LoadWithItems(11);
  for (int i = 0; i < 10; ++i) inventory().AddItem(item(i));
  inventory().AddItem(item(10));
  EXPECT_EQ(inventory().mItems.size(), 10u);
  EXPECT_TRUE(t.Get(Name(10)).ActiveSelf());
  EXPECT_TRUE(t.Get<platform::Collider>(Name(10)).Enabled());
  EXPECT_EQ(LogCount("in HUD"), 10);  // no event for the refused one
  // The offer itself is logged even when it is refused, so this line shows that AddItem ran and
  // proves nothing about acceptance.
  EXPECT_TRUE(t.Logged("added item is = Thing10"));
}

TEST_F(InventoryTest, TheSameItemOfferedTwiceIsAddedOnce) {
  LoadWithItems(1);
  inventory().AddItem(item(0));
  inventory().AddItem(item(0));
  EXPECT_EQ(inventory().mItems.size(), 1u);
  EXPECT_EQ(LogCount("in HUD"), 1);
  // Both offers are logged, while the event line above appears once, for the accepted one.
  EXPECT_EQ(LogCount("added item is = Thing0"), 2);
}

TEST_F(InventoryTest, AnAcceptedItemIsHiddenAndItsColliderSwitchedOff) {
  LoadWithItems(1);
  inventory().AddItem(item(0));
  EXPECT_FALSE(t.Get(Name(0)).ActiveSelf());
  EXPECT_FALSE(t.Get<platform::Collider>(Name(0)).Enabled());
  // Compares addresses: the inventory refers to the scene's own component, which stays alive while
  // its object is inactive.
  EXPECT_TRUE(inventory().mItems[0] == &item(0));
}

// Only the HUD component is left out here; the HUD object and its slots are still built. Holding
// and hiding an item must not depend on anyone hearing the event.
TEST_F(InventoryTest, WithoutSubscribersTheItemIsStillHeld) {
  RigOptions o;
  o.hud = false;
  LoadWithItems(1, o);
  EXPECT_FALSE(inventory().ItemAdded.HasSubscribers());
  inventory().AddItem(item(0));
  EXPECT_EQ(inventory().mItems.size(), 1u);
  EXPECT_FALSE(t.Get(Name(0)).ActiveSelf());
}

TEST_F(InventoryTest, AnUnsubscribedBarHearsNothing) {
  LoadWithItems(1);
  inventory().ItemAdded.Unsubscribe(t.Get<game::HUD>("Canvas/HUD"));
  inventory().AddItem(item(0));
  EXPECT_FALSE(t.Logged("in HUD"));
  // The rig starts this icon disabled because no preset is asked for, so finding it still disabled
  // means that the bar did not fill the slot.
  EXPECT_FALSE(Icon(0).Enabled());
}

// No frame runs between Destroy and AddItem, so the event has to skip the subscriber straight
// away. The inventory component survives because it sits on a root object, not under the HUD.
TEST_F(InventoryTest, ADestroyedBarIsNoLongerCalled) {
  LoadWithItems(1);
  t.world.Destroy(t.Get("Canvas/HUD"));
  inventory().AddItem(item(0));
  EXPECT_EQ(inventory().mItems.size(), 1u);
  EXPECT_FALSE(t.Logged("in HUD"));
}

// With the icon of slot 1 already enabled, the first item takes slot 0 and the second moves on to
// slot 2. Slot 1 keeps what the level gave it, and slot 3 stays free.
TEST_F(InventoryTest, SlotsFillInOrderSkippingIconsTheLevelShows) {
  RigOptions o;
  o.presetIcons = {1};
  LoadWithItems(2, o);
  inventory().AddItem(item(0));
  inventory().AddItem(item(1));
  EXPECT_TRUE(Icon(0).Enabled());
  EXPECT_EQ(Icon(0).sprite, item(0).Image());
  EXPECT_EQ(Icon(1).sprite, "");
  EXPECT_TRUE(Icon(2).Enabled());
  EXPECT_EQ(Icon(2).sprite, item(1).Image());
  EXPECT_FALSE(Icon(3).Enabled());
}

// The limit of the inventory and the number of slots are independent. With two slots the third
// item is still accepted and its event still reaches the bar, hence three log lines, but no icon
// is left for it.
TEST_F(InventoryTest, ItemsBeyondTheSlotsAreHeldButShownNowhere) {
  RigOptions o;
  o.slots = 2;
  LoadWithItems(3, o);
  for (int i = 0; i < 3; ++i) inventory().AddItem(item(i));
  EXPECT_EQ(inventory().mItems.size(), 3u);
  EXPECT_EQ(Icon(0).sprite, item(0).Image());
  EXPECT_EQ(Icon(1).sprite, item(1).Image());
  EXPECT_EQ(LogCount("in HUD"), 3);
}

TEST_F(InventoryTest, AnItemOfUnknownNameFillsASlotThatDoesNothing) {
  LoadWithItems(1);
  inventory().AddItem(item(0));
  EXPECT_TRUE(Icon(0).Enabled());
  EXPECT_EQ(SlotButton(0).onClick.ListenerCount(), 0u);
}

// Each known item's slot calls its handler of the player once per tap.
struct SlotCase {
  // The object's name in the scene, which decides the handler that the slot gets.
  const char* itemName;
  // Text that must be in the log once the item has been added, before any tap.
  const char* log;
  const char* flag;  // what the handler's first tap sets
};

class SlotHandlerTest : public InventoryTest, public ::testing::WithParamInterface<SlotCase> {};

// Two taps must flip the flag on and off again. This also catches a handler attached twice, since
// one tap would then toggle twice and leave the flag false.
TEST_P(SlotHandlerTest, TappingTheSlotTogglesTheItemInHand) {
  const SlotCase& c = GetParam();
  RigOptions o;
  o.props = {ItemProp(c.itemName, "Untagged", kOutOfView)};
  Load(o);
  t.Frames(1);
  inventory().AddItem(t.Get<game::Item>(c.itemName));
  EXPECT_TRUE(t.Logged(c.log));
  Call("OnInventoryBtn");  // the bar must be open to tap its slots
  ASSERT_TRUE(t.Press("Canvas/HUD/Inventory/Slot0/Button"));
  EXPECT_EQ(FieldValue(c.flag), Value(true));
  ASSERT_TRUE(t.Press("Canvas/HUD/Inventory/Slot0/Button"));
  EXPECT_EQ(FieldValue(c.flag), Value(false));
}

INSTANTIATE_TEST_SUITE_P(Items, SlotHandlerTest,
                         ::testing::Values(SlotCase{"FlashLight", "here", "hasFlash"},
                                           SlotCase{"Hammer", "here", "hashammer1"},
                                           SlotCase{"ScrewDriver", "here in ScrewDriver", "ScrewDriverBool"},
                                           SlotCase{"key2 MD", "here", "hasKey2"},
                                           SlotCase{"book", "here", "hasFile"},
                                           SlotCase{"SafeKey", "here", "hassafeKey"},
                                           SlotCase{"Plunger", "here", "hasplunger"},
                                           SlotCase{"GearKey", "here", "hasGearbool"},
                                           SlotCase{"WireCutter", "here", "hasWireCutter"},
                                           SlotCase{"Nail Gun", "here", "hasNailGun"}),
                         [](const ::testing::TestParamInfo<SlotCase>& i) {
                           // Test names may not contain spaces, so just letters and digits are
                           // kept: "key2 MD" becomes key2MD. The results must stay unique within
                           // the suite.
                           std::string n;
                           for (char ch : std::string(i.param.itemName))
                             if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                           return n;
                         });

}  // namespace
}  // namespace playertest
