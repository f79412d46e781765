#pragma once
// The last step of the 3-D picture before it is scaled onto the window: FXAA
// edge smoothing when the quality asks for it and the player's brightness
// (out = in ^ (1 / gamma)), both in one draw at the picture's own size (the
// render scale's, 2/3 of the window's at medium). Software GL pays for every
// shaded pixel: smoothing while scaling up would shade 2.25 times as many
// with every one of its taps, which measured dearer than this draw and the
// plain scaling copy after it. The HUD is drawn afterwards and keeps its
// colours. When the camera has image effects and the brightness is plain,
// the first effect smooths the picture as it reads it instead
// (ImageEffects), and this pass is not drawn at all.
#include <epoxy/gl.h>

#include <map>

#include "desktop/gl_program.h"

namespace desktop {

// GLSL for a fragment shader: `vec3 Smoothed(sampler2D picture, ivec2 p)`,
// the picture's texel p with FXAA applied.
extern const char* const kSmoothing;

class FinishPass {
 public:
  FinishPass();
  ~FinishPass();
  FinishPass(const FinishPass&) = delete;
  FinishPass& operator=(const FinishPass&) = delete;

  // True when a frame with these settings needs this pass; otherwise a plain
  // copy (or the last image effect) may write the back buffer directly.
  static bool Needed(bool fxaa, float gamma);
  // True when the brightness changes the picture (gamma other than 1).
  static bool Gamma(float gamma);
  // Draws `picture` (width x height texels) into the bound framebuffer's
  // (0, 0, width, height), texel for texel.
  void Draw(GLuint picture, int width, int height, bool fxaa, float gamma);

 private:
  GlProgram& Program(bool fxaa, bool gamma);
  std::map<int, GlProgram> programs_;  // by (fxaa, gamma) variant
  GLuint vao_ = 0;
};

}  // namespace desktop
