#pragma once
// Cursors: hides the mouse cursor when the scene starts, and shows it while
// the Escape menu is open. It looks at the menu canvas after the frame's
// updates, when OnMenu has already toggled it on the same Escape press, so the
// result does not depend on which of the two scripts runs first.
#include "flow/on_menu.h"
#include "platform/core/script.h"

namespace game {

class Cursors : public platform::Script {
 public:
  platform::Ref<OnMenu> _OnMenu;

  void OnStart() override;
  void OnAfterFrame() override;

  static void Describe(platform::TypeBuilder<Cursors>& t);
};

}  // namespace game
