#pragma once
// One frame of the window: the 3D scene, the camera's image effects, the UI
// canvases, into the off-screen frame image (render_targets.h); then shown on
// the window. The finished frame can be read back as pixels or as a PNG:
// --screenshot uses it, and so can the photo camera (see CapturePng).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/image_effects.h"
#include "desktop/quality.h"
#include "desktop/render_targets.h"
#include "desktop/scene_renderer.h"
#include "desktop/ui_renderer.h"

namespace platform {
class World;
}

namespace desktop {

class FrameRenderer {
 public:
  // Shaders come from assetDir/shaders, sprites from assetDir/sprites.
  FrameRenderer(platform::World& world, const std::filesystem::path& assetDir);

  void SetQualityLevel(int level);
  const QualitySettings& Quality() const { return quality_; }
  // Draws the whole frame at the given pixel size.
  void Render(int width, int height);
  // Copies the finished frame onto a framebuffer (0: the window's back buffer).
  void PresentTo(unsigned framebuffer, int width, int height) const;

  int Width() const { return targets_.Width(); }
  int Height() const { return targets_.Height(); }
  // The finished frame, RGB, rows from the top. Valid after Render (also in
  // end-of-frame routines, which run after the render step and before the
  // window swaps).
  std::vector<std::uint8_t> ReadRgb() const;
  // The same as a PNG file's bytes (RGB, no alpha): what a photograph or a
  // screenshot stores.
  std::string CapturePng() const;

  const SceneRenderer& Scene() const { return scene_; }
  const UiRenderer& Ui() const { return ui_; }
  int EffectsApplied() const { return effectsApplied_; }

 private:
  platform::World& world_;
  QualitySettings quality_;
  RenderTargets targets_;
  SceneRenderer scene_;
  ImageEffects effects_;
  UiRenderer ui_;
  int effectsApplied_ = 0;
};

}  // namespace desktop
