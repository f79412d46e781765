#pragma once
// The landing dip of a first-person camera: a routine that lowers an offset
// to bobAmount over bobDuration seconds and raises it back over as long
// again, a frame at a time on scaled time. The owner subtracts Offset() from
// the camera's height. Starting a new dip ends the one still running, so two
// landings in quick succession never fight over the offset.
#include <tuple>

#include "platform/services/camera_effects/settings_codec.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace platform {

class LerpJumpBob {
 public:
  float bobDuration = 0.15f;  // seconds down, and as many back up
  float bobAmount = 0.1f;     // depth of the dip, world units

  float Offset() const { return offset_; }
  // Run it as a routine of the script that owns this bob; `time` is its world's.
  Routine DoBobCycle(const Time& time);

  static auto Settings() {
    return std::make_tuple(MakeSetting("bobDuration", &LerpJumpBob::bobDuration),
                           MakeSetting("bobAmount", &LerpJumpBob::bobAmount));
  }

 private:
  float offset_ = 0;
  unsigned cycle_ = 0;  // bumped by every new dip
};

template <> struct Codec<LerpJumpBob> : SettingsCodec<LerpJumpBob> {
  static std::string Name() { return "jump bob"; }
};

}  // namespace platform
