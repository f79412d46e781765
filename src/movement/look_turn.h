#pragma once
// The look turn both look areas share: a drag in pixels, times the turn
// speed, times a reference step of 1/60 s of game time. Pitch stays within
// -80..80 degrees; yaw is never wrapped. `invert` -1 turns both ways round.
//
// The step is fixed, not the frame's delta time: a finger's movement per
// frame already shrinks as the frame rate rises, so multiplying it by the
// frame time as well made the same swipe turn five times as far at 28 fps as
// at 136 fps. At 60 fps the turn is what `rotateSpeed` always gave. Like the
// delta time it follows the time scale: a paused game does not turn.
//
// The player's comfort settings come on top: the look sensitivity multiplies
// the speed, an inverted look flips the vertical turn only.
#include "movement/comfort.h"
#include "platform/core/math.h"

namespace game {

inline constexpr float kLookReferenceStep = 1.f / 60.f;

void TurnByDrag(float& pitch, float& yaw, platform::vec2 drag, float speed, int invert, float timeScale,
                const Comfort& comfort);

// A first-person view never rolls: its rotation is always a yaw about the
// world's up after a pitch about its own right axis, Euler (pitch, yaw, 0).
// The signed pitch (-180..180) of such a rotation.
float SignedPitch(const platform::quat& rotation);
// Eases an upright view a fraction `t` (0..1) of the way toward facing along
// the level `direction`: the yaw by the shorter way round, the pitch toward
// level. Unlike a spherical interpolation between the two rotations, every
// step on the way stays upright.
platform::quat TurnUprightToward(const platform::quat& from, platform::vec3 direction, float t);

}  // namespace game
