/*
 * Escape flips the menu canvas. Closing only hides it and leaves the panels as they are; the reset
 * to the main panel happens on the next opening.
 */
#include "flow/on_menu.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"

namespace game {

void OnMenu::OnFrame() {
  if (!world().input().GetKeyDown("Escape") || !MenuCanvas) return;
  if (MenuCanvas->ActiveSelf()) {
    MenuCanvas->SetActive(false);
    return;
  }
  if (_Menu) _Menu->ResetObvod();
  MenuCanvas->SetActive(true);
  // Without a Menu script the canvas still opens, showing whichever panels were last active.
  if (!_Menu) return;
  for (auto* panel : {&_Menu->OptionsParentObject, &_Menu->CreditsParentObject, &_Menu->SaveLoadParentObject})
    if (*panel) (*panel)->SetActive(false);
  if (_Menu->MenuParentObject) _Menu->MenuParentObject->SetActive(true);
}

void OnMenu::Describe(platform::TypeBuilder<OnMenu>& t) {
  t.Doc("The in-game menu that the Escape key opens and closes.");
  t.Field("MenuCanvas", &OnMenu::MenuCanvas, "The whole menu's canvas object.").Required();
  t.Field("_Menu", &OnMenu::_Menu, "The Menu script whose panels a reopening resets.");
}

}  // namespace game
