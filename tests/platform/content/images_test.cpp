/*
 * Checks the PNG code by encoding a small picture and decoding it again, by feeding it input it
 * must refuse with an empty result, and by loading each PNG in the game's sprite folder.
 */
#include "platform/content/images.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

TEST(Images, RgbRoundTripKeepsPixelsAndOrientation) {
  const int w = 5, h = 3;
  std::vector<std::uint8_t> rgb(w * h * 3);
  // The values differ across all 45 bytes, wrapping past 255 (byte 37 is 259 - 256 = 3), so a
  // flipped row or swapped channel shows up.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7);
  std::string png = EncodePng(w, h, 3, rgb.data());
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  Picture back = DecodePng(png);
  ASSERT_EQ(back.width, w);
  ASSERT_EQ(back.height, h);
  for (int i = 0; i < w * h; ++i) {
    EXPECT_EQ(back.pixels[i * 4], rgb[i * 3]) << "pixel " << i;
    EXPECT_EQ(back.pixels[i * 4 + 2], rgb[i * 3 + 2]);
    // Three channels go in and four come out, with the added alpha opaque.
    EXPECT_EQ(back.pixels[i * 4 + 3], 255);
  }
}

TEST(Images, BadInputGivesNothing) {
  EXPECT_TRUE(EncodePng(0, 4, 3, nullptr).empty());
  EXPECT_TRUE(DecodePng("not a png").Empty());
  EXPECT_TRUE(LoadPng("/nonexistent/sprite.png").Empty());
}

TEST(Images, EverySpriteTheGameShipsLoads) {
  int loaded = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "sprites")) {
    if (e.path().extension() != ".png") continue;
    Picture image = LoadPng(e.path().string());
    EXPECT_FALSE(image.Empty()) << e.path();
    ++loaded;
  }
  // Without a lower bound, an empty folder would pass the loop unchecked.
  EXPECT_GE(loaded, 4);
}

}  // namespace
}  // namespace platform
