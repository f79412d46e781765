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

namespace game {

namespace {

using platform::SlotKey;

// Object paths, one a line.
std::string Lines(const std::vector<std::string>& paths) {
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

platform::Light* TorchLight(const PlayerController& player) {
  const FlashLight* torch = player.flashlightObj.get();
  return torch && torch->light ? torch->light->GetComponent<platform::Light>().get() : nullptr;
}

void TakeInHand(PlayerController& player, const std::string& itemName) {
  auto handler = PlayerController::SlotHandlerFor(itemName);
  const platform::MethodInfo* m = handler ? player.type().FindMethod(handler->method) : nullptr;
  if (m) m->call(player, {});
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
      if (player.InHand(item->Name())) inHand.push_back(item->entity().Path());
    }
  prefs.SetString(SlotKey("Items", slot), Lines(items));
  prefs.SetString(SlotKey("InHand", slot), Lines(inHand));
  prefs.SetInt(SlotKey("Battery", slot), player.hasBattery ? 1 : 0);
  if (player.flashlightObj && player.flashlightObj->batteryLife)
    prefs.SetFloat(SlotKey("BatteryLife", slot), player.flashlightObj->batteryLife->Value());
  const platform::Light* light = TorchLight(player);
  prefs.SetInt(SlotKey("FlashOn", slot), light && light->Enabled() ? 1 : 0);
}

void RestoreCarried(PlayerController& player, int slot) {
  platform::World& world = player.world();
  platform::Prefs& prefs = world.prefs();
  auto has = [&](const char* prefix) { return prefs.HasKey(SlotKey(prefix, slot)); };
  if (has("Bag") && prefs.GetInt(SlotKey("Bag", slot)) == 1) player.OnBagPickUp();
  if (has("Items") && player.inventory) {
    const std::vector<std::string> inHand = SplitLines(prefs.GetString(SlotKey("InHand", slot)));
    for (const std::string& path : SplitLines(prefs.GetString(SlotKey("Items", slot)))) {
      platform::Entity* object = world.Find(path);
      platform::Ref<IInventoryItem> item = object ? object->GetComponent<IInventoryItem>() : nullptr;
      if (!item) {
        player.Log("Slot ", slot, " carried '", path, "', which this level has no item at");
        continue;
      }
      player.inventory->AddItem(*item);
      if (std::find(inHand.begin(), inHand.end(), path) != inHand.end()) TakeInHand(player, item->Name());
    }
  }
  if (has("Battery")) player.hasBattery = prefs.GetInt(SlotKey("Battery", slot)) == 1;
  if (has("BatteryLife") && player.flashlightObj && player.flashlightObj->batteryLife)
    player.flashlightObj->batteryLife->SetValue(prefs.GetFloat(SlotKey("BatteryLife", slot)));
  if (has("FlashOn") && prefs.GetInt(SlotKey("FlashOn", slot)) == 1 && player.flashlightObj)
    player.flashlightObj->FlashOnBtn();
}

}  // namespace game
