#pragma once
// First-run control hints: at the first level the player plays, the
// joystick, the look area and the place the offered button appears are
// pointed out once, in the words of the input in use (a finger, or keys and
// the mouse), until the player dismisses them. Remembered under
// "ControlHintsShown" (1 once shown), so no later level shows them again.
#include "platform/core/script.h"

namespace platform {
class Text;
}

namespace game {

class ControlHints : public platform::Script {
 public:
  platform::Ref<platform::Text> walkHint, lookHint, useHint;

  void OnStart() override;
  void OnFrame() override;
  void Dismiss();
  static void Describe(platform::TypeBuilder<ControlHints>& t);

 private:
  void Say();
  bool keyboard_ = false;  // keys or the locked mouse seen last, rather than a finger
};

}  // namespace game
