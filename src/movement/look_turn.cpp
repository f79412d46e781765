#include "movement/look_turn.h"

#include <algorithm>

namespace game {

void TurnByDrag(float& pitch, float& yaw, platform::vec2 drag, float speed, int invert, float timeScale,
                const Comfort& comfort) {
  const float sign = static_cast<float>(invert);
  const float dt = kLookReferenceStep * timeScale;
  speed *= comfort.lookSensitivity;
  if (comfort.invertLook) drag.y = -drag.y;
  pitch = std::clamp(pitch - dt * (drag.y * speed * sign), -80.f, 80.f);
  yaw = yaw + dt * (drag.x * speed * sign);
}

}  // namespace game
