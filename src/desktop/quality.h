#pragma once
// What Application's quality level means on the desktop. The menu stores its
// graphics slider and sets level = slider + 1, so levels 1..3 are the usual
// ones; the engine starts at 1.
//   level <= 0  low:    no anti-aliasing, 128 px textures without mipmaps, 4 lights
//   level 1     medium: no anti-aliasing, 256 px mipmapped textures, 8 lights
//   level 2     high:   2x MSAA, 512 px mipmapped textures, 8 lights
//   level >= 3  ultra:  4x MSAA, 512 px mipmapped textures with 4x anisotropy, 16 lights
// Lights beyond the limit are dropped farthest-first (directional lights are
// kept first). Shadows are not drawn at any level: on software rendering they
// would cost more than the whole frame budget.
namespace desktop {

struct QualitySettings {
  int msaaSamples = 0;
  int textureSize = 256;
  bool mipmaps = true;
  float anisotropy = 1;
  int maxLights = 8;
  friend bool operator==(const QualitySettings&, const QualitySettings&) = default;
};

inline constexpr int kMaxShaderLights = 16;

inline QualitySettings QualityFor(int level) {
  if (level <= 0) return {0, 128, false, 1, 4};
  if (level == 1) return {0, 256, true, 1, 8};
  if (level == 2) return {2, 512, true, 1, 8};
  return {4, 512, true, 4, kMaxShaderLights};
}

}  // namespace desktop
