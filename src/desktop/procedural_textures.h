#pragma once
// The procedural surface textures that MeshRenderer.texture names: "wood",
// "plaster", "tiles", "grass", "concrete", "metal", "carpet". Each is drawn in
// code (no image files), tiles seamlessly, and is the same on every run. The
// colours are the material's own; MeshRenderer.color tints them (white keeps
// them as drawn).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/images.h"

namespace desktop {

// A square texture of `size` pixels (a power of two); empty for an unknown name.
platform::Picture MakeProceduralTexture(std::string_view name, int size);

}  // namespace desktop
