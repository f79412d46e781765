#pragma once
// What a gamepad does in the game, in one place for the window's pads and the
// scenario runner's pad step: the left stick walks ("Horizontal",
// "Vertical"), the right stick looks ("LookHorizontal", "LookVertical"), and
// the buttons, named by where they sit, hold virtual buttons or keys:
// south jumps, east crouches, west takes the offered button, start is Escape.
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

struct PadButtonRole {
  std::string_view name;      // "south", "east", "west", "start"
  const char* button;         // the virtual button it holds, or nullptr
  const char* key;            // the key it holds, or nullptr
};

std::span<const PadButtonRole> PadButtonRoles();
const PadButtonRole* FindPadButton(std::string_view name);  // nullptr if unknown

// A stick at rest never sits exactly at 0: the inner fifth of a raw position
// (-1..1 each way, y up) is rest, and tilt grows smoothly from 0 at its edge
// to 1 at the rim.
vec2 PadStick(vec2 raw);

}  // namespace platform
