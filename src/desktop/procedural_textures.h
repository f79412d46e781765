#pragma once
// The procedural surface textures that MeshRenderer.texture names: "wood",
// "plaster", "tiles", "grass", "concrete", "metal", "carpet". Each is drawn in
// code (no image files), tiles seamlessly, and is the same on every run. The
// colours are the material's own; MeshRenderer.color tints them (white keeps
// them as drawn).
#include <cstdint>
#include <string_view>
#include <vector>

namespace desktop {

struct TextureImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  bool Empty() const { return rgba.empty(); }
};

// A square texture of `size` pixels (a power of two); empty for an unknown name.
TextureImage MakeProceduralTexture(std::string_view name, int size);

}  // namespace desktop
