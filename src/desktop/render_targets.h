#pragma once
// The off-screen images of one frame. The 3D scene is drawn into the scene
// image (multisampled when the quality asks for it, else a plain texture the
// image effects read without a copy); chains of several effects pass their
// intermediate pictures through `ping` and `pong`, made on first use (a
// frame with neither effects nor a finish pass needs neither). The last step writes the
// window's back buffer: on software GL every full-screen copy costs about as
// much as an effect, so the picture is finished where it is shown.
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
  bool Multisampled() const { return samples_ > 0; }
  // The scene as a texture (resolving multisampling into a copy first).
  GLuint SceneTexture() const;
  GLuint ResolvedFbo() const { return resolved_.fbo; }  // after SceneTexture, when multisampled
  // Copies the scene into `target` (resolving multisampling).
  void ResolveSceneInto(const ColorTarget& target) const;
  const ColorTarget& Ping() { return Made(ping_); }
  const ColorTarget& Pong() { return Made(pong_); }

 private:
  void Release();
  const ColorTarget& Made(ColorTarget& target);
  int width_ = 0, height_ = 0, samples_ = -1;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneTexture_ = 0, sceneDepth_ = 0;
  ColorTarget resolved_, ping_, pong_;
};

}  // namespace desktop
