#pragma once
// Inventory: the items taken by looking at them, at most Slots of them, in
// the order taken; never removed. An item counts as taken once its collider is
// off, so the same item is never added twice.
#include <functional>
#include <vector>

#include "player/inventory_event_args.h"
#include "player/inventory_item.h"

namespace game {

class Inventory;

// The inventory's item-added event. A subscriber is a component; it is called
// with the inventory as sender, and is dropped once its component is destroyed.
class ItemAddedEvent {
 public:
  using Handler = std::function<void(Inventory& sender, const InventoryEventArgs& e)>;
  void Subscribe(platform::Component& subscriber, Handler handler);
  // Removes every handler of that subscriber.
  void Unsubscribe(const platform::Component& subscriber);
  bool HasSubscribers() const;

 private:
  friend class Inventory;
  void Raise(Inventory& sender, const InventoryEventArgs& e);
  struct Subscription {
    platform::Ref<platform::Component> subscriber;
    Handler handler;
  };
  std::vector<Subscription> subscriptions_;
};

class Inventory : public platform::Script {
 public:
  static constexpr int Slots = 10;  // the most items the inventory holds

  ItemAddedEvent ItemAdded;
  std::vector<platform::Ref<IInventoryItem>> mItems;  // held items, in the order taken

  // Takes the item unless the inventory is full or the item was taken before:
  // switches its collider off, keeps it, lets it hide itself, raises ItemAdded.
  // Logs the offer either way.
  void AddItem(IInventoryItem& item);

  static void Describe(platform::TypeBuilder<Inventory>& t);
};

}  // namespace game
