#include "flow/on_menu.h"

#include "platform/core/registry.h"

namespace game {

void OnMenu::Describe(platform::TypeBuilder<OnMenu>& t) {
  t.Doc("The in-game menu that the Escape key opens and closes.");
  t.Field("MenuCanvas", &OnMenu::MenuCanvas, "The whole menu's canvas object.").Required();
}

}  // namespace game
