/*
 * Reduces a generated RGBA picture to a few numbers and holds them against wide limits, so no
 * reference image is needed. Luma turns the pixels into a mean brightness and a spread, and
 * SeamRatio measures how hard the jump is where the right edge meets the left one. The
 * parameterised test applies both to each listed material name and generates the picture a second
 * time to compare the bytes. Two plain tests then cover differences between materials and the
 * empty result for bad input.
 */
#include "desktop/procedural_textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace desktop {
namespace {

struct Stats {
  double mean = 0, spread = 0;
};

// The spread is the standard deviation, from the mean of squares minus the square of the mean.
// Greys half 100 and half 104 give 10408 - 10404 = 4, so a spread of 2. The picture must have at
// least one pixel.
Stats Luma(const platform::Picture& t) {
  double sum = 0, sq = 0;
  size_t n = static_cast<size_t>(t.width) * t.height;
  for (size_t i = 0; i < n; ++i) {
    double l = 0.3 * t.pixels[i * 4] + 0.59 * t.pixels[i * 4 + 1] + 0.11 * t.pixels[i * 4 + 2];
    sum += l;
    sq += l * l;
  }
  Stats s;
  s.mean = sum / n;
  // Rounding can push the variance of a flat picture just below zero, and the square root would
  // then be NaN.
  s.spread = std::sqrt(std::max(0.0, sq / n - s.mean * s.mean));
  return s;
}

// Mean absolute step across the wrap seam compared with a step inside the
// image: a texture that tiles has no visible seam.
double SeamRatio(const platform::Picture& t) {
  auto at = [&](int x, int y, int c) { return double(t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + c]); };
  double seam = 0, inside = 0;
  for (int y = 0; y < t.height; ++y)
    for (int c = 0; c < 3; ++c) {
      seam += std::fabs(at(t.width - 1, y, c) - at(0, y, c));
      inside += std::fabs(at(t.width / 2, y, c) - at(t.width / 2 - 1, y, c));
    }
  // The floor of 1 avoids dividing by zero when the two middle columns are equal.
  return seam / std::max(1.0, inside);
}

class ProceduralTexture : public testing::TestWithParam<std::string> {};

TEST_P(ProceduralTexture, IsOpaqueVariedTileableAndRepeatable) {
  platform::Picture a = MakeProceduralTexture(GetParam(), 128);
  ASSERT_EQ(a.width, 128);
  ASSERT_EQ(a.pixels.size(), 128u * 128u * 4u);
  for (size_t i = 3; i < a.pixels.size(); i += 4) ASSERT_EQ(a.pixels[i], 255);
  Stats s = Luma(a);
  EXPECT_GT(s.mean, 20) << "too dark to read under a dim light";
  EXPECT_LT(s.mean, 235);
  EXPECT_GT(s.spread, 2.0) << "a flat colour is not a texture";
  EXPECT_LT(SeamRatio(a), 3.0) << "visible seam where the texture repeats";
  EXPECT_EQ(a.pixels, MakeProceduralTexture(GetParam(), 128).pixels) << "must be the same on every run";
}

INSTANTIATE_TEST_SUITE_P(Names, ProceduralTexture,
                         testing::Values("wood", "plaster", "tiles", "grass", "concrete", "metal", "carpet"));

TEST(ProceduralTextures, DifferentMaterialsLookDifferent) {
  EXPECT_NE(MakeProceduralTexture("wood", 64).pixels, MakeProceduralTexture("carpet", 64).pixels);
  EXPECT_GT(Luma(MakeProceduralTexture("plaster", 64)).mean, Luma(MakeProceduralTexture("carpet", 64)).mean);
}

TEST(ProceduralTextures, UnknownNameOrSizeGivesNothing) {
  EXPECT_TRUE(MakeProceduralTexture("marble", 64).Empty());
  EXPECT_TRUE(MakeProceduralTexture("", 64).Empty());
  EXPECT_TRUE(MakeProceduralTexture("wood", 0).Empty());
}

}  // namespace
}  // namespace desktop
