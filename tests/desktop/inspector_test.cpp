/*
 * Renders a dark scene to a window, draws the Inspector over it, and compares the blue of one
 * corner of the picture read back while it is hidden, shown and hidden again.
 */
#include "desktop/inspector.h"

#include <gtest/gtest.h>

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "desktop/window_app.h"
#include "needs_display.h"
#include "platform/services/application.h"
#include "platform/content/prefs.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

TEST(Inspector, DrawsOverTheGameOnlyWhileShown) {
  CRONEHOUSE_NEED_DISPLAY();
  std::string error;
  auto window = Window::Open(WindowSettings{"test", 800, 600, false}, error);
  ASSERT_TRUE(window) << error;
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Door", "components": [{"type": "Light"}]}]})"));
  t.world.app().SetScreenSize(800, 600);
  t.world.prefs().SetInt("BunnyOn", 1);
  FrameRenderer renderer(t.world, CRONEHOUSE_ASSET_DIR);
  Inspector inspector(window->Sdl(), window->Context());
  auto frame = [&] {
    renderer.Render(800, 600);
    inspector.Draw(t.world, FrameInfo{});
    return renderer.ReadScreen().pixels;
  };
  // Top left, where the scene tree window opens.
  auto brightness = [](const std::vector<std::uint8_t>& px) {
    long sum = 0;
    // Adds the third byte of each 3-byte pixel in a block of 230 by 180, or 41,400 pixels. The
    // margin of 100000 asked for below is thus about 2.4 levels a pixel.
    for (int y = 20; y < 200; ++y)
      for (int x = 20; x < 250; ++x) sum += px[(size_t(y) * 800 + x) * 3 + 2];
    return sum;
  };
  long hidden = brightness(frame());
  inspector.Toggle();
  frame();  // ImGui lays its windows out on the first frame
  long shown = brightness(frame());
  EXPECT_GT(shown, hidden + 100000) << "the inspector's windows cover the dark scene";
  inspector.Toggle();
  // Exact equality holds because the world is not stepped between the pictures, so any difference
  // would come from the inspector.
  EXPECT_EQ(brightness(frame()), hidden);
}

}  // namespace
}  // namespace desktop
