/*
 * Accepts items into a bounded list and announces each one to subscribed components. AddItem
 * marks, stores and hides the item before raising the event, so handlers are told of an item that
 * is already held.
 */
#include "player/inventory.h"

#include <algorithm>

#include "platform/physics/physics.h"
#include "platform/core/registry.h"

namespace game {

void ItemAddedEvent::Subscribe(platform::Component& subscriber, Handler handler) {
  subscriptions_.push_back({platform::RefTo(&subscriber), std::move(handler)});
}

void ItemAddedEvent::Unsubscribe(const platform::Component& subscriber) {
  std::erase_if(subscriptions_, [&](const Subscription& s) { return s.subscriber.get() == &subscriber; });
}

// Subscriptions of destroyed components stay in the list until the next Raise, so the handles are
// tested here, not the list's size.
bool ItemAddedEvent::HasSubscribers() const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                     [](const Subscription& s) { return static_cast<bool>(s.subscriber); });
}

void ItemAddedEvent::Raise(Inventory& sender, const InventoryEventArgs& e) {
  std::erase_if(subscriptions_, [](const Subscription& s) { return !s.subscriber; });
  // A handler may subscribe or unsubscribe: call the subscribers of this moment.
  const std::vector<Subscription> now = subscriptions_;
  // An earlier handler may have destroyed this subscriber, hence the second test; one that
  // unsubscribes during the loop is still called from the copy.
  for (const Subscription& s : now)
    if (s.subscriber) s.handler(sender, e);
}

void Inventory::AddItem(IInventoryItem& item) {
  Log("added item is = ", item.Name());
  if (static_cast<int>(mItems.size()) >= Slots) return;
  platform::Ref<platform::Collider> collider = item.GetComponent<platform::Collider>();
  if (!collider) {
    Log("Inventory: item '", item.entity().Path(), "' has no collider, so it cannot be marked as taken");
    return;
  }
  if (!collider->Enabled()) return;
  // Switched off before OnPickUp and the event, so a handler that offers the same item again is
  // turned away by the test above.
  collider->SetEnabled(false);
  mItems.push_back(platform::RefTo(&item));
  item.OnPickUp();
  if (ItemAdded.HasSubscribers()) ItemAdded.Raise(*this, InventoryEventArgs(platform::RefTo(&item)));
}

void Inventory::Describe(platform::TypeBuilder<Inventory>& t) {
  t.Doc("The items the player took by looking at them (ten at most).");
  t.Field("mItems", &Inventory::mItems, "Set by code: the held items, in the order taken.").State();
}

}  // namespace game
