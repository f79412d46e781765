#pragma once
// What Application's quality level means on the desktop. The menu stores its
// graphics slider and sets level = slider + 1, so levels 1..3 are the usual
// ones; the engine starts at 1.
//   level <= 0  low:    3D at half resolution, 128 px textures without mipmaps, 4 lights
//   level 1     medium: 3D at 2/3 resolution with FXAA, 256 px mipmapped textures,
//                       8 lights
//   level 2     high:   3D at full resolution with 2x MSAA, 512 px textures, 8 lights,
//                       highlights
//   level >= 3  ultra:  full resolution, 4x MSAA, 512 px trilinear textures with
//                       4x anisotropy, 16 lights, highlights
// Anti-aliasing: none at the lowest level; FXAA at medium, in one pass with
// the brightness at the 3-D picture's size (finish_pass.h), because 2x MSAA
// there nearly doubles the Sandbox frame on software GL (3.9 to 6.6 ms at
// 1280 x 720) where FXAA adds about 1.2 ms; multisampling from the high
// level up.
// Each draw is lit only by the lights that reach its mesh.
// The UI is always drawn at the window's full resolution; only the 3D picture
// is scaled (software GL pays for every shaded pixel).
// Lights beyond the limit are dropped farthest-first (directional lights are
// kept first). Shadows are not drawn at any level: on software rendering they
// would cost more than the whole frame budget.
namespace desktop {

struct QualitySettings {
  float renderScale = 1;  // 3D picture size / window size
  int msaaSamples = 0;
  int textureSize = 256;
  bool mipmaps = true;
  float anisotropy = 1;
  int maxLights = 8;
  bool specular = false;  // highlights on lit surfaces
  bool fxaa = false;      // edge smoothing as the picture is finished
  friend bool operator==(const QualitySettings&, const QualitySettings&) = default;
};

inline constexpr int kMaxShaderLights = 16;

inline QualitySettings QualityFor(int level) {
  if (level <= 0) return {0.5f, 0, 128, false, 1, 4, false, false};
  if (level == 1) return {2.f / 3.f, 0, 256, true, 1, 8, false, true};
  if (level == 2) return {1, 2, 512, true, 1, 8, true, false};
  return {1, 4, 512, true, 4, kMaxShaderLights, true, false};
}

}  // namespace desktop
