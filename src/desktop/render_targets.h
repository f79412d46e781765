#pragma once
// The off-screen images of one frame. The 3D scene is drawn into `scene`
// (multisampled when the quality asks for it), resolved into `resolved` for
// the image effects, and the finished picture, UI included, is `frame`: what
// the window shows, what screenshots and photographs read. Drawing to our own
// images keeps captures independent of the window being mapped or covered.
#include <epoxy/gl.h>

namespace desktop {

struct ColorTarget {
  GLuint fbo = 0, texture = 0;
};

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;

  // Recreates the images when the size or sample count changed.
  void Resize(int width, int height, int samples);
  int Width() const { return width_; }
  int Height() const { return height_; }

  GLuint SceneFbo() const { return sceneFbo_; }
  // Copies the scene into `target` (resolving multisampling).
  void ResolveSceneInto(const ColorTarget& target) const;
  const ColorTarget& Resolved() const { return resolved_; }
  const ColorTarget& Spare() const { return spare_; }
  const ColorTarget& Frame() const { return frame_; }

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = -1;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  ColorTarget resolved_, spare_, frame_;
};

}  // namespace desktop
