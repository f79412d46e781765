#pragma once
// FixedTouchField: a look area driven by the pointer-down / pointer-up events
// of its own widget. While pressed it measures the pointer's movement each
// frame into TouchDist. A touch pointer (identifier 0 and up, read as an
// index into the current touches) is only measured; the mouse (negative
// identifiers) also turns `player`, from a pitch and yaw of its own that start
// at 0 rather than at the player's angles.
#include "platform/core/script.h"
#include "platform/services/ui.h"

namespace game {

class FixedTouchField : public platform::Script, public platform::PointerDownHandler, public platform::PointerUpHandler {
 public:
  platform::vec2 TouchDist{0};
  platform::vec2 PointerOld{0};
  int PointerId = 0;
  bool Pressed = false;
  platform::Ref<platform::Transform> player;
  platform::Ref<platform::Entity> play;
  float pitch = 0;
  float yaw = 0;
  int invertPitch = 1;
  float rotateSpeed = 100;

  void OnStart() override;
  void OnFrame() override;
  void OnPointerDown(const platform::PointerEventData& e) override;
  void OnPointerUp(const platform::PointerEventData& e) override;

  static void Describe(platform::TypeBuilder<FixedTouchField>& t);
};

}  // namespace game
