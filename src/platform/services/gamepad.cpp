#include "platform/services/gamepad.h"

#include <algorithm>

namespace platform {

namespace {
constexpr PadButtonRole kRoles[] = {
    {"south", "Jump", nullptr},
    // The camera holds the capsule low only while left Control is held, so
    // the crouch button holds it too, or the player would stand up at once.
    {"east", "Crouchbtn", "LeftControl"},
    {"west", "Use", nullptr},
    {"start", nullptr, "Escape"},
};
constexpr float kStickDeadZone = 0.2f;
}  // namespace

std::span<const PadButtonRole> PadButtonRoles() { return kRoles; }

const PadButtonRole* FindPadButton(std::string_view name) {
  for (const auto& r : kRoles)
    if (r.name == name) return &r;
  return nullptr;
}

vec2 PadStick(vec2 raw) {
  const float len = glm::length(raw);
  if (len <= kStickDeadZone) return vec2(0);
  const float scaled = std::min(1.f, (len - kStickDeadZone) / (1.f - kStickDeadZone));
  return raw * (scaled / len);
}

}  // namespace platform
