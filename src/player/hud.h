#pragma once
// HUD: the on-screen inventory bar. Each item the inventory accepts goes into
// the first free slot: the slot's icon shows the item's picture and the slot's
// button gets the player's handler for that item, so a tap takes the item into
// the hand and the next puts it away. A slot is filled once and stays filled.
//
// Layout the level provides: a direct child "Inventory" of this object; each
// of its children is a slot, in display order; a slot's first child carries
// the Button, and that object's first child the icon Image. A disabled icon
// marks a free slot.
#include <string>
#include <vector>

#include "platform/core/script.h"
#include "player/inventory.h"

namespace platform {
class Image;
}

namespace game {

class PlayerController;

// The aiming pointer: a white dot, or a red ring while something in view can
// be used, so its shape says so as well as its colour.
void ShowPointer(platform::Image& pointer, bool offered);

class HUD : public platform::Script {
 public:
  platform::Ref<game::Inventory> Inventory;  // whose item-added event the bar follows
  platform::Ref<PlayerController> player;    // whose handlers the slots call

  void OnStart() override;
  // The item-added handler: fills the first free slot.
  void InventoryScript_ItemAdded(game::Inventory& sender, const InventoryEventArgs& e);

  static void Describe(platform::TypeBuilder<HUD>& t);

 private:
  static void CheckSlotHandlers(const HUD& hud, std::vector<std::string>& faults);
};

}  // namespace game
