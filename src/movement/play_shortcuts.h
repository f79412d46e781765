#pragma once
// PlayShortcuts: the keyboard, mouse and gamepad ways to do what a finger
// does on the HUD, for players at a desktop.
//
// - The input button "Use" (E, the left mouse button while the pointer is
//   locked, a gamepad's west button) presses the context button the look
//   scan is offering: the most recently shown, interactable button among the
//   children of `contextButtons` (offers stay up until the look finds
//   nothing, so an older one may still stand beside it), leaving out those
//   in `notContext` (a Drop or the flashlight switch, which are no offers).
// - The number keys 1..9 and 0 tap the inventory slots 1..10 (children of
//   `inventorySlots`; a slot's first child carries its button) just as a
//   finger would: only while the bar is shown.
// - Tab locks the pointer for mouse look and frees it again; Escape frees it
//   too (the menu wants a pointer). While locked, the mouse's movement turns
//   `look` like a drag over the look area, and a gamepad's right stick turns
//   it at up to `stickLookSpeed` pixels of drag per second; neither turns
//   it while the look area is hidden (the player is caught).
#include <vector>

#include "platform/core/script.h"

namespace game {

class SwipeRotationPlayer;

class PlayShortcuts : public platform::Script {
 public:
  platform::Ref<platform::Entity> contextButtons;
  std::vector<platform::Ref<platform::Entity>> notContext;
  platform::Ref<platform::Entity> inventorySlots;
  platform::Ref<SwipeRotationPlayer> look;
  float stickLookSpeed = 900;

  void OnFrame() override;
  // Presses the offered context button; false when none is offered.
  bool PressOffered();
  // Taps slot `index` (0 = the first) as a finger would.
  bool TapSlot(int index);

  static void Describe(platform::TypeBuilder<PlayShortcuts>& t);

 private:
  void NoteShown();  // stamps each context button as it comes up
  std::vector<long> shownAt_;  // by child index; 0 while hidden
  long shows_ = 0;
};

}  // namespace game
