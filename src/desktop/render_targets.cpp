/*
 * Creates and frees the framebuffers, textures and renderbuffers a frame is drawn into. Resize
 * must come first: it builds the scene image and records the size that the ping and pong targets
 * take when they are first asked for. With multisampling the scene lives in renderbuffers and has
 * to be blitted into a texture before it can be sampled; without it the scene is a texture
 * already. The GL context must be current in all of this, the destructor included.
 */
#include "desktop/render_targets.h"

#include <stdexcept>
#include <string>

namespace desktop {

namespace {
// Leaves the new framebuffer and texture bound, so callers that care about the binding must set it
// again.
ColorTarget MakeColorTarget(int w, int h) {
  ColorTarget t;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("colour render target incomplete");
  return t;
}

void Free(ColorTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.texture) glDeleteTextures(1, &t.texture);
  // Zeroed ids mark the target as not made, which lets Made build it again and makes a second Free
  // harmless.
  t = {};
}
}  // namespace

RenderTargets::~RenderTargets() { Release(); }

void RenderTargets::Release() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneTexture_) glDeleteTextures(1, &sceneTexture_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneColor_ = sceneTexture_ = sceneDepth_ = 0;
  Free(resolved_);
  Free(ping_);
  Free(pong_);
}

void RenderTargets::Resize(int width, int height, int samples) {
  // A minimised window may report 0, so each side is kept at 1 or more.
  width = width < 1 ? 1 : width;
  height = height < 1 ? 1 : height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison below; otherwise asking for 8 samples where the driver allows 4
  // would rebuild everything on each call.
  if (samples > maxSamples) samples = maxSamples;
  // The size starts at 0 and the width here is at least 1, so the first call always goes on to
  // build.
  if (width == width_ && height == height_ && samples == samples_) return;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;

  glGenRenderbuffers(1, &sceneDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  // With 0 samples this allocates ordinary single-sample storage, so one call serves both branches
  // and depth always matches the colour image's sample count.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  if (samples > 0) {
    glGenRenderbuffers(1, &sceneColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    resolved_ = MakeColorTarget(width, height);
  } else {
    ColorTarget plain = MakeColorTarget(width, height);
    // Ownership of both ids moves to the scene members, and Release deletes them from there;
    // resolved_ stays empty in this case.
    sceneFbo_ = plain.fbo;
    sceneTexture_ = plain.texture;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("scene render target incomplete (status " + std::to_string(status) + ")");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Builds a target on first use at the current size. Before the first Resize the width is 0 and the
// target comes back empty.
const ColorTarget& RenderTargets::Made(ColorTarget& target) {
  if (!target.fbo && width_ > 0) {
    // MakeColorTarget binds its own framebuffer, so the caller's binding is saved and put back;
    // asking for a target in the middle of a pass does not redirect drawing.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    target = MakeColorTarget(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
  }
  return target;
}

GLuint RenderTargets::SceneTexture() const {
  if (samples_ <= 0) return sceneTexture_;
  // Blits anew on each call, so the texture holds the scene as it is at that moment. It also
  // leaves framebuffer 0 bound, unlike the plain path above.
  ResolveSceneInto(resolved_);
  return resolved_.texture;
}

void RenderTargets::ResolveSceneInto(const ColorTarget& target) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
  // Source and destination rectangles are the same because GL does not scale while resolving
  // samples. Only colour is copied, so the target gets no depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace desktop
