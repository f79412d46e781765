#pragma once
// PNG encoding and decoding through Debian's compiled stb (libstb.so).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/procedural_textures.h"

namespace desktop {

// `pixels` are rows from the top, `channels` (3 or 4) bytes a pixel, packed.
std::string EncodePng(int width, int height, int channels, const std::uint8_t* pixels);
// RGBA rows from the top; empty on a bad file.
TextureImage DecodePng(std::string_view bytes);
TextureImage LoadPng(const std::string& path);

}  // namespace desktop
