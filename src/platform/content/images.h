#pragma once
// Pictures in memory and as PNG files: screen captures (photographs and test
// shots), sprites, and pictures made at run time for the UI.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Picture {
  int width = 0, height = 0;
  int channels = 4;                  // 3: RGB, 4: RGBA
  std::vector<std::uint8_t> pixels;  // rows from the top, packed
  bool Empty() const { return pixels.empty(); }
};

// `pixels` are rows from the top, `channels` (3 or 4) bytes a pixel, packed.
// Empty on bad input.
std::string EncodePng(int width, int height, int channels, const std::uint8_t* pixels);
std::string EncodePng(const Picture& picture);
// RGBA; empty on a bad file.
Picture DecodePng(std::string_view bytes);
Picture LoadPng(const std::filesystem::path& path);
// Writes the picture as a PNG file (crash-safe); false when it cannot.
bool SavePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace platform
