#pragma once
// OnMenu: the in-game menu that the Escape key opens and closes. For now it
// carries the canvas that Cursors reads; the toggle itself comes with the
// menu screens.
#include "platform/core/script.h"

namespace game {

class OnMenu : public platform::Script {
 public:
  platform::Ref<platform::Entity> MenuCanvas;  // the whole menu's canvas

  static void Describe(platform::TypeBuilder<OnMenu>& t);
};

}  // namespace game
