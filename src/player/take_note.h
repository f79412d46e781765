#pragma once
// TakeNote: a short line among the hints ("Took the screwdriver") for a
// moment after an item goes into the inventory, so that an item taken just
// by looking at it, before the bag is found too, says where it went; and
// ("In your hand: the golden key") after a key or tool is taken into the
// hand by its button, whose small model in the view is easily missed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/script.h"
#include "player/inventory.h"
#include "player/player_controller.h"

namespace platform {
class Text;
}

namespace game {

// "Took the screwdriver": the words for an inventory item by its name.
std::string TookText(std::string_view itemName);
// "In your hand: the golden key": the words for a button pick-up by its handler.
std::string InHandText(std::string_view handler);

class TakeNote : public platform::Script {
 public:
  platform::Ref<game::Inventory> inventory;
  platform::Ref<PlayerController> player;  // its button pick-ups are told too, when given
  platform::Ref<platform::Text> label;  // on a hint of the hint stack, hidden until used
  float seconds = 2;

  void OnStart() override;
  void OnFrame() override;
  void Hush();  // for items that come back with a save, not taken now

  static void Describe(platform::TypeBuilder<TakeNote>& t);

 private:
  void Tell(std::string words);
  float left_ = 0;
  std::vector<bool> held_;  // each button pick-up's flag as last seen
};

}  // namespace game
