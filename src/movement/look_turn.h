#pragma once
// The look turn both look areas share: a drag in pixels, times the turn
// speed, times the frame time. Pitch stays within -80..80 degrees; yaw is
// never wrapped. `invert` -1 turns both ways round.
#include "platform/core/math.h"

namespace game {

void TurnByDrag(float& pitch, float& yaw, platform::vec2 drag, float dt, float speed, int invert);

}  // namespace game
