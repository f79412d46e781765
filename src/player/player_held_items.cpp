// The things the player can hold, in one table: for each model in the hand,
// the inventory item whose slot toggles it (with the slot's handler and the
// line the inventory bar logs), its tap counter and flag, and the handler
// that drops it. Each handler is registered by its name as a row, so a slot
// button, a drop button and a scenario all reach the same entry.
#include "platform/core/registry.h"
#include "player/player_controller.h"

namespace game {

using P = PlayerController;

struct PlayerController::HeldItem {
  const char* itemName = nullptr;  // the inventory item of the slot ("" none)
  const char* toggle = nullptr;    // slot handler
  std::string_view slotLog = "here";
  const char* drop = nullptr;  // drop handler (its button passes the level's copy)
  Object P::*model = nullptr;
  bool P::*flag = nullptr;
  int P::*counter = nullptr;
  Object P::*dropButton = nullptr;  // hidden by the drop
  const char* inHandLog = nullptr;  // logged when a tap takes it in hand
  void (P::*ownToggle)() = nullptr;  // toggles more than one model
  // The references the handlers cannot do without (for the content check):
  // the model's field, and an own toggle's every object.
  std::vector<const char*> uses;
};

const std::vector<P::HeldItem>& P::HeldItems() {
  static const std::vector<HeldItem> rows = {
      {.itemName = "key2 MD", .toggle = "OnPickUpKey2MD", .drop = "OnKey1Drop",
       .model = &P::silverKey, .flag = &P::hasKey2, .counter = &P::counterKey2MD, .uses = {"silverKey"}},
      {.itemName = "SafeKey", .toggle = "OnPickUpSafeKey", .model = &P::SafeKey, .flag = &P::hassafeKey, .counter = &P::counterSafeKey, .uses = {"SafeKey"}},
      {.itemName = "book", .toggle = "OnPickUpCodeFile", .drop = "OnCodeDrop",
       .model = &P::File, .flag = &P::hasFile, .counter = &P::counterCode, .uses = {"File"}},
      {.itemName = "Hammer", .toggle = "OnPickUpHammer2", .drop = "OnHammer2Drop",
       .model = &P::hammer2, .flag = &P::hashammer1, .counter = &P::counterHammer, .uses = {"hammer2"}},
      {.itemName = "Plunger", .toggle = "OnPickUpPlunger", .model = &P::plunger, .flag = &P::hasplunger, .counter = &P::counterPlunger, .uses = {"plunger"}},
      {.itemName = "ScrewDriver", .toggle = "OnPickScrewDriver", .slotLog = "here in ScrewDriver",
       .model = &P::ScrewDriver, .flag = &P::ScrewDriverBool, .counter = &P::counterScrewDriver, .uses = {"ScrewDriver"}},
      {.itemName = "GearKey", .toggle = "OnPickUpGear", .model = &P::Gear, .flag = &P::hasGearbool,
       .counter = &P::counterGear, .inHandLog = "in pickup gear", .uses = {"Gear"}},
      {.itemName = "WireCutter", .toggle = "OnPickUpWireCutter", .drop = "OnWireCutterDrop", .model = &P::wireCutter,
       .flag = &P::hasWireCutter, .counter = &P::counterWireCutter, .dropButton = &P::WireCutterdropBtn, .uses = {"wireCutter"}},
      {.itemName = "FlashLight", .toggle = "OnPickUpFlash", .flag = &P::hasFlash, .ownToggle = &P::OnPickUpFlash, .uses = {"batterylifeslider", "flashOnBtn", "flashLight"}},
      {.itemName = "Nail Gun", .toggle = "OnNailGunPickUp", .flag = &P::hasNailGun, .ownToggle = &P::OnNailGunPickUp, .uses = {"NailGun", "nailFireBtn", "remainingNails"}},
      // Taken by a button into the hand, not into a slot: only dropped here.
      {.drop = "OnKey3Drop", .model = &P::silverKey1, .flag = &P::hassafeKey, .uses = {"silverKey1"}},
      {.drop = "OnGoldKeyDrop", .model = &P::key, .flag = &P::hasKey1, .uses = {"key"}},
      {.drop = "OnHammerDrop", .model = &P::hammer1, .flag = &P::hasHammer, .uses = {"hammer1"}},
      {.drop = "onGoldenLockKeyDrop", .model = &P::GoldenLockkey, .flag = &P::hasGoldlockKey, .uses = {"GoldenLockkey"}},
      {.drop = "OnKeyholeKeyDrop", .model = &P::keyholekey, .flag = &P::haskeyholekey, .uses = {"keyholekey"}},
      {.drop = "OnGateKeyDrop", .model = &P::mainGatekey, .flag = &P::hasGateKey, .dropButton = &P::MainGatedropBtn, .uses = {"mainGatekey"}},
  };
  return rows;
}

void P::DescribeHeldItems(platform::TypeBuilder<P>& t) {
  for (const HeldItem& h : HeldItems()) {
    if (h.ownToggle) t.Method(h.toggle, h.ownToggle);
    else if (h.toggle)
      t.Method(h.toggle, [&h](P& p) { p.ToggleModel(p.*h.counter, h.itemName, p.*h.model, p.*h.flag, h.inHandLog); });
    if (h.toggle)
      for (const char* f : h.uses) t.Uses({f});
    if (h.drop) {
      t.Method(h.drop, [&h](P& p, Object obj) {
        p.Drop(obj, p.*h.model, p.*h.flag, h.dropButton ? p.*h.dropButton : Object());
      });
      // A drop needs the model the row toggles (its first reference).
      if (!h.uses.empty()) t.Uses({h.uses.front()});
    }
  }
}

bool P::InHand(std::string_view itemName) const {
  for (const HeldItem& h : HeldItems())
    if (h.itemName && h.toggle && itemName == h.itemName) return h.flag && this->*h.flag;
  return false;
}

std::optional<P::SlotHandler> P::SlotHandlerFor(std::string_view itemName) {
  for (const HeldItem& h : HeldItems())
    if (h.itemName && h.toggle && itemName == h.itemName) return SlotHandler{h.toggle, h.slotLog};
  return std::nullopt;
}

}  // namespace game
