#include "desktop/frame_renderer.h"

#include <cstring>

#include "desktop/png_codec.h"
#include "platform/render.h"
#include "platform/world.h"

namespace desktop {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FrameRenderer::FrameRenderer(platform::World& world, const std::filesystem::path& assetDir)
    : world_(world),
      quality_(QualityFor(1)),
      effects_(assetDir / "shaders", world.log),
      ui_(assetDir / "sprites", kFontFile, world.log) {
  scene_.SetQuality(quality_);
}

void FrameRenderer::SetQualityLevel(int level) {
  quality_ = QualityFor(level);
  scene_.SetQuality(quality_);
}

void FrameRenderer::Render(int width, int height) {
  targets_.Resize(width, height, quality_.msaaSamples);
  width = targets_.Width();
  height = targets_.Height();
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.SceneFbo());
  scene_.Draw(world_, width, height);

  // The camera's enabled effects, in component order, ping-ponging between
  // two images; the last one writes the frame image.
  std::vector<const platform::ImageEffect*> effects;
  if (platform::Camera* camera = platform::MainCamera(world_))
    for (const auto& e : camera->gameObject().GetComponents<platform::ImageEffect>())
      if (e->Enabled() && effects_.Available(e->shader)) effects.push_back(e.get());
  effectsApplied_ = static_cast<int>(effects.size());
  if (effects.empty()) {
    targets_.ResolveSceneInto(targets_.Frame());
  } else {
    targets_.ResolveSceneInto(targets_.Resolved());
    const ColorTarget* source = &targets_.Resolved();
    for (size_t i = 0; i < effects.size(); ++i) {
      bool last = i + 1 == effects.size();
      const ColorTarget* dest = last ? &targets_.Frame() : (source == &targets_.Resolved() ? &targets_.Spare() : &targets_.Resolved());
      glBindFramebuffer(GL_FRAMEBUFFER, dest->fbo);
      effects_.Apply(*effects[i], source->texture, width, height);
      source = dest;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Frame().fbo);
  ui_.Draw(world_, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameRenderer::PresentTo(unsigned framebuffer, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.Frame().fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, targets_.Width(), targets_.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    width == targets_.Width() && height == targets_.Height() ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> FrameRenderer::ReadRgb() const {
  int w = targets_.Width(), h = targets_.Height();
  std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  if (pixels.empty()) return pixels;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.Frame().fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);  // rows of w * 3 bytes, no padding
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads bottom row first; images are stored top row first.
  size_t row = static_cast<size_t>(w) * 3;
  std::vector<std::uint8_t> swap(row);
  for (int y = 0; y < h / 2; ++y) {
    std::uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
    std::uint8_t* b = pixels.data() + static_cast<size_t>(h - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return pixels;
}

std::string FrameRenderer::CapturePng() const {
  std::vector<std::uint8_t> rgb = ReadRgb();
  return EncodePng(targets_.Width(), targets_.Height(), 3, rgb.data());
}

}  // namespace desktop
