// The photo camera and the colour filter in a real window (Xvfb in CI): a
// photograph is the picture the player saw, and the filter tints the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "camera/captue_camera.h"
#include "camera/regular_post.h"
#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "needs_display.h"
#include "platform/content/files.h"
#include "platform/services/image_effect.h"
#include "platform/services/application.h"
#include "platform/services/input.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

constexpr int kW = 640, kH = 360;

platform::WorldOptions InFolder(const std::filesystem::path& dir) {
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.dataDir = dir;
  return o;
}

class CameraWindow : public testing::Test {
 protected:
  void SetUp() override {
    CRONEHOUSE_NEED_DISPLAY();
    std::string error;
    window = Window::Open(WindowSettings{"camera", kW, kH, false}, error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    if (t) t->world.SetRenderCallback(nullptr);
    renderer.reset();
    t.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  // The camera room drawn by a renderer with shaders from `assetDir`.
  void Open(const std::filesystem::path& assetDir = CRONEHOUSE_ASSET_DIR) {
    dir = platform::MakeTempDir("camera_window");
    t = std::make_unique<platform::TestWorld>(InFolder(dir));
    t->world.app().SetScreenSize(kW, kH);
    renderer = std::make_unique<FrameRenderer>(t->world, assetDir);
    t->world.SetRenderCallback([this] { renderer->Render(kW, kH); });
    std::vector<platform::ContentFault> faults;
    ASSERT_TRUE(t->world.scenes().LoadFile(std::string(CRONEHOUSE_ASSET_DIR) + "/scenes/fixtures/camera_room.json", &faults));
    ASSERT_TRUE(faults.empty()) << faults.front().ToString();
  }
  // One frame with `key` held down.
  void FrameWith(const std::string& key) {
    t->input().SetKey(key, true);
    t->Frames(1);
    t->input().SetKey(key, false);
  }
  std::vector<std::uint8_t> Screen() { return renderer->ReadScreen().pixels; }
  // Mean of one channel over a box of the picture (rows from the top).
  static double Mean(const std::vector<std::uint8_t>& rgb, int channels, int x0, int y0, int x1, int y1, int c) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += rgb[(size_t(y) * kW + x) * channels + c];
    return sum / ((x1 - x0) * (y1 - y0));
  }
  game::RegularPost& filter() { return t->Get<game::RegularPost>("Player/Eyes"); }

  std::unique_ptr<Window> window;
  std::filesystem::path dir;
  std::unique_ptr<platform::TestWorld> t;
  std::unique_ptr<FrameRenderer> renderer;
};

TEST_F(CameraWindow, APhotographIsThePictureOfTheFrameItWasTakenIn) {
  Open();
  FrameWith("E");
  for (int i = 0; i < 60 && t->Get<game::CaptueCamera>("Player").yescam != 1; ++i) t->Frames(1);
  t->Frames(1);
  std::vector<std::uint8_t> withOverlay = Screen();
  FrameWith("R");
  std::vector<std::uint8_t> seen = Screen();  // the frame of the shot, before the swap
  auto bytes = platform::ReadWholeFile(dir / "IMG_0.png");
  ASSERT_TRUE(bytes);
  platform::Picture photo = platform::DecodePng(*bytes);
  ASSERT_EQ(photo.width, kW);
  ASSERT_EQ(photo.height, kH);
  ASSERT_EQ(photo.channels, 4);
  size_t differ = 0;
  for (size_t i = 0; i < size_t(kW) * kH; ++i)
    for (int c = 0; c < 3; ++c) differ += photo.pixels[i * 4 + c] != seen[i * 3 + size_t(c)];
  EXPECT_EQ(differ, 0u) << "the file holds exactly what was drawn";
  // The red crate in the middle; the overlay's white menu entry (top
  // right) was hidden for the shot.
  EXPECT_GT(Mean(photo.pixels, 4, kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20, 0), 150);
  EXPECT_LT(Mean(photo.pixels, 4, kW / 2 - 20, kH / 2 - 20, kW / 2 + 20, kH / 2 + 20, 1), 60);
  const int ix0 = kW - 50, iy0 = 70, ix1 = kW - 30, iy1 = 90;  // inside the "PHOTOS" entry
  EXPECT_GT(Mean(withOverlay, 3, ix0, iy0, ix1, iy1, 1), 200) << "the entry is on screen before the shot";
  EXPECT_LT(Mean(photo.pixels, 4, ix0, iy0, ix1, iy1, 1), 60) << "and not in the photograph";
  t->Frames(1);
  EXPECT_GT(Mean(Screen(), 3, ix0, iy0, ix1, iy1, 1), 200) << "back after the shot";
}

TEST_F(CameraWindow, TheFilterTintsTheViewAndFollowsItsLevels) {
  Open();
  t->Frames(2);
  ASSERT_TRUE(filter().Enabled()) << "the window draws effects";
  ASSERT_NE(filter().curShader, nullptr);
  EXPECT_EQ(renderer->EffectsApplied(), 1);
  auto blueOfTheDark = [this] { return Mean(Screen(), 3, 20, 20, 120, 80, 2); };
  double filtered = blueOfTheDark();
  filter().SetEnabled(false);
  t->Frames(1);
  EXPECT_EQ(renderer->EffectsApplied(), 0);
  double plain = blueOfTheDark();
  EXPECT_GT(filtered, plain + 8) << "the inks lift the blacks";
  filter().SetEnabled(true);
  filter().MagentaLevel = 0.6f;
  t->Frames(1);
  EXPECT_GT(blueOfTheDark(), filtered + 80) << "a new level shows at the next frame";
}

TEST_F(CameraWindow, WithoutTheShaderTheFrameGoesThroughUnchanged) {
  // An asset folder without shaders.
  std::filesystem::path assets = platform::MakeTempDir("camera_assets");
  Open(assets);
  t->Frames(2);
  EXPECT_TRUE(filter().Enabled());
  EXPECT_EQ(filter().curShader, nullptr);
  EXPECT_EQ(renderer->EffectsApplied(), 0);
  std::vector<std::uint8_t> copied = Screen();
  filter().SetEnabled(false);
  t->Frames(1);
  std::vector<std::uint8_t> plain = Screen();
  ASSERT_EQ(copied.size(), plain.size());
  size_t off = 0;
  for (size_t i = 0; i < copied.size(); ++i) off += std::abs(int(copied[i]) - int(plain[i])) > 2;
  EXPECT_LT(off, copied.size() / 200) << "the same picture as with no filter at all";
  std::filesystem::remove_all(assets);
}

TEST_F(CameraWindow, WorldAndRendererMayGoInEitherOrder) {
  Open();
  t->Frames(1);
  renderer.reset();  // the renderer first: the world is left with no effects and a black screen
  EXPECT_FALSE(platform::ImageEffectsSupported(t->world));
  platform::Picture shot = t->world.app().CaptureScreen();
  EXPECT_EQ(shot.width, kW);
  EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), 0), std::ptrdiff_t(shot.pixels.size()));

  // The world first, owning its renderer through the render callback (as a
  // scenario window does): the renderer must not reach back into it.
  auto owned = std::make_shared<FrameRenderer>(t->world, CRONEHOUSE_ASSET_DIR);
  t->world.SetRenderCallback([owned] { owned->Render(kW, kH); });
  t->Frames(1);
  EXPECT_TRUE(platform::ImageEffectsSupported(t->world));
  owned.reset();
  t.reset();
}

}  // namespace
}  // namespace desktop
