#include "desktop/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/services/application.h"
#include "platform/content/images.h"
#include "platform/services/image_effect.h"
#include "platform/services/render.h"
#include "platform/core/world.h"

namespace desktop {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FrameRenderer::FrameRenderer(platform::World& world, const std::filesystem::path& assetDir)
    : world_(world),
      quality_(QualityFor(1)),
      effects_(std::make_shared<ImageEffects>(assetDir / "shaders", world.log)),
      ui_(assetDir / "sprites", kFontFile, world.log),
      self_(std::make_shared<FrameRenderer*>(this)) {
  scene_.SetQuality(quality_);
  world_.app().SetScreenReader([self = std::weak_ptr<FrameRenderer*>(self_)] {
    std::shared_ptr<FrameRenderer*> renderer = self.lock();
    return renderer ? (*renderer)->ReadScreen() : platform::Picture();
  });
  world_.app().SetImageEffects(effects_);
}

// Leaves the world alone: it may be going itself (a render callback that owns
// the renderer dies with the world), and it holds nothing of ours strongly.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetQualityLevel(int level) { SetQuality(QualityFor(level)); }

void FrameRenderer::SetQuality(const QualitySettings& quality) {
  quality_ = quality;
  scene_.SetQuality(quality_);
}

void FrameRenderer::Render(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  width_ = width;
  height_ = height;
  targets_.Resize(std::max(1, int(float(width) * quality_.renderScale + 0.5f)),
                  std::max(1, int(float(height) * quality_.renderScale + 0.5f)), quality_.msaaSamples);
  const int sw = targets_.Width(), sh = targets_.Height();
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.SceneFbo());
  scene_.Draw(world_, sw, sh);

  // The camera's enabled effects, in component order, ping-pong between two
  // images at the scene's size; the finish pass (smoothing, brightness) takes
  // the result into the other one. With effects and a plain brightness the
  // first effect smooths the picture as it reads it instead, which spares a
  // full-screen pass. The last of these steps may write the window's back
  // buffer itself (an effect at the window's size); otherwise the picture is
  // copied (scaled, multisampling resolved) onto it.
  std::vector<platform::CameraEffect> effects = platform::CameraImageEffects(world_);
  const bool lift = FinishPass::Lifts(brightness_);
  bool smoothing = quality_.fxaa;  // still to be done
  effectsApplied_ = 0;
  unsigned picture = 0;
  GLuint pictureFbo = targets_.SceneFbo();
  if (!effects.empty() || FinishPass::Needed(smoothing, brightness_)) picture = targets_.SceneTexture();
  bool toPing = true;  // which of the two images the next step draws into
  auto target = [&]() -> const ColorTarget& { return toPing ? targets_.Ping() : targets_.Pong(); };
  auto drewInto = [&](const ColorTarget& t) {
    picture = t.texture;
    pictureFbo = t.fbo;
    toPing = !toPing;
  };
  bool onScreen = false;
  for (size_t i = 0; i < effects.size(); ++i) {
    const bool smoothHere = smoothing && !lift && i == 0;
    const bool toScreen = !smoothing && !lift && i + 1 == effects.size();
    const ColorTarget* into = toScreen ? nullptr : &target();
    EffectStage stage(*effects_, picture, into ? into->fbo : 0, into ? sw : width, into ? sh : height, smoothHere);
    platform::ImageEffectHandler* handler = effects[i].handler;
    world_.Guard(*effects[i].component, "OnRenderImage", [&] { handler->OnRenderImage(stage); });
    stage.Finish();
    effectsApplied_ += stage.Shaded() ? 1 : 0;
    smoothing = smoothing && !stage.Smoothed();
    onScreen = toScreen;
    if (into) drewInto(*into);
  }
  if (FinishPass::Needed(smoothing, brightness_)) {
    const ColorTarget& into = target();
    glBindFramebuffer(GL_FRAMEBUFFER, into.fbo);
    finish_.Draw(picture, sw, sh, smoothing, brightness_);
    drewInto(into);
  }
  if (!onScreen) {
    bool same = sw == width && sh == height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo);
    // A multisampled image only copies 1:1, and on OpenGL ES only into the
    // same format, which the window's need not be: resolve it first.
    if (pictureFbo == targets_.SceneFbo() && (!same || !epoxy_is_desktop_gl()) && targets_.Multisampled()) {
      targets_.SceneTexture();
      glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.ResolvedFbo());
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ui_.Draw(world_, width, height);
}

platform::Picture FrameRenderer::ReadScreen() const {
  int w = width_, h = height_;
  platform::Picture picture;
  picture.width = w;
  picture.height = h;
  picture.channels = 3;
  std::vector<std::uint8_t>& pixels = picture.pixels;
  pixels.resize(static_cast<size_t>(w) * h * 3);
  if (pixels.empty()) return picture;
  // The back buffer, before the window swaps it away. RGBA bytes are the one
  // read that OpenGL ES must take, so both profiles read that.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);  // rows of w * 4 bytes are always aligned
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom row first; images are stored top row first.
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* from = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
    std::uint8_t* to = pixels.data() + static_cast<size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  return picture;
}

}  // namespace desktop
