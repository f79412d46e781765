#pragma once
// IInventoryItem: anything the inventory can hold. Items sit as components on
// takeable objects of the level, so the interface is a script base: the
// inventory and the bar keep them through handles that read null once the
// object is gone, never through pointers that could dangle.
#include <string>

#include "platform/core/script.h"

namespace game {

class IInventoryItem : public platform::Script {
 public:
  // The item's name; the bar chooses the slot's handler by it.
  virtual std::string Name() const = 0;
  // The sprite shown in the item's slot.
  virtual std::string Image() const = 0;
  // Called once, when the inventory accepts the item.
  virtual void OnPickUp() = 0;
};

}  // namespace game
