#pragma once
// The last step of the 3-D picture before it is scaled onto the window: FXAA
// edge smoothing when the quality asks for it and the player's brightness,
// both in one draw at the picture's own size (the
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

  // The brightness is a lift of the dark tones that keeps black black and
  // white white: out = g * in / (1 + (g - 1) * in). Near black it multiplies
  // by g, so the shadows keep their contrast with each other and stay apart
  // from the mid-tones; the curve flattens towards white. (A power curve
  // lifted the near-blacks the most of all and left the whole picture one
  // grey.) g = brightness ^ kGainPower: about 3 at the slider's top (2),
  // about 1/3 at its bottom (0.5), 1 as drawn.
  static constexpr float kGainPower = 1.6f;
  static float DarkGain(float brightness);

  // True when a frame with these settings needs this pass; otherwise a plain
  // copy (or the last image effect) may write the back buffer directly.
  static bool Needed(bool fxaa, float brightness);
  // True when the brightness changes the picture (other than 1).
  static bool Lifts(float brightness);
  // Draws `picture` (width x height texels) into the bound framebuffer's
  // (0, 0, width, height), texel for texel.
  void Draw(GLuint picture, int width, int height, bool fxaa, float brightness);

 private:
  GlProgram& Program(bool fxaa, bool lift);
  std::map<int, GlProgram> programs_;  // by (fxaa, lift) variant
  GLuint vao_ = 0;
};

}  // namespace desktop
