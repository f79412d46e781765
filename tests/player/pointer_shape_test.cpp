// The aiming pointer says "something to use" by its shape as well as its
// colour, for players who do not tell red from white; and the HUD drawn at
// the chosen size.
#include <filesystem>

#include <gtest/gtest.h>

#include "movement/comfort.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"
#include "player/hud.h"
#include "testing/test_world.h"

namespace playertest {
namespace {

TEST(PointerShape, AnOfferChangesTheShapeAsWellAsTheColour) {
  struct Case {
    bool offered;
    const char* sprite;
    platform::Color colour;
  } cases[] = {{true, "pointer_offer", platform::Color::Red()}, {false, "pointer_dot", platform::Color::White()}};
  platform::Image pointer;
  for (const Case& c : cases) {
    game::ShowPointer(pointer, c.offered);
    EXPECT_EQ(pointer.sprite, c.sprite) << c.offered;
    EXPECT_EQ(pointer.color, c.colour) << c.offered;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "sprites" /
                                                 (std::string(c.sprite) + ".png")))
        << c.sprite;
  }
}

// The HUD grows with the setting at once; a menu of its own canvas does not.
TEST(HudSize, TheHudFollowsTheSettingAndTheMenusKeepTheirs) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "HudScale"}],
    "children": [{"name": "Button", "components": [{"type": "UiRect", "sizeDelta": [100, 100]}]},
                 {"name": "Menu", "components": [{"type": "Canvas", "sortOrder": 3}, {"type": "UiRect", "sizeDelta": [100, 100]}]}]}]})"))
      << t.FaultText();
  t.world.app().SetScreenSize(1280, 720);
  struct Case {
    float setting, hud;
  } cases[] = {{1, 100}, {1.3f, 130}, {5, 130}, {0.5f, 100}};
  for (const Case& c : cases) {
    t.world.prefs().SetFloat("ComfortHudScale", c.setting);
    t.Frames(1);
    EXPECT_NEAR(t.Get<platform::UiRect>("Canvas/Button").ScreenRect().Size().y, c.hud, 0.01) << c.setting;
    EXPECT_NEAR(t.Get<platform::UiRect>("Canvas/Menu").ScreenRect().Size().y, 100, 0.01) << c.setting;
  }
}

}  // namespace
}  // namespace playertest
