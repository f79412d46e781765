// After every script's frame: the crouch key and the zoom.
#include <algorithm>

#include "camera/captue_camera.h"
#include "movement/comfort.h"
#include "platform/core/world.h"
#include "platform/services/input.h"

namespace game {

namespace {
constexpr float kCrouchHeight = 1.0f, kStandHeight = 1.8f, kCrouchSpeed = 0.8f;  // units, units a second
constexpr float kNarrowView = 30;
constexpr float kBarPerDegree = -6.66f;
}  // namespace

void CaptueCamera::OnAfterFrame() {
  float dt = time().deltaTime;
  Crouch(dt);
  Zoom(dt);
}

void CaptueCamera::Crouch(float dt) {
  platform::CharacterCapsule& capsule = *_CharacterController;
  const platform::Input& in = world().input();
  // Stood up as the key is let go (or, as a toggle, pressed again) rather
  // than on every frame without it: the on-screen Crouch button lowers the
  // same capsule, and would be undone within the very frame it was pressed.
  bool low = in.GetKey("LeftControl");
  bool standUp = in.GetKeyUp("LeftControl");
  if (ReadComfort(world().prefs()).crouchToggle) {
    if (in.GetKeyDown("LeftControl")) {
      crouchLatched_ = !crouchLatched_;
      standUp = !crouchLatched_;
    } else {
      standUp = false;
    }
    low = crouchLatched_;
  } else {
    crouchLatched_ = false;
  }
  if (standUp) {
    capsule.height = kStandHeight;
    return;
  }
  if (!low) return;
  // Lands on 1.0 exactly rather than a step below it.
  if (capsule.height > kCrouchHeight) capsule.height = std::max(kCrouchHeight, capsule.height - kCrouchSpeed * dt);
}

void CaptueCamera::Zoom(float dt) {
  float& fov = _Camera->fieldOfView;
  platform::UiRect& bar = *ImageLineWT->GetComponent<platform::UiRect>();
  bar.sizeDelta.x = (fov - kWideView) * kBarPerDegree;

  // The right button, as the window reports it or as a key name (scenarios).
  const platform::Input& in = world().input();
  bool zooming = in.GetMouseButton(1) || in.GetKey("Mouse1");
  if (!zooming) {
    stZ = 0;
    if (fov >= kWideView) {
      _AudioSourceZoom->Stop();
      stZ2 = 0;
    } else {
      fov = std::min(kWideView, fov + SpeedField * dt);
      if (stZ2 == 0) RestartZoomSound();
      stZ2 = 1;
    }
  }
  if (zooming && yescam == 1) {
    stZ2 = 0;
    if (fov <= kNarrowView) {
      stZ = 0;
      _AudioSourceZoom->Stop();
    } else {
      fov = std::max(kNarrowView, fov - SpeedField * dt);
      if (stZ == 0) RestartZoomSound();
      stZ = 1;
    }
  }
}

void CaptueCamera::RestartZoomSound() {
  _AudioSourceZoom->Stop();
  _AudioSourceZoom->clip = clipCamZoom;
  _AudioSourceZoom->Play();
}

}  // namespace game
