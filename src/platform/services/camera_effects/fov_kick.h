#pragma once
// The field-of-view kick of a running first-person camera: KickUp widens the
// camera's view by up to fovIncrease degrees over timeToIncrease seconds,
// following increaseCurve (0 to 1); KickDown brings it back over
// timeToDecrease. Both are routines of the owning script, a frame at a time
// on scaled time; a new kick ends the one still running and carries on from
// where it stood.
#include <tuple>

#include "platform/services/camera_effects/curve.h"
#include "platform/services/camera_effects/settings_codec.h"
#include "platform/services/render.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace platform {

class FovKick {
 public:
  float fovIncrease = 3;
  float timeToIncrease = 1;
  float timeToDecrease = 1;
  Curve increaseCurve{{{0.f, 0.f}, {1.f, 1.f}}};

  // Remembers the camera and its field of view at rest.
  void Setup(Camera& camera);
  Routine KickUp(const Time& time);
  Routine KickDown(const Time& time);

  static auto Settings() {
    return std::make_tuple(MakeSetting("fovIncrease", &FovKick::fovIncrease),
                           MakeSetting("timeToIncrease", &FovKick::timeToIncrease),
                           MakeSetting("timeToDecrease", &FovKick::timeToDecrease),
                           MakeSetting("increaseCurve", &FovKick::increaseCurve));
  }

 private:
  Routine Run(const Time& time, float target, float seconds);
  Ref<Camera> camera_;
  float originalFov_ = 0;
  float progress_ = 0;  // 0 at rest, 1 fully kicked
  unsigned kick_ = 0;   // bumped by every new kick
};

template <> struct Codec<FovKick> : SettingsCodec<FovKick> {
  static std::string Name() { return "field-of-view kick"; }
};

}  // namespace platform
