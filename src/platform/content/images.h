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
// The largest picture a PNG may hold: each side at most kMaxPictureSide and
// at most kMaxPicturePixels in all (an 8K screen capture fits), so a small
// file that inflates to gigabytes is refused before anything is allocated.
constexpr int kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 32ll << 20;  // 128 MiB as RGBA

// RGBA; empty on a bad or oversized file, with the reason in `error`.
Picture DecodePng(std::string_view bytes, std::string* error = nullptr);
Picture LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
// Writes the picture as a PNG file (crash-safe); false when it cannot.
bool SavePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace platform
