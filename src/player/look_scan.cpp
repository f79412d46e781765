// The look scan as data. Each row tests the hit object's tag (or name), then
// runs its steps when its condition holds and its other steps when it does
// not; every row runs on every hit, so one object can match several rows.
// Nothing here hides what an earlier frame showed, except the hides written
// in the rows: buttons and hints stay up until the ray hits nothing.
#include "player/look_scan.h"

#include <string_view>
#include <vector>

#include "player/inventory_item.h"
#include "player/player_controller.h"
#include "world/drawer_script.h"

namespace game {

namespace {

using P = PlayerController;
using UiField = P::Object P::*;

enum class Op {
  Remember,       // rayCastObj := the hit object
  Red,            // the pointer turns red
  Show,           // shows `ui`
  Hide,           // hides `ui`
  Offer,          // shows `ui` unless a button pick-up occupies the hand
  Take,           // remember; an inventory item is also taken (red, into the inventory)
  TakeFlashLight, // as Take, and the flashlight hint and the bag's attention animation
  Drawer,         // the drawer steps
};

struct Step {
  Op op;
  UiField ui = nullptr;
};

// Which hits a row looks at.
struct Match {
  enum Kind { Tag, Name, AnyHit } kind;
  std::string_view text;
};

// Which of a row's step lists runs: a player flag, the hit's tag, or always.
struct Condition {
  bool P::*flag = nullptr;
  std::string_view tag;
};

struct Row {
  Match match;
  Condition condition;
  std::vector<Step> then;
  std::vector<Step> otherwise;
};

constexpr Step Remember{Op::Remember};
constexpr Step Red{Op::Red};
constexpr Step Take{Op::Take};
constexpr Step TakeFlashLight{Op::TakeFlashLight};
constexpr Step DrawerSteps{Op::Drawer};
constexpr Step Show(UiField f) { return {Op::Show, f}; }
constexpr Step Hide(UiField f) { return {Op::Hide, f}; }
constexpr Step Offer(UiField f) { return {Op::Offer, f}; }

constexpr Match Tag(std::string_view t) { return {Match::Tag, t}; }
constexpr Match Name(std::string_view n) { return {Match::Name, n}; }
constexpr Match AnyHit{Match::AnyHit, {}};
constexpr Condition Always{};
constexpr Condition If(bool P::*flag) { return {flag, {}}; }
constexpr Condition IfTag(std::string_view tag) { return {nullptr, tag}; }

const std::vector<Row>& ScanTable() {
  static const std::vector<Row> rows = {
      {Tag("interacrablekey1"), Always, {Remember, Red, Offer(&P::pickUpBtn)}, {}},
      {Tag("Lock1"), If(&P::hasKey1), {Remember, Red, Show(&P::UnlockBtn)},
       {Show(&P::Txt), Hide(&P::mainDoorKeyTxt), Hide(&P::hammerTxt)}},
      {Tag("Hammer"), Always, {Remember, Red, Offer(&P::pickUpHammerBtn)}, {}},
      {Tag("Plank"), If(&P::hashammer1), {Remember, Red, Show(&P::UnlockPlankBtn)}, {Show(&P::hammer1Text)}},
      {Tag("Battery"), Always, {Remember, Red, Show(&P::pickUpBatteryBtn)}, {}},
      {Tag("Key"), Always, {Remember, Red, Offer(&P::pickUpKey2Btn)}, {}},
      {Tag("Lock2"), If(&P::hasKey2), {Remember, Red, Show(&P::UnlockKey2Btn)}, {Show(&P::mainDoorKeyTxt)}},
      {Tag("key2"), Always, {Take}, {}},
      {Tag("Plunger"), Always, {Take}, {}},
      {Tag("SafeLock"), If(&P::hassafeKey), {Remember, Red, Show(&P::UnlockSafekeyBtn)}, {Show(&P::safeKeyTxt)}},
      {Tag("ToiletLid"), Always, {Show(&P::toiletLidBtn)}, {}},
      {Tag("goldenlock"), If(&P::hasGoldlockKey), {Remember, Red, Show(&P::UnlockGoldlockBtn)},
       {Show(&P::GoldenlockkeyText)}},
      {Tag("goldenkeylock"), Always, {Remember, Red, Offer(&P::pickUpGoldenLockkeyBtn)}, {}},
      {Tag("keyhole"), If(&P::haskeyholekey), {Remember, Red, Show(&P::UnlockkeyholeBtn)}, {Show(&P::keyholeText)}},
      {Tag("keyholekey"), Always, {Remember, Red, Show(&P::pickUpkeyholekeyBtn)}, {}},
      {Tag("plank1"), If(&P::hashammer1), {Remember, Red, Show(&P::Unlockhamer1Btn)}, {Show(&P::hammer1Text)}},
      {Tag("Screw"), If(&P::ScrewDriverBool), {Remember, Red, Show(&P::UnlockScrew)}, {Show(&P::ScrewTxt)}},
      {Tag("hammer2"), Always, {Take}, {}},
      {Name("Nail Gun"), Always, {Take}, {}},
      {Tag("Nails"), If(&P::hasNailGun), {Remember, Show(&P::pickUpNailBtn)}, {Show(&P::nailsTxt)}},
      {Tag("File"), Always, {Take}, {}},
      {Tag("SafeKey"), Always, {Take}, {}},
      {Tag("Pannel"), If(&P::hasFile), {Remember, Red, Show(&P::UnlockFileBtn)}, {Show(&P::FileTxt)}},
      {Tag("Door"), Always, {Remember, Red, Show(&P::openBtn)}, {}},
      {Tag("Door5"), Always, {Remember, Red, Show(&P::openBtn4)}, {}},
      {Tag("Door6"), Always, {Remember, Red, Show(&P::openBtn5)}, {}},
      {Tag("Door2"), Always, {Remember, Red, Show(&P::openBtn1)}, {}},
      {Tag("Door3"), Always, {Remember, Red, Show(&P::openBtn2)}, {}},
      {Tag("Door4"), Always, {Remember, Red, Show(&P::openBtn3)}, {}},
      {Tag("Door7"), Always, {Remember, Red, Show(&P::openBtn6)}, {}},
      {Tag("Door9"), Always, {Remember, Red, Show(&P::openBtn7)}, {}},
      {Tag("HouseDoor"), Always, {Remember, Red, Show(&P::H_DoorBtn)}, {}},
      // A locked door (Door8) shows its hint exactly while it is in view.
      {AnyHit, IfTag("Door8"), {Show(&P::isLockedTxt)}, {Hide(&P::isLockedTxt)}},
      {Tag("Drawer"), Always, {DrawerSteps}, {}},
      {Tag("GateKey"), Always, {Remember, Red, Offer(&P::pickupMainGatekeyBtn)}, {}},
      {Tag("WireCutter"), Always, {Take}, {}},
      {Tag("ScrewDriver"), Always, {Take}, {}},
      {Tag("Gear"), Always, {Take}, {}},
      // No button: remembering the enemy is how the nail gun aims.
      {Tag("Enemy"), Always, {Remember, Red}, {}},
      {Tag("FuseBox"), If(&P::hasWireCutter), {Remember, Red, Show(&P::UnlockWireBtn)}, {Show(&P::WireCutterText)}},
      {Tag("MissingGear"), If(&P::hasGearbool), {Red, Remember, Show(&P::unlockGearBtn)},
       {Red, Show(&P::missingGearTxt)}},
      {Tag("FlashLight"), Always, {TakeFlashLight}, {}},
      {Tag("Bag"), Always, {Remember, Red, Show(&P::BagPickUpBtn)}, {}},
      {Tag("Blockage"), If(&P::hasplunger), {Remember, Red, Show(&P::UnlockBlockageBtn)}, {Show(&P::blockageTxt)}},
  };
  return rows;
}

// Hidden, in this order, when the ray hits nothing. The gate key and nails
// buttons, the flashlight switch, the fire button, the drop buttons and the
// inventory button are not in it.
constexpr UiField kMissList[] = {
    &P::pickUpBtn, &P::pickUpKey2Btn, &P::pickUpBatteryBtn, &P::pickUpHammerBtn, &P::pickUpFileBtn,
    &P::pickUpGoldenLockkeyBtn, &P::pickUpkeyholekeyBtn, &P::pickUphammer2Btn, &P::pickUpFlashBtn,
    &P::BagPickUpBtn, &P::UnlockBtn, &P::UnlockKey2Btn, &P::UnlockSafekeyBtn, &P::UnlockScrew, &P::UnlockFileBtn,
    &P::UnlockHammerBtn, &P::Unlockhamer1Btn, &P::UnlockkeyholeBtn, &P::UnlockGoldlockBtn, &P::UnlockBlockageBtn,
    &P::unlockGearBtn, &P::UnlockPlankBtn, &P::openBtn, &P::openBtn1, &P::openBtn2, &P::openBtn3, &P::openBtn4,
    &P::openBtn5, &P::openBtn6, &P::openBtn7, &P::H_DoorBtn, &P::openDrawerBtn, &P::closeDrawerBtn,
    &P::toiletLidBtn, &P::Txt, &P::safeKeyTxt, &P::hammerTxt, &P::batteryTxt, &P::FileTxt, &P::isLockedTxt,
    &P::hammer1Text, &P::GoldenlockkeyText, &P::keyholeText, &P::flashTxt, &P::mainDoorKeyTxt, &P::ScrewTxt,
    &P::missingGearTxt, &P::blockageTxt, &P::nailGunTxt, &P::nailsTxt, &P::UnlockWireBtn, &P::H_DoorBtn,
    &P::WireCutterText,
};

bool Matches(const Match& m, const platform::Entity& hit) {
  switch (m.kind) {
    case Match::Tag: return hit.HasTag(m.text);
    case Match::Name: return hit.Name() == m.text;
    case Match::AnyHit: return true;
  }
  return false;
}

bool Holds(const Condition& c, const P& player, const platform::Entity& hit) {
  if (c.flag) return player.*c.flag;
  if (!c.tag.empty()) return hit.HasTag(c.tag);
  return true;
}

// "take": remember the hit; an inventory item on it turns the pointer red and
// goes to the inventory (which hides it). Returns the item, if there was one.
platform::Ref<IInventoryItem> TakeItem(P& player, platform::Entity& hit, bool flashLight) {
  player.rayCastObj = hit.Self();
  platform::Ref<IInventoryItem> item = hit.GetComponent<IInventoryItem>();
  if (!item) return item;
  player.screenPointerChange();
  if (flashLight) player.flashTxt->SetActive(true);
  player.AddItemToInventory(*item);
  return item;
}

void RunDrawerSteps(P& player, platform::Entity& hit) {
  player.rayCastObj = hit.Self();
  platform::Ref<DrawerScript> drawer = hit.GetComponent<DrawerScript>();
  if (!drawer) {
    player.Log("Drawer '", hit.Path(), "' has no DrawerScript");
    return;
  }
  drawer->rayObj = hit.Self();
  const float x = hit.transform().LocalPosition().x;
  if (player.drawerClosed) {
    player.drawerPosition.x = x;
    player.Log("drawer position x ", x);
  }
  if (x == player.drawerPosition.x && drawer->drawerClosed) {
    player.screenPointerChange();
    player.closeDrawerBtn->SetActive(false);
    player.openDrawerBtn->SetActive(true);
  }
  if (!drawer->drawerClosed) {
    player.screenPointerChange();
    player.openDrawerBtn->SetActive(false);
    player.closeDrawerBtn->SetActive(true);
  }
}

void Run(const Step& s, P& player, platform::Entity& hit) {
  switch (s.op) {
    case Op::Remember: player.rayCastObj = hit.Self(); break;
    case Op::Red: player.screenPointerChange(); break;
    case Op::Show: (player.*s.ui)->SetActive(true); break;
    case Op::Hide: (player.*s.ui)->SetActive(false); break;
    case Op::Offer:
      if (!player.keyInHand) (player.*s.ui)->SetActive(true);
      break;
    case Op::Take: TakeItem(player, hit, false); break;
    case Op::TakeFlashLight:
      if (TakeItem(player, hit, true)) player.playBagAnim = true;
      break;
    case Op::Drawer: RunDrawerSteps(player, hit); break;
  }
}

}  // namespace

void ScanHit(PlayerController& player, platform::Entity& hit) {
  for (const Row& row : ScanTable()) {
    if (!Matches(row.match, hit)) continue;
    for (const Step& s : Holds(row.condition, player, hit) ? row.then : row.otherwise) Run(s, player, hit);
  }
}

std::vector<ScanOffer> ScanOffers() {
  std::vector<ScanOffer> offers;
  for (const Row& row : ScanTable()) {
    if (row.match.kind != Match::Tag || !row.condition.tag.empty()) continue;
    for (const Step& s : row.then)
      if (s.op == Op::Show || s.op == Op::Offer) offers.push_back({row.match.text, row.condition.flag, s.ui});
  }
  return offers;
}

void ScanMiss(PlayerController& player) {
  player.screenPointerNormal();
  for (UiField f : kMissList) (player.*f)->SetActive(false);
}

}  // namespace game
