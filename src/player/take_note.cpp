/*
 * Turns two kinds of pick-up into one short line of text: inventory items arrive through the
 * ItemAdded event, while button pick-ups are found by comparing the player's flags with the copy
 * in held_. Both end in Tell, which sets the words, shows the label's object and restarts the
 * countdown in left_. OnFrame runs the countdown and calls Hush to hide the line. OnStart comes
 * first, as it subscribes and takes the first copy of the flags.
 */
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
// The keys and tools taken into the hand, by the handler that takes them.
constexpr ItemWords kInHand[] = {
    {"OnPickUp", "the golden key"},         {"OnPickUpHammer", "the hammer"},
    {"OnPickUpGoldenLockKey", "the golden lock's key"}, {"OnPickUpKeyholekey", "the keyhole's key"},
    {"OnPickUpGateKey", "the gate key"},
};
}  // namespace

std::string InHandText(std::string_view handler) {
  for (const ItemWords& w : kInHand)
    if (w.name == handler) return "In your hand: " + std::string(w.words);
  // A handler with no entry in kInHand still gets a line, just without a name.
  return "In your hand";
}

std::string TookText(std::string_view itemName) {
  for (const ItemWords& w : kWords)
    if (w.name == itemName) return "Took the " + std::string(w.words);
  return "Took the " + std::string(itemName);
}

void TakeNote::OnStart() {
  inventory->ItemAdded.Subscribe(*this, [this](game::Inventory&, const InventoryEventArgs& e) { Tell(TookText(e.Item->Name())); });
  // Flags already set at the start are copied here, so OnFrame does not announce them as new.
  if (PlayerController* p = player.get())
    for (const auto& row : PlayerController::ButtonPickUps()) held_.push_back(p->*row.flag);
}

void TakeNote::Tell(std::string words) {
  label->text = std::move(words);
  label->entity().SetActive(true);
  left_ = seconds;
}

void TakeNote::OnFrame() {
  if (PlayerController* p = player.get()) {
    const auto& rows = PlayerController::ButtonPickUps();
    for (size_t i = 0; i < rows.size() && i < held_.size(); ++i) {
      const bool now = p->*rows[i].flag;
      // Only a change from false to true is told. Keeping the thing says nothing more, and a drop
      // clears the copy, so taking it again is told again.
      if (now && !held_[i]) Tell(InHandText(rows[i].method));
      held_[i] = now;
    }
  }
  // Zero or less means no line is counting down. With seconds at 2 and frames of 0.5 s, left_ goes
  // 1.5, 1, 0.5, 0 and the fourth frame hides it.
  if (left_ <= 0) return;
  left_ -= time().deltaTime;
  if (left_ <= 0) Hush();
}

void TakeNote::Hush() {
  left_ = 0;
  if (PlayerController* p = player.get()) {  // what a save brought back is not news
    held_.clear();
    for (const auto& row : PlayerController::ButtonPickUps()) held_.push_back(p->*row.flag);
  }
  label->entity().SetActive(false);
}

void TakeNote::Describe(platform::TypeBuilder<TakeNote>& t) {
  t.Doc("Shows \"Took the ...\" on a hint line for a moment after an item goes into the inventory.");
  t.Field("inventory", &TakeNote::inventory, "The inventory whose items are told.").Required();
  t.Field("player", &TakeNote::player, "The player record whose keys and tools taken into the hand are told, or empty.");
  t.Field("label", &TakeNote::label, "The hint line's text; its object is shown and hidden.").Required();
  t.Field("seconds", &TakeNote::seconds, "How long the line stays.");
}

}  // namespace game
