// The HUD's safe area: insets from the display's usable bounds and the
// player's margin, and the canvas layout that keeps inside them.
#include "desktop/safe_area.h"

#include <gtest/gtest.h>

#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

// Each inset is the distance from a window edge inward to the usable area, not below zero, scaled
// from window units to drawable pixels, with the margin added and the sum capped.
TEST(SafeArea, InsetsAreTheWindowOutsideTheUsableBoundsPlusTheMargin) {
  struct Case {
    const char* name;
    SDL_Rect window, usable;
    ScreenMetrics metrics;
    float margin;
    platform::ScreenInsets want;  // left, right, bottom, top
  };
  // The second screen has two drawable pixels for each window unit, so its insets come out
  // doubled.
  const ScreenMetrics plain{1280, 720, 1280, 720}, hidpi{1280, 720, 2560, 1440};
  // Usable y 24 with height 676 leaves 24 on top and 720 - (24 + 676) = 20 at the bottom. On the
  // high-density screen 44 and 24 become 88 and 48. A margin of 1000 is cut to half the window,
  // 640 across and 360 up and down, so opposite insets can meet but not cross.
  const Case cases[] = {
      {"all usable", {0, 0, 1280, 720}, {0, 0, 1280, 720}, plain, 0, {0, 0, 0, 0}},
      {"window inside the usable area", {100, 100, 1280, 720}, {0, 0, 1920, 1080}, plain, 0, {0, 0, 0, 0}},
      {"notch on the left", {0, 0, 1280, 720}, {44, 0, 1236, 720}, plain, 0, {44, 0, 0, 0}},
      {"home bar at the bottom, status bar on top", {0, 0, 1280, 720}, {0, 24, 1280, 676}, plain, 0, {0, 0, 20, 24}},
      {"a margin on every side", {0, 0, 1280, 720}, {44, 0, 1236, 720}, plain, 10, {54, 10, 10, 10}},
      {"a negative margin is none", {0, 0, 1280, 720}, {0, 0, 1280, 720}, plain, -5, {0, 0, 0, 0}},
      {"drawable pixels on a high-density screen", {0, 0, 1280, 720}, {44, 24, 1236, 696}, hidpi, 0, {88, 0, 0, 48}},
      {"never more than the window", {0, 0, 1280, 720}, {0, 0, 1280, 720}, plain, 1000, {640, 640, 360, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScreenInsets got = SafeInsets(c.window, c.usable, c.metrics, c.margin);
    EXPECT_FLOAT_EQ(got.left, c.want.left);
    EXPECT_FLOAT_EQ(got.right, c.want.right);
    EXPECT_FLOAT_EQ(got.bottom, c.want.bottom);
    EXPECT_FLOAT_EQ(got.top, c.want.top);
  }
}

// Pause is pinned to the top left corner by its anchors and pivot, while Fade is stretched over
// the whole canvas. That difference decides which of them the insets move.
TEST(SafeArea, TheHudKeepsInsideWhileBackdropsStillCoverTheScreen) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceSize": [1280, 720]}],
    "children": [
      {"name": "Pause", "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [0, 0], "sizeDelta": [100, 50]}],
       "children": [{"name": "Icon", "components": [{"type": "UiRect", "sizeDelta": [10, 10]}]}]},
      {"name": "Fade", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})"))
      << t.FaultText();
  // The screen has the canvas's reference size, so inset pixels and canvas units can be compared
  // one to one.
  t.world.app().SetScreenSize(1280, 720);
  auto& pause = t.Get<platform::UiRect>("Canvas/Pause");
  auto& icon = t.Get<platform::UiRect>("Canvas/Pause/Icon");
  auto& fade = t.Get<platform::UiRect>("Canvas/Fade");
  // Both rectangles are taken before the insets are set, because the later checks measure movement
  // against them.
  platform::Rect before = pause.ScreenRect(), iconBefore = icon.ScreenRect();
  EXPECT_FLOAT_EQ(before.min.x, 0);
  EXPECT_FLOAT_EQ(before.max.y, 720);

  // The order is left, right, bottom, top. Screen y grows upward, so the top inset of 30 lowers
  // the panel's upper edge from 720 to 690.
  t.world.app().SetSafeInsets({44, 0, 20, 30});
  platform::Rect after = pause.ScreenRect();
  EXPECT_FLOAT_EQ(after.min.x, 44);
  EXPECT_FLOAT_EQ(after.max.y, 690);
  // The panel is shifted, not squeezed: its width must survive the inset.
  EXPECT_FLOAT_EQ(after.Size().x, before.Size().x);
  // Children move with their parent.
  EXPECT_FLOAT_EQ(icon.ScreenRect().min.x - iconBefore.min.x, 44);
  // A backdrop that followed the insets would leave uncovered strips at the screen's edges.
  platform::Rect cover = fade.ScreenRect();
  EXPECT_FLOAT_EQ(cover.min.x, 0);
  EXPECT_FLOAT_EQ(cover.max.x, 1280);
  EXPECT_FLOAT_EQ(cover.min.y, 0);
  EXPECT_FLOAT_EQ(cover.max.y, 720);
}

}  // namespace
}  // namespace desktop
