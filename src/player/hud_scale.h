#pragma once
// On the HUD's canvas: the HUD drawn at the size the player chose (the
// comfort setting "ComfortHudScale"), read every frame so a change shows at
// once. Canvases of their own inside it (the menus and panels) keep theirs.
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace game {

class HudScale : public platform::Script {
 public:
  void OnCreate() override;
  void OnFrame() override;
  static void Describe(platform::TypeBuilder<HudScale>& t);

 private:
  platform::vec2 reference_{1280, 720};  // the canvas's own reference size
};

}  // namespace game
