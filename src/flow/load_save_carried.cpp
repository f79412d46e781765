/*
 * Turns what the player carries into preference keys of one slot and back again. Things in the
 * level are stored by object path and looked up again by that path, so a renamed or moved object
 * is logged and skipped. Restoring replays the player's own pick-up handlers instead of setting
 * their results directly. The order runs from bag and inventory through battery and torch to hand
 * pick-ups, and the notes are hushed last.
 */
#include "flow/load_save_carried.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"
#include "player/flash_light.h"
#include "player/inventory.h"
#include "player/player_controller.h"
#include "player/take_note.h"

namespace game {

namespace {

using platform::SlotKey;

// Object paths, one a line.
std::string Lines(const std::vector<std::string>& paths) {
  // The separator goes in front of every path but the first, so "a" and "b" give "a", a newline,
  // "b", with none at the end.
  std::string out;
  for (const std::string& p : paths) out += (out.empty() ? "" : "\n") + p;
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Null if the torch, its light object or the Light component is absent; saving then records the
// torch as off.
platform::Light* TorchLight(const PlayerController& player) {
  const FlashLight* torch = player.flashlightObj.get();
  return torch && torch->light ? torch->light->GetComponent<platform::Light>().get() : nullptr;
}

// The handler is found by item name and called through the type's method table. An item without a
// handler stays in the inventory and is not taken in hand.
void TakeInHand(PlayerController& player, const std::string& itemName) {
  auto handler = PlayerController::SlotHandlerFor(itemName);
  const platform::MethodInfo* m = handler ? player.type().FindMethod(handler->method) : nullptr;
  if (m) m->call(player, {});
}

// A key or tool taken into the hand by its pick-up button, saved as the
// handler's name and the path of the level's object it took.
std::string HandPickUps(const PlayerController& player) {
  std::vector<std::string> lines;
  for (const auto& row : PlayerController::ButtonPickUps()) {
    // A key its lock used up may keep its flag, but no longer shows in the hand.
    const PlayerController::Object& model = player.*row.model;
    if (!(player.*row.flag) || !model || !model->ActiveSelf()) continue;
    PlayerController::Object taken = player.TakenInHand(player.*row.flag);
    lines.push_back(std::string(row.method) + (taken ? " " + taken->Path() : ""));
  }
  return Lines(lines);
}

// Each one comes back the way the player took it: its handler runs on the
// object it took, which it hides while it shows the model and the drop button.
void RestoreHandPickUps(PlayerController& player, const std::string& text) {
  for (const std::string& line : SplitLines(text)) {
    // Splits at the first space only, so a path may contain spaces: "Take Room/Old key" gives
    // "Take" and "Room/Old key". A line without a space is a method with no path.
    const size_t space = line.find(' ');
    const std::string method = line.substr(0, space), path = space == std::string::npos ? "" : line.substr(space + 1);
    const auto& rows = PlayerController::ButtonPickUps();
    // Only methods listed in ButtonPickUps are run, so a stored line cannot call any other method
    // of the player.
    const bool known = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return method == r.method; });
    platform::Entity* object = path.empty() ? nullptr : player.world().Find(path);
    const platform::MethodInfo* m = known ? player.type().FindMethod(method) : nullptr;
    if (!m || (!path.empty() && !object)) {
      player.Log("Slot kept '", line, "' in the hand, which this level has no pick-up for");
      continue;
    }
    // The handler takes its object from `rayCastObj`, so that field is lent to it for the call and
    // put back afterwards. A line saved without a path runs with an empty one.
    const PlayerController::Object looking = player.rayCastObj;
    player.rayCastObj = object ? object->Self() : PlayerController::Object();
    m->call(player, {});
    player.rayCastObj = looking;
  }
}

}  // namespace

void SaveCarried(PlayerController& player, int slot) {
  platform::Prefs& prefs = player.world().prefs();
  prefs.SetInt(SlotKey("Bag", slot), player.inventryBtn && player.inventryBtn->ActiveSelf() ? 1 : 0);
  std::vector<std::string> items, inHand;
  if (player.inventory)
    for (const auto& item : player.inventory->mItems) {
      if (!item) continue;
      items.push_back(item->entity().Path());
      // An item in hand is in both lists. Restoring walks "Items" and uses "InHand" only as a
      // filter, so a path in "InHand" alone would not come back.
      if (player.InHand(item->Name())) inHand.push_back(item->entity().Path());
    }
  prefs.SetString(SlotKey("Items", slot), Lines(items));
  prefs.SetString(SlotKey("InHand", slot), Lines(inHand));
  prefs.SetInt(SlotKey("Battery", slot), player.hasBattery ? 1 : 0);
  if (player.flashlightObj && player.flashlightObj->batteryLife)
    prefs.SetFloat(SlotKey("BatteryLife", slot), player.flashlightObj->batteryLife->Value());
  const platform::Light* light = TorchLight(player);
  prefs.SetInt(SlotKey("FlashOn", slot), light && light->Enabled() ? 1 : 0);
  prefs.SetString(SlotKey("PickedUp", slot), HandPickUps(player));
}

void RestoreCarried(PlayerController& player, int slot) {
  platform::World& world = player.world();
  platform::Prefs& prefs = world.prefs();
  // A key the slot lacks leaves the player as the level set him up. Without this test a missing
  // "Battery" would be read as a stored value and overwrite `hasBattery`.
  auto has = [&](const char* prefix) { return prefs.HasKey(SlotKey(prefix, slot)); };
  if (has("Bag") && prefs.GetInt(SlotKey("Bag", slot)) == 1) player.OnBagPickUp();
  if (has("Items") && player.inventory) {
    const std::vector<std::string> inHand = SplitLines(prefs.GetString(SlotKey("InHand", slot)));
    for (const std::string& path : SplitLines(prefs.GetString(SlotKey("Items", slot)))) {
      platform::Entity* object = world.Find(path);
      platform::Ref<IInventoryItem> item = object ? object->GetComponent<IInventoryItem>() : nullptr;
      // Covers both a path that finds nothing and an object that is no inventory item; the
      // remaining items are still restored.
      if (!item) {
        player.Log("Slot ", slot, " carried '", path, "', which this level has no item at");
        continue;
      }
      player.inventory->AddItem(*item);
      // Comes after AddItem, so the item is already in the inventory when its handler runs.
      if (std::find(inHand.begin(), inHand.end(), path) != inHand.end()) TakeInHand(player, item->Name());
    }
  }
  if (has("Battery")) player.hasBattery = prefs.GetInt(SlotKey("Battery", slot)) == 1;
  if (has("BatteryLife") && player.flashlightObj && player.flashlightObj->batteryLife)
    player.flashlightObj->batteryLife->SetValue(prefs.GetFloat(SlotKey("BatteryLife", slot)));
  // The battery and its charge are set before the torch is switched on. A slot saved with the
  // torch off makes no call.
  if (has("FlashOn") && prefs.GetInt(SlotKey("FlashOn", slot)) == 1 && player.flashlightObj)
    player.flashlightObj->FlashOnBtn();
  if (has("PickedUp")) RestoreHandPickUps(player, prefs.GetString(SlotKey("PickedUp", slot)));
  // Has to stay behind the handlers above, since it quiets the notes after they have run.
  for (TakeNote* note : world.FindComponents<TakeNote>(true)) note->Hush();  // carried, not taken now
}

}  // namespace game
