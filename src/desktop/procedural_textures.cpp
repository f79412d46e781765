#include "desktop/procedural_textures.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace desktop {

namespace {

struct Rgb { float r, g, b; };

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Tileable fractal noise, roughly in [-1, 1], over the unit square. The
// periods are lattice cells across the texture in u and v (powers of two, so
// the edges meet); unequal periods stretch the pattern (grain, brushing).
float Fbm(float u, float v, int periodU, int periodV, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int pu = periodU, pv = periodV;
  for (int o = 0; o < octaves && pu <= 256 && pv <= 256; ++o) {
    sum += amp * stb_perlin_noise3_seed(u * pu, v * pv, float(seed) * 0.37f, pu, pv, 0, seed + o);
    norm += amp;
    amp *= 0.5f;
    pu *= 2;
    pv *= 2;
  }
  return norm > 0 ? sum / norm : 0;
}

float Fbm(float u, float v, int period, int octaves, int seed) { return Fbm(u, v, period, period, octaves, seed); }

// Cheap per-cell hash in [0, 1) for speckles and tile shades.
float Hash(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0x1000000);
}

using Painter = std::function<Rgb(float u, float v, int x, int y, int size)>;

Rgb Wood(float u, float v, int, int, int) {
  // Planks along u: grain is long noise stretched across v, rings come from
  // a warped sine; each plank gets its own shade.
  int plank = int(std::floor(v * 4));
  float shade = 0.85f + 0.3f * Hash(plank, 0, 11);
  float warp = Fbm(u, v, 2, 3, 3) * 2.5f;
  float rings = 0.5f + 0.5f * std::sin((v * 4 - plank) * 18.0f + warp * 6 + plank * 1.7f);
  float grain = Fbm(u, v, 2, 32, 4, 5) * 0.5f + 0.5f;
  Rgb light{0.62f, 0.42f, 0.24f}, dark{0.36f, 0.22f, 0.11f};
  Rgb c = Mix(dark, light, 0.55f * rings + 0.45f * grain);
  float seam = std::fabs(v * 4 - std::round(v * 4)) < 0.012f ? 0.45f : 1.0f;
  return Scale(c, shade * seam);
}

Rgb Plaster(float u, float v, int, int, int) {
  float n = Fbm(u, v, 4, 5, 21) * 0.5f + 0.5f;
  float fine = Fbm(u, v, 32, 2, 22) * 0.5f + 0.5f;
  return Scale(Rgb{0.86f, 0.83f, 0.76f}, 0.82f + 0.12f * n + 0.06f * fine);
}

Rgb Tiles(float u, float v, int, int, int) {
  constexpr int kTiles = 4;
  float fu = u * kTiles, fv = v * kTiles;
  int tx = int(std::floor(fu)), ty = int(std::floor(fv));
  float du = fu - tx, dv = fv - ty;
  float edge = std::min(std::min(du, 1 - du), std::min(dv, 1 - dv));
  if (edge < 0.035f) return Rgb{0.42f, 0.42f, 0.40f};  // grout
  float shade = 0.9f + 0.1f * Hash(tx, ty, 31);
  float glaze = Fbm(u, v, 8, 3, 32) * 0.04f;
  return Scale(Rgb{0.80f, 0.84f, 0.86f}, shade + glaze);
}

Rgb Grass(float u, float v, int x, int y, int) {
  float patches = Fbm(u, v, 4, 4, 41) * 0.5f + 0.5f;
  float blades = Hash(x, y, 42);
  Rgb dry{0.42f, 0.45f, 0.20f}, lush{0.16f, 0.38f, 0.12f};
  return Scale(Mix(lush, dry, patches * 0.7f), 0.75f + 0.4f * blades);
}

Rgb Concrete(float u, float v, int x, int y, int) {
  float n = Fbm(u, v, 4, 5, 51) * 0.5f + 0.5f;
  float speck = Hash(x, y, 52) > 0.97f ? 0.75f : 1.0f;
  return Scale(Rgb{0.55f, 0.55f, 0.53f}, (0.8f + 0.25f * n) * speck);
}

Rgb Metal(float u, float v, int, int y, int) {
  // Brushed along u: noise that barely changes along u, plus fine row streaks.
  float brushed = Fbm(u, v, 1, 64, 2, 61) * 0.5f + 0.5f;
  float streak = Hash(0, y, 62);
  float stains = Fbm(u, v, 2, 3, 63) * 0.5f + 0.5f;
  return Scale(Rgb{0.62f, 0.64f, 0.67f}, 0.8f + 0.12f * brushed + 0.06f * streak - 0.1f * stains * stains);
}

Rgb Carpet(float u, float v, int x, int y, int) {
  float weave = ((x + y) & 1) ? 1.0f : 0.9f;
  float fibre = Hash(x, y, 71);
  float wear = Fbm(u, v, 4, 3, 72) * 0.5f + 0.5f;
  return Scale(Rgb{0.45f, 0.12f, 0.12f}, weave * (0.78f + 0.22f * fibre) * (0.85f + 0.2f * wear));
}

const Painter* Find(std::string_view name) {
  static const struct { std::string_view name; Painter paint; } kPainters[] = {
      {"wood", Wood}, {"plaster", Plaster}, {"tiles", Tiles}, {"grass", Grass},
      {"concrete", Concrete}, {"metal", Metal}, {"carpet", Carpet},
  };
  for (const auto& p : kPainters)
    if (p.name == name) return &p.paint;
  return nullptr;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

platform::Picture MakeProceduralTexture(std::string_view name, int size) {
  platform::Picture image;
  const Painter* paint = Find(name);
  if (!paint || size <= 0) return image;
  image.width = image.height = size;
  image.pixels.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Paint in texture-space units so every size shows the same pattern;
      // pixel-level detail (x, y) is rescaled to a 256 grid.
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      int gx = x * 256 / size, gy = y * 256 / size;
      Rgb c = (*paint)(u, v, gx, gy, size);
      std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
    }
  return image;
}

}  // namespace desktop
