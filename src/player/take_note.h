#pragma once
// TakeNote: a short line among the hints ("Took the screwdriver") for a
// moment after an item goes into the inventory, so that an item taken just
// by looking at it, before the bag is found too, says where it went.
#include <string>
#include <string_view>

#include "platform/core/script.h"
#include "player/inventory.h"

namespace platform {
class Text;
}

namespace game {

// "Took the screwdriver": the words for an inventory item by its name.
std::string TookText(std::string_view itemName);

class TakeNote : public platform::Script {
 public:
  platform::Ref<game::Inventory> inventory;
  platform::Ref<platform::Text> label;  // on a hint of the hint stack, hidden until used
  float seconds = 2;

  void OnStart() override;
  void OnFrame() override;
  void Hush();  // for items that come back with a save, not taken now

  static void Describe(platform::TypeBuilder<TakeNote>& t);

 private:
  float left_ = 0;
};

}  // namespace game
