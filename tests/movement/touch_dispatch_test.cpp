// TouchLogic's sorting of touches into element and anywhere events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "movement/touch_logic.h"
#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::Touch;
using platform::TouchPhase;
using platform::vec2;

// Writes down every event it gets, with the touch index it was raised for.
class TouchProbe : public game::TouchLogic {
 public:
  // Grows over frames until Dispatch clears it.
  std::vector<std::string> events;
  // The base class does the sorting and calls the handlers below from inside this call.
  void OnFrame() override { CheckForTouches(); }
  void OnTouchBegan() override { Note("Began"); }
  void OnTouchEnded() override { Note("Ended"); }
  void OnTouchMoved() override { Note("Moved"); }
  void OnTouchStayed() override { Note("Stayed"); }
  void OnTouchBeganAnyWhere() override { Note("BeganAnyWhere"); }
  void OnTouchEndedAnywhere() override { Note("EndedAnywhere"); }
  void OnTouchMovedAnywhere() override { Note("MovedAnywhere"); }
  void OnTouchStayedAnywhere() override { Note("StayedAnywhere"); }
  static void Describe(platform::TypeBuilder<TouchProbe>&) {}

 private:
  // currTouch is read while the handler runs, so each entry holds the index that was current for
  // that event.
  void Note(const std::string& e) { events.push_back(e + " " + std::to_string(currTouch)); }
};

// A registry with the probe in it, built on first use and kept until the program ends, so the
// reference stays valid for the world of every test.
const platform::TypeRegistry& ProbeTypes() {
  static const platform::TypeRegistry* r = [] {
    auto* types = new platform::TypeRegistry();
    types->Register<game::TouchLogic>("TouchLogic");
    types->Register<TouchProbe, game::TouchLogic>("TouchProbe");
    return types;
  }();
  return *r;
}

// The element covers the screen's left half (0..640 of 1280).
constexpr vec2 kOver{100, 300};
constexpr vec2 kOutside{1000, 300};

class TouchDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Pad", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "TouchProbe"}]}]}]})"))
        << t.FaultText();
    t.Frames(1);
  }
  // Clears first, so the result holds the events of this one frame and none from SetUp or an
  // earlier call. It returns a copy, which the next call's clear cannot empty.
  std::vector<std::string> Dispatch(std::vector<Touch> touches) {
    probe().events.clear();
    t.input().SetTouches(std::move(touches));
    t.Frames(1);
    return probe().events;
  }
  TouchProbe& probe() { return t.Get<TouchProbe>("Canvas/Pad"); }
  // The scene names TouchProbe, so the world needs the registry that knows it.
  platform::TestWorld t{ProbeTypes()};
};

using Events = std::vector<std::string>;

struct PhaseCase {
  TouchPhase phase;
  Events over, outside;
};

TEST_F(TouchDispatchTest, ATouchOverTheElementGetsItsElementEventThenItsAnywhereEvent) {
  // Expected events are listed in order, because the comparison checks sequence as well as
  // content. A cancelled touch raises nothing, not even an anywhere event.
  const PhaseCase cases[] = {
      {TouchPhase::Began, {"Began 0", "BeganAnyWhere 0"}, {"BeganAnyWhere 0"}},
      {TouchPhase::Moved, {"Moved 0", "MovedAnywhere 0"}, {"MovedAnywhere 0"}},
      {TouchPhase::Stationary, {"Stayed 0", "StayedAnywhere 0"}, {"StayedAnywhere 0"}},
      {TouchPhase::Ended, {"Ended 0", "EndedAnywhere 0"}, {"EndedAnywhere 0"}},
      {TouchPhase::Canceled, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    // The same finger jumps between phases and places with no proper gesture between. That works
    // because the events follow from the phase and position of the current frame alone.
    EXPECT_EQ(Dispatch({Touch{0, c.phase, kOver, {}}}), c.over);
    EXPECT_EQ(Dispatch({Touch{0, c.phase, kOutside, {}}}), c.outside);
  }
}

TEST_F(TouchDispatchTest, TwoFingersAreDispatchedInIndexOrder) {
  // The finger ids are 5 and 6, but the events carry 0 and 1, the places in the list. Each touch
  // is tested against the element separately.
  EXPECT_EQ(Dispatch({Touch{5, TouchPhase::Began, kOutside, {}}, Touch{6, TouchPhase::Moved, kOver, {3, 0}}}),
            (Events{"BeganAnyWhere 0", "Moved 1", "MovedAnywhere 1"}));
}

TEST_F(TouchDispatchTest, NoTouchesNoEvents) { EXPECT_TRUE(Dispatch({}).empty()); }

TEST_F(TouchDispatchTest, ADisabledImageIsNotHitTested) {
  // The image is what makes the element touchable. Without it the touch loses its element event
  // and keeps the anywhere one.
  t.Get<platform::Image>("Canvas/Pad").SetEnabled(false);
  EXPECT_EQ(Dispatch({Touch{0, TouchPhase::Began, kOver, {}}}), (Events{"BeganAnyWhere 0"}));
}

}  // namespace
}  // namespace movementtest
