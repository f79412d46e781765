// The look scan, one row at a time: a prop with the row's tag (or name) in
// front of the camera, the row's condition set or not, one frame.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "player/inventory.h"
#include "player_rig.h"
#include "world/drawer_script.h"

namespace playertest {
namespace {

using P = game::PlayerController;

// Both drawer rows place their prop at this x.
constexpr float kClosedDrawerX = -0.4788747f;

// Says how the prop is built. The two drawer values give identical props; they differ only in the
// drawerClosed flag that the test sets after loading.
enum class With { Nothing, Item, ClosedDrawer, OpenDrawer };

// The rows fill these fields by position, so reordering them changes the meaning of the table. The
// last two have defaults, but a row that gives shownBefore must also spell out taken.
struct RowCase {
  const char* label;
  const char* name;
  const char* tag;
  // A pointer to a bool member of the controller, so one test body can set a different condition
  // for each row.
  bool P::*flag;  // set before the look; null: left false
  With with;
  std::set<std::string> shown;  // canvas fields shown after the frame
  // Kept apart from red because the two do not always go together: nails seen with the nail gun
  // are remembered without turning the pointer red, and a missing gear seen without the gear turns
  // it red without being remembered.
  bool remembered;
  bool red;
  // Taken means three things at once: the item is in the inventory, its object is inactive and its
  // collider is off.
  bool taken = false;
  // Compared through shown: a field listed here but not there must have been hidden by the row,
  // and a field in neither must stay hidden throughout.
  std::set<std::string> shownBefore = {};  // shown before the look (to see what a row hides)
};

// Picks the prop's components by kind. The name and tag are passed on separately because some rows
// go by name: the Nail Gun row has the tag Untagged and is still taken.
Value PropFor(const RowCase& c) {
  switch (c.with) {
    case With::Nothing: return Prop(c.name, c.tag);
    case With::Item: return ItemProp(c.name, c.tag);
    case With::ClosedDrawer:
    case With::OpenDrawer: {
      // Wide enough that the ray through x = 0 hits it at its closed x.
      Value drawer = Value::Object{{"name", c.name},
                                   {"tag", c.tag},
                                   {"layer", "Interactable"},
                                   {"position", Value::Array{kClosedDrawerX, 1.6f, 3.f}},
                                   {"components", Value::Array{Value::Object{{"type", "BoxCollider"}, {"size", Value::Array{2, 1, 1}}},
                                                               Value::Object{{"type", "DrawerScript"}}}}};
      return drawer;
    }
  }
  // Reached only with a value outside the enum, as every enumerator returns inside the switch.
  return {};
}

// Most conditions come as a pair of rows, with the flag and without it. In Lock1WithoutKey1, for
// example, mainDoorKeyTxt and hammerTxt are up before the look; afterwards only Txt may be shown,
// which proves that the row hides those two hints as well as showing its own. With hasKey1 set,
// the same lock offers UnlockBtn, is remembered and turns the pointer red.
const RowCase kRows[] = {
    {"Key1", "Key1", "interacrablekey1", nullptr, With::Nothing, {"pickUpBtn"}, true, true},
    {"Lock1WithKey1", "Lock", "Lock1", &P::hasKey1, With::Nothing, {"UnlockBtn"}, true, true},
    {"Lock1WithoutKey1", "Lock", "Lock1", nullptr, With::Nothing, {"Txt"}, false, false, false,
     {"mainDoorKeyTxt", "hammerTxt"}},
    {"Hammer", "Hammer", "Hammer", nullptr, With::Nothing, {"pickUpHammerBtn"}, true, true},
    {"PlankWithHammer", "Plank", "Plank", &P::hashammer1, With::Nothing, {"UnlockPlankBtn"}, true, true},
    {"PlankWithoutHammer", "Plank", "Plank", nullptr, With::Nothing, {"hammer1Text"}, false, false},
    {"Battery", "Battery", "Battery", nullptr, With::Nothing, {"pickUpBatteryBtn"}, true, true},
    {"Key2", "Key", "Key", nullptr, With::Nothing, {"pickUpKey2Btn"}, true, true},
    {"Lock2WithKey2", "Lock", "Lock2", &P::hasKey2, With::Nothing, {"UnlockKey2Btn"}, true, true},
    {"Lock2WithoutKey2", "Lock", "Lock2", nullptr, With::Nothing, {"mainDoorKeyTxt"}, false, false},
    {"Key2Item", "key2 MD", "key2", nullptr, With::Item, {}, true, true, true},
    {"PlungerItem", "Plunger", "Plunger", nullptr, With::Item, {}, true, true, true},
    {"SafeLockWithKey", "Safe", "SafeLock", &P::hassafeKey, With::Nothing, {"UnlockSafekeyBtn"}, true, true},
    {"SafeLockWithoutKey", "Safe", "SafeLock", nullptr, With::Nothing, {"safeKeyTxt"}, false, false},
    {"ToiletLid", "ToiletSeat", "ToiletLid", nullptr, With::Nothing, {"toiletLidBtn"}, false, false},
    {"GoldenLockWithKey", "Gold", "goldenlock", &P::hasGoldlockKey, With::Nothing, {"UnlockGoldlockBtn"}, true, true},
    {"GoldenLockWithoutKey", "Gold", "goldenlock", nullptr, With::Nothing, {"GoldenlockkeyText"}, false, false},
    {"GoldenLockKey", "GoldKey", "goldenkeylock", nullptr, With::Nothing, {"pickUpGoldenLockkeyBtn"}, true, true},
    {"KeyholeWithKey", "Keyhole", "keyhole", &P::haskeyholekey, With::Nothing, {"UnlockkeyholeBtn"}, true, true},
    {"KeyholeWithoutKey", "Keyhole", "keyhole", nullptr, With::Nothing, {"keyholeText"}, false, false},
    {"KeyholeKey", "KeyholeKey", "keyholekey", nullptr, With::Nothing, {"pickUpkeyholekeyBtn"}, true, true},
    {"Plank1WithHammer", "Plank1", "plank1", &P::hashammer1, With::Nothing, {"Unlockhamer1Btn"}, true, true},
    {"Plank1WithoutHammer", "Plank1", "plank1", nullptr, With::Nothing, {"hammer1Text"}, false, false},
    {"ScrewWithScrewDriver", "Screw", "Screw", &P::ScrewDriverBool, With::Nothing, {"UnlockScrew"}, true, true},
    {"ScrewWithoutScrewDriver", "Screw", "Screw", nullptr, With::Nothing, {"ScrewTxt"}, false, false},
    {"Hammer2Item", "Hammer", "hammer2", nullptr, With::Item, {}, true, true, true},
    {"NailGunByName", "Nail Gun", "Untagged", nullptr, With::Item, {}, true, true, true},
    {"NailsWithNailGun", "Nails", "Nails", &P::hasNailGun, With::Nothing, {"pickUpNailBtn"}, true, false},
    {"NailsWithoutNailGun", "Nails", "Nails", nullptr, With::Nothing, {"nailsTxt"}, false, false},
    {"CodeFileItem", "book", "File", nullptr, With::Item, {}, true, true, true},
    {"SafeKeyItem", "SafeKey", "SafeKey", nullptr, With::Item, {}, true, true, true},
    {"PannelWithFile", "Pannel", "Pannel", &P::hasFile, With::Nothing, {"UnlockFileBtn"}, true, true},
    {"PannelWithoutFile", "Pannel", "Pannel", nullptr, With::Nothing, {"FileTxt"}, false, false},
    {"Door", "Door", "Door", nullptr, With::Nothing, {"openBtn"}, true, true},
    {"Door5", "Door", "Door5", nullptr, With::Nothing, {"openBtn4"}, true, true},
    {"Door6", "Door", "Door6", nullptr, With::Nothing, {"openBtn5"}, true, true},
    {"Door2", "Door", "Door2", nullptr, With::Nothing, {"openBtn1"}, true, true},
    {"Door3", "Door", "Door3", nullptr, With::Nothing, {"openBtn2"}, true, true},
    {"Door4", "Door", "Door4", nullptr, With::Nothing, {"openBtn3"}, true, true},
    {"Door7", "Door", "Door7", nullptr, With::Nothing, {"openBtn6"}, true, true},
    {"Door9", "Door", "Door9", nullptr, With::Nothing, {"openBtn7"}, true, true},
    {"HouseDoor", "Door", "HouseDoor", nullptr, With::Nothing, {"H_DoorBtn"}, true, true},
    {"LockedDoor8", "Door", "Door8", nullptr, With::Nothing, {"isLockedTxt"}, false, false},
    {"ClosedDrawer", "Drawer", "Drawer", nullptr, With::ClosedDrawer, {"openDrawerBtn"}, true, true, false,
     {"closeDrawerBtn"}},
    {"OpenDrawer", "Drawer", "Drawer", nullptr, With::OpenDrawer, {"closeDrawerBtn"}, true, true, false,
     {"openDrawerBtn"}},
    {"GateKey", "GateKey", "GateKey", nullptr, With::Nothing, {"pickupMainGatekeyBtn"}, true, true},
    {"WireCutterItem", "WireCutter", "WireCutter", nullptr, With::Item, {}, true, true, true},
    {"ScrewDriverItem", "ScrewDriver", "ScrewDriver", nullptr, With::Item, {}, true, true, true},
    {"GearItem", "GearKey", "Gear", nullptr, With::Item, {}, true, true, true},
    {"Enemy", "Crone2", "Enemy", nullptr, With::Nothing, {}, true, true},
    {"FuseBoxWithCutter", "Fuse", "FuseBox", &P::hasWireCutter, With::Nothing, {"UnlockWireBtn"}, true, true},
    {"FuseBoxWithoutCutter", "Fuse", "FuseBox", nullptr, With::Nothing, {"WireCutterText"}, false, false},
    {"MissingGearWithGear", "GearBox", "MissingGear", &P::hasGearbool, With::Nothing, {"unlockGearBtn"}, true, true},
    {"MissingGearWithoutGear", "GearBox", "MissingGear", nullptr, With::Nothing, {"missingGearTxt"}, false, true},
    {"FlashLightItem", "FlashLight", "FlashLight", nullptr, With::Item, {"flashTxt"}, true, true, true},
    {"Bag", "Bag", "Bag", nullptr, With::Nothing, {"BagPickUpBtn"}, true, true},
    {"BlockageWithPlunger", "Blockage", "Blockage", &P::hasplunger, With::Nothing, {"UnlockBlockageBtn"}, true, true},
    {"BlockageWithoutPlunger", "Blockage", "Blockage", nullptr, With::Nothing, {"blockageTxt"}, false, false},
    // A take row without an item component only remembers.
    {"GearWithoutItem", "GearKey", "Gear", nullptr, With::Nothing, {}, true, false},
    {"FlashLightWithoutItem", "FlashLight", "FlashLight", nullptr, With::Nothing, {}, true, false},
    // An object no row knows changes nothing.
    {"Untagged", "Crate", "Untagged", nullptr, With::Nothing, {}, false, false},
};

class ScanRowTest : public PlayerTest, public ::testing::WithParamInterface<RowCase> {};

// The order is fixed: load, set the flag and the drawer's state, show the earlier fields, then run
// the one frame. Each row gets its own room, so nothing is left over from another row.
TEST_P(ScanRowTest, OffersWhatItsRowSays) {
  const RowCase& c = GetParam();
  RigOptions o;
  o.props.push_back(PropFor(c));
  Load(o);
  // A null flag leaves the controller as loaded, which is how the rows without the key or tool are
  // set up.
  if (c.flag) player().*c.flag = true;
  // The drawer's state is the code's own: set as its buttons would leave it.
  if (c.with == With::ClosedDrawer || c.with == With::OpenDrawer)
    t.Get<game::DrawerScript>(c.name).drawerClosed = c.with == With::ClosedDrawer;
  // This has to follow Load, since the canvas objects do not exist before it, and precede the
  // frame that is expected to hide them.
  for (const auto& f : c.shownBefore) Ui(f).SetActive(true);

  // A single frame is enough even for taken items, because the look takes them in the frame that
  // first sees them.
  t.Frames(1);

  platform::Entity& prop = t.Get(c.name);
  // The whole set is compared, so a row that shows one field too many fails just like one that
  // shows too few.
  EXPECT_EQ(ShownCanvasFields(), c.shown);
  // The pointers are compared as a bool so that rows which must not remember their prop are
  // checked too, not only those which must.
  EXPECT_EQ(player().rayCastObj == &prop, c.remembered);
  EXPECT_EQ(PointerRed(), c.red);
  // Each room holds one prop at most to take, so the inventory has either one item or none.
  EXPECT_EQ(t.Get<game::Inventory>("Inventory").mItems.size(), c.taken ? 1u : 0u);
  EXPECT_EQ(prop.ActiveSelf(), !c.taken);
  // The collider is checked apart from the object's active state: if the level shows a taken item
  // again, the disabled collider is what keeps the look from hitting it.
  EXPECT_EQ(prop.GetComponent<platform::Collider>()->Enabled(), !c.taken);
}

// The label becomes the test's name, so it must be unique and free of spaces; object names such as
// "key2 MD" would not do.
INSTANTIATE_TEST_SUITE_P(Rows, ScanRowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.label); });

}  // namespace
}  // namespace playertest
