// The hints shown at a time stack one line above another and never cover
// each other; a hint that goes lets the ones above it down.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace playertest {
namespace {

// Three hint lines of the shared screen's shape, all at one place when alone.
constexpr const char* kScreen = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hints", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                     {"type": "HintStack", "bottom": 250, "spacing": 50}],
     "children": [
       {"name": "A", "active": false, "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                      "anchoredPosition": [0, 250], "sizeDelta": [800, 50]}, {"type": "Text"}]},
       {"name": "B", "active": false, "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                      "anchoredPosition": [0, 250], "sizeDelta": [800, 50]}, {"type": "Text"}]},
       {"name": "C", "active": false, "components": [{"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                      "anchoredPosition": [0, 250], "sizeDelta": [800, 50]}, {"type": "Text"}]}]}]}]})";

struct StackCase {
  // Must follow the order of the children, since the heights and the overlap check below pair up
  // by index.
  std::vector<std::string> shown;
  std::vector<float> heights;  // of the shown lines, in the same order
};

// Needs no set-up of its own; each case loads the screen afresh with all three hints switched off.
class HintStackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(HintStackTest, ShownHintsTakeOneLineEachInChildOrder) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(kScreen)) << t.FaultText();
  const StackCase& c = GetParam();
  for (const auto& name : c.shown) t.Get("Canvas/Hints/" + name).SetActive(true);
  // The stack places its lines during a frame, so the positions are read only after this.
  t.Frames(1);
  std::vector<platform::Rect> rects;
  for (size_t i = 0; i < c.shown.size(); ++i) {
    // The expected height is 250 plus 50 for each shown line below. With A and C shown, C is at
    // 300 and not 350, because the hidden B takes no room.
    auto& rect = t.Get<platform::UiRect>("Canvas/Hints/" + c.shown[i]);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, c.heights[i]) << c.shown[i];
    rects.push_back(rect.ScreenRect());
  }
  // Checks every pair and not just neighbours. The lines are as tall as the spacing, 50, so
  // neighbours touch exactly and the 0.01 absorbs float rounding.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_LE(rects[i].max.y, rects[j].min.y + 0.01f) << c.shown[i] << " covers " << c.shown[j];
}

// The sets with a gap, B alone, A with C and B with C, show that a line's place depends on the
// hints shown and not on its child index.
INSTANTIATE_TEST_SUITE_P(Sets, HintStackTest,
                         ::testing::Values(StackCase{{"B"}, {250}}, StackCase{{"A", "C"}, {250, 300}},
                                           StackCase{{"B", "C"}, {250, 300}},
                                           StackCase{{"A", "B", "C"}, {250, 300, 350}}));

TEST(HintStack, AHintThatGoesLetsTheOnesAboveItDown) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(kScreen)) << t.FaultText();
  for (const char* name : {"A", "B"}) t.Get(std::string("Canvas/Hints/") + name).SetActive(true);
  t.Frames(1);
  // Confirms that B was really lifted above A; without this, the final 250 could just be the
  // height it was loaded with.
  ASSERT_FLOAT_EQ(t.Get<platform::UiRect>("Canvas/Hints/B").anchoredPosition.y, 300);
  t.Get("Canvas/Hints/A").SetActive(false);
  // B moves down in the frame after A is hidden, from 300 to 250.
  t.Frames(1);
  EXPECT_FLOAT_EQ(t.Get<platform::UiRect>("Canvas/Hints/B").anchoredPosition.y, 250);
}

}  // namespace
}  // namespace playertest
