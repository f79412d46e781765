#pragma once
// A photograph slot of the camera's viewer: empty, or a sprite over the whole
// of one photograph's picture, centred, as the viewer's image shows it.
#include <memory>
#include <string>

#include "platform/content/images.h"
#include "platform/core/codecs.h"

namespace game {

struct PhotoSprite {
  std::shared_ptr<const platform::Picture> texture;
  explicit operator bool() const { return texture != nullptr; }
};

}  // namespace game

namespace platform {
// Slots start empty: a scene file gives one null per slot ("sprites": [null,
// null, null]); a filled slot reads back as "photograph W x H".
template <> struct Codec<game::PhotoSprite> {
  static std::string Name() { return "photograph slot"; }
  static Value Write(const game::PhotoSprite& s);
  static bool Read(const Value& v, const RefResolver&, game::PhotoSprite& out, std::string& err);
};
}  // namespace platform
