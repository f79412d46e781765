#pragma once
// The names under which keys reach platform::Input::SetKey / GetKey. They
// follow the usual game-engine key codes so scripts read naturally:
//   letters "A".."Z", digits "Alpha0".."Alpha9", keypad "Keypad0".."Keypad9",
//   "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert",
//   "Home", "End", "PageUp", "PageDown", "UpArrow", "DownArrow", "LeftArrow",
//   "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
//   "LeftAlt", "RightAlt", "F1".."F12", "Minus", "Equals", "Comma", "Period",
//   "Slash", "KeypadEnter".
// Mouse buttons also arrive as keys "Mouse0" (left), "Mouse1" (right) and
// "Mouse2" (middle), besides Input::SetMouseButton(0 / 1 / 2).
#include <SDL.h>

#include <string>

namespace desktop {

// "" for a key the game has no name for.
std::string KeyName(SDL_Keycode key);

}  // namespace desktop
