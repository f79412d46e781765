/*
 * Angle arithmetic in degrees, without state of its own: one function adds a drag to the caller's
 * pitch and yaw, the others read and ease an upright rotation.
 */
#include "movement/look_turn.h"

#include <algorithm>
#include <cmath>

namespace game {

void TurnByDrag(float& pitch, float& yaw, platform::vec2 drag, float speed, int invert, float timeScale,
                const Comfort& comfort) {
  const float sign = static_cast<float>(invert);
  const float dt = kLookReferenceStep * timeScale;
  speed *= comfort.lookSensitivity;
  if (comfort.invertLook) drag.y = -drag.y;
  // At speed 100, sensitivity 1 and time scale 1, a drag of 6 pixels turns 10 degrees.
  pitch = std::clamp(pitch - dt * (drag.y * speed * sign), -80.f, 80.f);
  yaw = yaw + dt * (drag.x * speed * sign);
}

float SignedPitch(const platform::quat& rotation) {
  const float x = platform::QuatToEuler(rotation).x;
  return x > 180 ? x - 360 : x;
}

platform::quat TurnUprightToward(const platform::quat& from, platform::vec3 direction, float t) {
  t = platform::Clamp01(t);
  const platform::vec3 e = platform::QuatToEuler(from);
  const float target = glm::degrees(std::atan2(direction.x, direction.z));
  // From yaw 350 to target 10 the remainder of -340 is 20, so the turn passes through 0.
  const float turn = std::remainder(target - e.y, 360.f);  // -180..180, the shorter way
  return platform::EulerToQuat({SignedPitch(from) * (1 - t), e.y + turn * t, 0});
}

}  // namespace game
