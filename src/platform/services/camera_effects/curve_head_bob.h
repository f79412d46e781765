#pragma once
// The walking sway of a first-person camera. Setup remembers the camera's
// local position and the walked distance of one step; DoHeadBob then gives
// the camera's local position for a moment of the walk at a speed: the
// position at setup moved sideways and up by the bob curve. The curve moves
// on one time unit per step walked sideways, and verticalToHorizontalRatio
// times as fast up and down, so the default curve (two units long) sways to
// each foot once in two steps and dips once a step. The caller sets the
// camera's position from it.
#include <tuple>

#include "platform/services/camera_effects/curve.h"
#include "platform/services/camera_effects/settings_codec.h"
#include "platform/core/object.h"

namespace platform {

class CurveHeadBob {
 public:
  float horizontalBobRange = 0.05f;
  float verticalBobRange = 0.08f;
  // One cycle of sway, values -1 to 1; the time of its last key is one cycle.
  Curve bobCurve{{{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}, {1.5f, -1.f}, {2.f, 0.f}}};
  float verticalToHorizontalRatio = 2;

  void Setup(const Transform& camera, float bobBaseInterval);
  // Advances the cycle by `speed` x `dt` of walking and returns the camera's
  // local position for that point of the cycle.
  vec3 DoHeadBob(float speed, float dt);

  static auto Settings() {
    return std::make_tuple(MakeSetting("horizontalBobRange", &CurveHeadBob::horizontalBobRange),
                           MakeSetting("verticalBobRange", &CurveHeadBob::verticalBobRange),
                           MakeSetting("bobCurve", &CurveHeadBob::bobCurve),
                           MakeSetting("verticalToHorizontalRatio", &CurveHeadBob::verticalToHorizontalRatio));
  }

 private:
  vec3 originalPosition_{0};
  float baseInterval_ = 0;
  float cycleX_ = 0, cycleY_ = 0;
};

template <> struct Codec<CurveHeadBob> : SettingsCodec<CurveHeadBob> {
  static std::string Name() { return "head bob"; }
};

}  // namespace platform
