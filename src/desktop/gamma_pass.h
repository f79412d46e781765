#pragma once
// The player's brightness setting: a gamma curve over the finished 3-D
// picture in the window's back buffer (the HUD is drawn after it and keeps
// its colours). Gamma 1 costs nothing; otherwise the back buffer is copied to
// a texture and drawn back through out = in ^ (1 / gamma).
#include <epoxy/gl.h>

#include "desktop/gl_program.h"

namespace desktop {

class GammaPass {
 public:
  GammaPass();
  ~GammaPass();
  GammaPass(const GammaPass&) = delete;
  GammaPass& operator=(const GammaPass&) = delete;

  void Apply(int width, int height, float gamma);

 private:
  GlProgram program_;
  GLuint vao_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace desktop
