/*
 * Applies a gamma curve to the window's back buffer by copying it into a texture and drawing that
 * back over it. The copy is needed because a shader cannot sample the default framebuffer. The
 * texture is kept between calls and gets new storage only when the size changes.
 */
#include "desktop/gamma_pass.h"

#include <cmath>

namespace desktop {

namespace {
const char* kFragment = R"(#version 330 core
in vec2 vUv;
out vec4 color;
uniform sampler2D uPicture;
uniform float uInverseGamma;
void main() {
  vec3 c = texture(uPicture, vUv).rgb;
  color = vec4(pow(max(c, vec3(0.0)), vec3(uInverseGamma)), 1.0);
}
)";
}  // namespace

GammaPass::GammaPass() : program_(kFullScreenVertex, kFragment, "gamma") { glGenVertexArrays(1, &vao_); }

GammaPass::~GammaPass() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GammaPass::Apply(int width, int height, float gamma) {
  // Written as a negated comparison so that a NaN gamma also returns here.
  if (!(gamma > 0) || std::abs(gamma - 1.f) < 1e-3f || width <= 0 || height <= 0) return;
  if (!texture_) glGenTextures(1, &texture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (width != width_ || height != height_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 filled, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
  program_.Use();
  glUniform1i(program_.Uniform("uPicture"), 0);
  // Gamma 2 gives an exponent of 0.5, so a channel of 0.25 is drawn as 0.5.
  glUniform1f(program_.Uniform("uInverseGamma"), 1.f / gamma);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace desktop
