#pragma once
// Item: the takeable object's side of the inventory. Its name is its object's
// name ("key2 MD", "Hammer", "book", ...), and being taken hides the object.
// The object also needs a collider: the look ray finds it through it, and the
// inventory switches it off to mark the item as taken.
#include <string>

#include "player/inventory_item.h"

namespace game {

class Item : public IInventoryItem {
 public:
  std::string _image;  // sprite shown in the inventory slot

  std::string Name() const override;
  std::string Image() const override;
  void OnPickUp() override;

  static void Describe(platform::TypeBuilder<Item>& t);
};

}  // namespace game
