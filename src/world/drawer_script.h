#pragma once
// DrawerScript: one sliding drawer. The player's look scan tells it which
// drawer is in view and reads whether it is closed, to offer the open or the
// close button. The open and close handlers join it with the puzzle props.
#include "platform/core/script.h"

namespace game {

class DrawerScript : public platform::Script {
 public:
  // The drawer the handlers move: what the player looks at.
  platform::Ref<platform::Entity> rayObj;
  // False once opened, true again once closed.
  bool drawerClosed = true;

  static void Describe(platform::TypeBuilder<DrawerScript>& t);
};

}  // namespace game
