#include "movement/play_shortcuts.h"

#include <algorithm>
#include <string>

#include "movement/swipe_rotation_player.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace game {

using namespace platform;

namespace {
// A tap on a button as the UI would deliver it: only a shown, interactable
// button reacts (Button::Click checks both).
bool Tap(Entity& o) {
  auto button = o.GetComponent<Button>();
  if (!button || !button->interactable || !o.ActiveInHierarchy()) return false;
  button->Click();
  return true;
}
}  // namespace

// An offer stays up until the look next finds nothing, so one left from
// something looked at before may share the spot with the current one: the
// most recently shown is what the player is looking at.
void PlayShortcuts::NoteShown() {
  if (!contextButtons) return;
  const auto& children = contextButtons->transform().Children();
  shownAt_.resize(children.size(), 0);
  for (size_t i = 0; i < children.size(); ++i) {
    const bool shown = children[i]->entity().ActiveInHierarchy();
    if (!shown) shownAt_[i] = 0;
    else if (shownAt_[i] == 0) shownAt_[i] = ++shows_;
  }
}

bool PlayShortcuts::PressOffered() {
  if (!contextButtons) return false;
  NoteShown();
  const auto& children = contextButtons->transform().Children();
  std::vector<size_t> order(children.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return shownAt_[a] > shownAt_[b]; });
  for (size_t i : order) {
    Entity& o = children[i]->entity();
    const bool excluded = std::any_of(notContext.begin(), notContext.end(), [&](const Ref<Entity>& e) { return e.get() == &o; });
    if (!excluded && Tap(o)) return true;
  }
  return false;
}

bool PlayShortcuts::TapSlot(int index) {
  if (!inventorySlots) return false;
  const auto& slots = inventorySlots->transform().Children();
  if (index < 0 || index >= static_cast<int>(slots.size())) return false;
  const auto& inside = slots[static_cast<size_t>(index)]->Children();
  return !inside.empty() && Tap(inside.front()->entity());
}

void PlayShortcuts::OnFrame() {
  Input& in = world().input();
  // Escape frees a locked pointer; otherwise the cursor's visibility is the
  // menu's business (Cursors), which this leaves alone.
  const bool unlock = in.cursorLocked && in.GetKeyDown("Escape");
  if (in.GetKeyDown("Tab") || unlock) {
    in.cursorLocked = !in.cursorLocked;
    in.cursorVisible = !in.cursorLocked;
  }

  NoteShown();
  if (in.GetButtonDown("Use")) PressOffered();
  for (int slot = 0; slot < 10; ++slot)
    if (in.GetKeyDown("Alpha" + std::to_string((slot + 1) % 10))) TapSlot(slot);

  // A hidden look area (the player is caught) turns nothing for a finger,
  // and so nothing for the mouse or the stick either.
  if (!look || !look->entity().ActiveInHierarchy() || !look->Enabled()) return;
  vec2 drag = in.cursorLocked ? in.LockedMouseDelta() : vec2(0);
  drag += vec2(in.GetAxis("LookHorizontal"), in.GetAxis("LookVertical")) * stickLookSpeed * time().deltaTime;
  if (drag != vec2(0)) look->TurnBy(drag);
}

void PlayShortcuts::Describe(TypeBuilder<PlayShortcuts>& t) {
  using P = PlayShortcuts;
  t.Doc("Desktop and gamepad shortcuts: \"Use\" presses the offered context button, 1..0 tap the inventory slots, "
        "Tab locks the pointer for mouse look.");
  t.Field("contextButtons", &P::contextButtons, "The object whose child buttons the look scan offers.");
  t.Field("notContext", &P::notContext, "Children of contextButtons that are no offers (Drop, the flashlight switch).");
  t.Field("inventorySlots", &P::inventorySlots, "The inventory bar's slot container (HUD/Inventory).");
  t.Field("look", &P::look, "The look area turned by the locked mouse and the right stick.");
  t.Field("stickLookSpeed", &P::stickLookSpeed, "Pixels of drag per second at full tilt of the right stick.");
}

}  // namespace game
