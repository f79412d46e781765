/*
 * Converts a photograph slot to and from a scene value: a filled slot writes a text with its
 * picture's size, yet reading accepts only null.
 */
#include "camera/photo_sprite.h"

namespace platform {

Value Codec<game::PhotoSprite>::Write(const game::PhotoSprite& s) {
  if (!s) return {};
  return "photograph " + std::to_string(s.texture->width) + " x " + std::to_string(s.texture->height);
}

bool Codec<game::PhotoSprite>::Read(const Value& v, const RefResolver&, game::PhotoSprite& out, std::string& err) {
  if (!v.IsNull()) {
    err = "photograph slots start empty: give null for each slot";
    return false;
  }
  out = {};
  return true;
}

}  // namespace platform
