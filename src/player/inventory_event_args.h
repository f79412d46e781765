#pragma once
// What the inventory tells its listeners when it accepts an item.
#include <utility>

#include "platform/core/ref.h"
#include "player/inventory_item.h"

namespace game {

struct InventoryEventArgs {
  explicit InventoryEventArgs(platform::Ref<IInventoryItem> item) : Item(std::move(item)) {}
  const platform::Ref<IInventoryItem> Item;  // the item just added
};

}  // namespace game
