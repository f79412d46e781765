// A script that asks a clip player for a clip it lacks, frame after frame,
// gets one log line per object and clip, not one per frame.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/animation.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

TEST(MissingClipLog, OnceForEachObjectAndClip) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Bag", "components": [{"type": "ClipPlayer"}]},
                                     {"name": "Box", "components": [{"type": "ClipPlayer"}]}]})"))
      << t.FaultText();
  auto& bag = t.Get<ClipPlayer>("Bag");
  auto& box = t.Get<ClipPlayer>("Box");
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_FALSE(bag.Play());  // the default clip, left empty
    EXPECT_FALSE(bag.Play("Wiggle"));
    EXPECT_FALSE(box.Play());
    t.Frames(1);
  }
  auto count = [&](const std::string& line) { return std::count(t.LogLines().begin(), t.LogLines().end(), line); };
  EXPECT_EQ(count("Animation on 'Bag' has no clip ''"), 1);
  EXPECT_EQ(count("Animation on 'Bag' has no clip 'Wiggle'"), 1);
  EXPECT_EQ(count("Animation on 'Box' has no clip ''"), 1);
}

}  // namespace
