#include "platform/services/camera_effects/lerp_jump_bob.h"

#include "platform/core/math.h"

namespace platform {

Routine LerpJumpBob::DoBobCycle(const Time& time) {
  const unsigned mine = ++cycle_;
  // Down, then up; each half lasts bobDuration (a zero duration jumps straight
  // to its end instead of dividing by zero).
  for (int half = 0; half < 2; ++half) {
    float t = 0;
    const float from = half == 0 ? 0.f : bobAmount, to = half == 0 ? bobAmount : 0.f;
    while (t < bobDuration) {
      offset_ = Lerp(from, to, t / bobDuration);
      t += time.deltaTime;
      co_await NextFrame();
      if (cycle_ != mine) co_return;
    }
  }
  offset_ = 0;
}

}  // namespace platform
