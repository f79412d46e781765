/*
 * Turns an SDL key code into the text key the input layer uses. Letters, digits, function keys and
 * keypad 1 to 9 sit in unbroken runs of codes, so their names are worked out from the offset into
 * the run; the remaining named keys go through a switch. A key found in neither gives an empty
 * string, which callers must treat as no name.
 */
#include "desktop/key_names.h"

namespace desktop {

namespace {
// Appended rather than `"F" + std::to_string(..)`: GCC 12 at -O3 reports a
// false -Wrestrict overlap for a literal added to a temporary string.
std::string Numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}
}  // namespace

std::string KeyName(SDL_Keycode key) {
  // SDL reports the unshifted lowercase code whether or not Shift is held, so SDLK_c is offset 2
  // and gives "C".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return Numbered("Alpha", key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Numbered("F", key - SDLK_F1 + 1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Numbered("Keypad", key - SDLK_KP_1 + 1);
  switch (key) {
    // SDL places keypad 0 after keypad 9, so it cannot join the run above, where it would come out
    // as "Keypad10".
    case SDLK_KP_0: return "Keypad0";
    case SDLK_KP_ENTER: return "KeypadEnter";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_INSERT: return "Insert";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_MINUS: return "Minus";
    case SDLK_EQUALS: return "Equals";
    case SDLK_COMMA: return "Comma";
    case SDLK_PERIOD: return "Period";
    case SDLK_SLASH: return "Slash";
    default: return "";
  }
}

}  // namespace desktop
