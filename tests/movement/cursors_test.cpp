// The mouse cursor follows the Escape menu.
#include <gtest/gtest.h>

#include "platform/services/input.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

class CursorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "MenuCanvas", "active": false},
      {"name": "Menu", "components": [{"type": "OnMenu", "MenuCanvas": "MenuCanvas"}, {"type": "Cursors", "_OnMenu": "Menu"}]}]})"))
        << t.FaultText();
    t.Frames(1);
  }
  // An Escape press; OnMenu opens or closes the menu on it.
  void Escape(bool menuOpens) {
    // ASSERT_EQ returns only from this helper, so a wrong menu state fails the test without ending
    // its body. The release gets a frame of its own, so that a second call is a new press and not
    // one long hold.
    t.input().SetKey("Escape", true);
    t.Frames(1);
    ASSERT_EQ(t.Get("MenuCanvas").ActiveSelf(), menuOpens);
    t.input().SetKey("Escape", false);
    t.Frames(1);
  }
  platform::TestWorld t;
};

TEST_F(CursorsTest, HiddenInPlayShownWithTheMenu) {
  EXPECT_FALSE(t.input().cursorVisible);
  Escape(true);
  EXPECT_TRUE(t.input().cursorVisible);
  Escape(false);
  EXPECT_FALSE(t.input().cursorVisible);
}

TEST_F(CursorsTest, OnlyTheEscapeFrameCounts) {
  // Opens the canvas without the key. The cursor has to stay hidden for both frames, which shows
  // that it does not simply copy the canvas's active state.
  t.Get("MenuCanvas").SetActive(true);
  t.Frames(2);
  EXPECT_FALSE(t.input().cursorVisible);
}

}  // namespace
}  // namespace movementtest
