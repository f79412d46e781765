/*
 * Copies the menu canvas's active state into the input's cursor flag, but only in frames where
 * Escape goes down; in other frames the flag is left alone.
 */
#include "movement/cursors.h"

#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

void Cursors::OnStart() { world().input().cursorVisible = false; }

void Cursors::OnAfterFrame() {
  platform::Input& in = world().input();
  if (!in.GetKeyDown("Escape")) return;
  // Shown with the menu, hidden without it.
  in.cursorVisible = _OnMenu->MenuCanvas->ActiveSelf();
}

void Cursors::Describe(platform::TypeBuilder<Cursors>& t) {
  t.Doc("Hides the mouse cursor in play and shows it while the Escape menu is open.");
  // Required because OnAfterFrame follows it without a test.
  t.Field("_OnMenu", &Cursors::_OnMenu, "The scene's OnMenu script, whose MenuCanvas tells whether the menu is open.").Required();
}

}  // namespace game
