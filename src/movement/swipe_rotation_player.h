#pragma once
// SwipeRotationPlayer: turns `player` by the drag of the finger that began on
// this object's screen element. Dragging up looks up, dragging right turns
// right (with invertPitch 1); the pitch stops at +-80 degrees, the yaw runs on
// without wrapping. A finger that lands elsewhere and slides over the element
// turns nothing; a new finger landing on the element takes over at once. A
// paused game (time scale 0) does not turn.
#include "movement/touch_logic.h"

namespace game {

class SwipeRotationPlayer : public TouchLogic {
 public:
  float rotateSpeed = 100;  // degrees per pixel of drag per 1/60 s reference step
  int invertPitch = 1;      // 1 or -1; multiplies both the pitch and the yaw change
  platform::Ref<platform::Transform> player;
  float pitch = 0;
  float yaw = 0;
  platform::vec3 oRotation{0};

  void OnStart() override;
  void OnFrame() override;
  void OnTouchBegan() override;
  void OnTouchMoved() override;
  void OnTouchEndedAnywhere() override;

  // For an on-screen control that passes a number.
  void changeRotateSpeed(float Rotatespeed);
  // Turns as a drag of `drag` pixels over the element would (the desktop's
  // locked mouse and a gamepad's right stick look through this).
  void TurnBy(platform::vec2 drag);

  static void Describe(platform::TypeBuilder<SwipeRotationPlayer>& t);
};

}  // namespace game
