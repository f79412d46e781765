#pragma once
// One frame of the window: the 3D scene (off screen, render_targets.h), the
// camera's image effects and the UI canvases, finished on the window's back
// buffer. Until the window swaps, the frame can be read back: the renderer is
// the world's screen reader (Application::CaptureScreen) while it lives, so
// --screenshot and the photo camera take what the player sees; it is also
// the world's image-effect renderer (shaders by name) while it lives.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/finish_pass.h"
#include "desktop/image_effects.h"
#include "desktop/quality.h"
#include "desktop/render_targets.h"
#include "desktop/scene_renderer.h"
#include "desktop/ui_renderer.h"
#include "platform/content/images.h"

namespace platform {
class World;
}

namespace desktop {

class FrameRenderer {
 public:
  // Shaders come from assetDir/shaders, sprites from assetDir/sprites.
  FrameRenderer(platform::World& world, const std::filesystem::path& assetDir);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;

  void SetQualityLevel(int level);
  // Settings of one's own instead of a level's (benchmarks and tests that
  // weigh one setting at a time).
  void SetQuality(const QualitySettings& quality);
  // The player's brightness over the 3-D picture (1 = as drawn; finish_pass.h).
  void SetBrightness(float brightness) { brightness_ = brightness; }
  const QualitySettings& Quality() const { return quality_; }
  // Draws the whole frame onto the window's back buffer of the given size.
  void Render(int width, int height);

  int Width() const { return width_; }  // of the last frame
  int Height() const { return height_; }
  // The finished frame, RGB, rows from the top, read from the back buffer.
  // Valid after Render until the swap, so also in end-of-frame routines (they
  // run after the render step and before the window swaps). The inspector,
  // while open, is in the picture too.
  platform::Picture ReadScreen() const;

  const SceneRenderer& Scene() const { return scene_; }
  const UiRenderer& Ui() const { return ui_; }
  // Image effects that drew through a shader in the last frame (effects
  // that copied the picture unchanged do not count).
  int EffectsApplied() const { return effectsApplied_; }
  // Frees the scene's and the UI's cached textures (a phone's low-memory
  // warning); they are made again as they are next drawn. Returns the count.
  int DropCachedTextures() { return scene_.DropTextures() + ui_.DropTextures(); }

 private:
  platform::World& world_;
  QualitySettings quality_;
  RenderTargets targets_;
  SceneRenderer scene_;
  std::shared_ptr<ImageEffects> effects_;
  UiRenderer ui_;
  FinishPass finish_;
  float brightness_ = 1;
  int effectsApplied_ = 0;
  int width_ = 0, height_ = 0;
  // What the world's screen reader reaches this renderer through: the world
  // holds it (and the effects) only weakly, so whichever of the two goes
  // first, nothing is left pointing at the other.
  std::shared_ptr<FrameRenderer*> self_;
};

}  // namespace desktop
