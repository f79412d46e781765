// How the window honours the game's resolution requests: the menus ask for a
// full-screen mode at their first frame, and a desktop player gets it in the
// display mode he chose (a window unless "DisplayFullScreen" is 1), while a
// run started with a fixed window size keeps it and stores nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/frame_renderer.h"
#include "desktop/screen_mode.h"
#include "desktop/window.h"
#include "needs_display.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

TEST(WindowMode, TheWindowDecidesHowToHonourARequest) {
  const platform::Resolution menu{800, 600, true};  // what the options ask for on a first run
  struct Case {
    const char* name;
    platform::Resolution requested;
    bool choseFullScreen, sizeFixed;
    std::optional<platform::Resolution> expected;
  } cases[] = {
      {"windowed by default", menu, false, false, platform::Resolution{800, 600, false}},
      {"full screen when chosen", menu, true, false, platform::Resolution{800, 600, true}},
      {"a windowed request, full screen chosen", {1280, 720, false}, true, false, platform::Resolution{1280, 720, true}},
      {"a fixed size wins", menu, false, true, std::nullopt},
      {"a fixed size wins over full screen too", menu, true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = WindowModeFor(c.requested, c.choseFullScreen, c.sizeFixed);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->width, c.expected->width);
    EXPECT_EQ(got->height, c.expected->height);
    EXPECT_EQ(got->fullScreen, c.expected->fullScreen);
  }
}

// A real window on the test display, the first run's request made as the
// menu makes it.
TEST(WindowMode, TheFirstRunsRequestInAWindow) {
  CRONEHOUSE_NEED_DISPLAY();
  constexpr int kW = 640, kH = 360;
  struct Case {
    const char* name;
    int storedFullScreen;  // -1: no such key
    bool sizeFixed;
    int width, height;
    bool fullScreen;
  } cases[] = {
      {"a fresh data folder", -1, false, 800, 600, false},
      {"windowed chosen", 0, false, 800, 600, false},
      {"full screen chosen", 1, false, -1, -1, true},  // at whatever size the display gives
      {"--window-size", -1, true, kW, kH, false},
      {"--window-size, full screen chosen", 1, true, kW, kH, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = platform::MakeTempDir("screen_mode");
    {
      platform::WorldOptions o = platform::TestWorld::DefaultOptions();
      o.dataDir = dir;
      platform::TestWorld t(o);
      if (c.storedFullScreen >= 0) {
        t.world.prefs().SetInt(kDisplayFullScreenKey, c.storedFullScreen);
        t.Frames(1);  // written as a player's earlier run left it
      }
      const auto written = std::filesystem::exists(dir / "prefs.json")
                               ? std::filesystem::last_write_time(dir / "prefs.json")
                               : std::filesystem::file_time_type{};
      std::string error;
      std::unique_ptr<Window> window = Window::Open(WindowSettings{"screen mode", kW, kH, false}, error);
      ASSERT_TRUE(window) << error;
      FrameRenderer renderer(t.world, CRONEHOUSE_ASSET_DIR);
      ScreenModeFollower follower(t.world, *window, renderer, c.sizeFixed);
      t.world.app().SetResolution(800, 600, true);
      t.Frames(1);
      follower.Follow();
      const platform::Resolution now = t.world.app().ResolutionInForce();
      EXPECT_EQ(now.fullScreen, c.fullScreen);
      if (c.width > 0) {
        EXPECT_EQ(now.width, c.width);
        EXPECT_EQ(now.height, c.height);
      }
      // The UI is laid out for what the window draws, and that is the window
      // as the display server shows it: an X server without a window manager
      // (the test display) leaves a window made full screen at its size,
      // while SDL takes it for the screen's.
      const ScreenMetrics m = window->Metrics();
      EXPECT_EQ(m.drawableWidth, now.width);
      EXPECT_EQ(m.drawableHeight, now.height);
      if (auto real = DisplayServerSize(window->Sdl())) {
        EXPECT_EQ(m.windowWidth, real->first);
        EXPECT_EQ(m.windowHeight, real->second);
      }
      t.Frames(1);
      if (c.storedFullScreen < 0) EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
      else EXPECT_EQ(std::filesystem::last_write_time(dir / "prefs.json"), written);
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace desktop
