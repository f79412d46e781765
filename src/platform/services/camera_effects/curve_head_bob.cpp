#include "platform/services/camera_effects/curve_head_bob.h"

#include <cmath>

namespace platform {

void CurveHeadBob::Setup(const Transform& camera, float bobBaseInterval) {
  originalPosition_ = camera.LocalPosition();
  baseInterval_ = bobBaseInterval;
  cycleX_ = cycleY_ = 0;
}

vec3 CurveHeadBob::DoHeadBob(float speed, float dt) {
  const vec3 at = originalPosition_ + vec3(bobCurve.Evaluate(cycleX_) * horizontalBobRange,
                                           bobCurve.Evaluate(cycleY_) * verticalBobRange, 0);
  // A step interval of 0 (or a curve without length) has no cycle to run
  // through: the camera then stays at the first point instead of flying off
  // on a division by zero.
  const float length = bobCurve.Duration();
  if (baseInterval_ > 0 && length > 0) {
    const float advance = speed * dt / baseInterval_;
    cycleX_ = std::fmod(cycleX_ + advance, length);
    cycleY_ = std::fmod(cycleY_ + advance * verticalToHorizontalRatio, length);
  }
  return at;
}

}  // namespace platform
