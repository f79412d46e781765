#pragma once
// OnMenu: the in-game menu that the Escape key opens and closes. It always
// opens on the main panel with the highlight frame on the first button.
// Cursors reads MenuCanvas after the frame's updates to show or hide the
// mouse cursor on the same key.
#include "flow/menu.h"
#include "platform/core/script.h"

namespace game {

class OnMenu : public platform::Script {
 public:
  platform::Ref<platform::Entity> MenuCanvas;  // the whole menu's canvas
  platform::Ref<Menu> _Menu;                   // whose panels a reopening resets

  void OnFrame() override;
  static void Describe(platform::TypeBuilder<OnMenu>& t);
};

}  // namespace game
