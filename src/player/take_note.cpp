#include "player/take_note.h"

#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/services/ui.h"

namespace game {

namespace {
struct ItemWords {
  std::string_view name, words;
};
// The level's item names as a player says them; any other name is used as it stands.
constexpr ItemWords kWords[] = {
    {"ScrewDriver", "screwdriver"}, {"Plunger", "plunger"},     {"FlashLight", "flashlight"},
    {"key2 MD", "silver key"},      {"Hammer", "hammer"},       {"book", "code book"},
    {"SafeKey", "safe key"},        {"GearKey", "gear"},        {"WireCutter", "wire cutter"},
    {"Nail Gun", "nail gun"},
};
}  // namespace

std::string TookText(std::string_view itemName) {
  for (const ItemWords& w : kWords)
    if (w.name == itemName) return "Took the " + std::string(w.words);
  return "Took the " + std::string(itemName);
}

void TakeNote::OnStart() {
  inventory->ItemAdded.Subscribe(*this, [this](game::Inventory&, const InventoryEventArgs& e) {
    label->text = TookText(e.Item->Name());
    label->entity().SetActive(true);
    left_ = seconds;
  });
}

void TakeNote::OnFrame() {
  if (left_ <= 0) return;
  left_ -= time().deltaTime;
  if (left_ <= 0) Hush();
}

void TakeNote::Hush() {
  left_ = 0;
  label->entity().SetActive(false);
}

void TakeNote::Describe(platform::TypeBuilder<TakeNote>& t) {
  t.Doc("Shows \"Took the ...\" on a hint line for a moment after an item goes into the inventory.");
  t.Field("inventory", &TakeNote::inventory, "The inventory whose items are told.").Required();
  t.Field("label", &TakeNote::label, "The hint line's text; its object is shown and hidden.").Required();
  t.Field("seconds", &TakeNote::seconds, "How long the line stays.");
}

}  // namespace game
