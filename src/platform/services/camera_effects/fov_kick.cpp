/*
 * A kick moves one shared progress value towards 1 or 0 and sets the view from it, so reversing
 * halfway starts from the current width.
 */
#include "platform/services/camera_effects/fov_kick.h"

#include "platform/core/math.h"

namespace platform {

void FovKick::Setup(Camera& camera) {
  camera_ = RefTo(&camera);
  originalFov_ = camera.fieldOfView;
  progress_ = 0;
}

Routine FovKick::KickUp(const Time& time) { return Run(time, 1, timeToIncrease); }
Routine FovKick::KickDown(const Time& time) { return Run(time, 0, timeToDecrease); }

Routine FovKick::Run(const Time& time, float target, float seconds) {
  const unsigned mine = ++kick_;
  while (camera_) {
    // With seconds at 2 and a frame of 0.5, progress moves by 0.25.
    progress_ = seconds > 0 ? MoveTowards(progress_, target, time.deltaTime / seconds) : target;
    camera_->fieldOfView = originalFov_ + increaseCurve.Evaluate(progress_) * fovIncrease;
    if (progress_ == target) co_return;
    co_await NextFrame();
    // A newer kick took over during the wait.
    if (kick_ != mine) co_return;
  }
}

}  // namespace platform
