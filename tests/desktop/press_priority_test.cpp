// A press that lands on a shown widget that takes presses goes to that widget,
// never to the joystick ring or the look area drawn under it.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "desktop/input_feeder.h"
#include "movement/swipe_rotation_player.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::vec2;

// Screen 1280 x 720. Ring: centre (200, 200), radius 100. Slot: a button over
// the ring's right half, (250..330, 160..240). Look panel: the right half of
// the screen, with a button at (900..1000, 310..410) on it.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Player", "tag": "Player"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 1, 1, 0]},
      {"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 100}]},
    {"name": "Ring", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "joystick_ring"}],
     "children": [{"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [80, 80]}, {"type": "Image"}]}]},
    {"name": "Slot", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [290, 200], "sizeDelta": [80, 80]},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "PanelBtn", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [950, 360], "sizeDelta": [100, 100]},
      {"type": "Image"}, {"type": "Button"}]}]}]})";

SDL_Event Finger(Uint32 type, SDL_FingerID id, vec2 p) {  // p: pixels from the bottom left
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = p.x / 1280.f;
  e.tfinger.y = 1.f - p.y / 720.f;
  return e;
}

struct Rig {
  Rig() {
    EXPECT_TRUE(t.Load(kRoom)) << t.FaultText();
    t.Frames(1);
    feeder.SetScreen(ScreenMetrics{});
    t.Get<platform::Button>("Canvas/Slot").onClick.AddListener([this] { ++slotClicks; });
    t.Get<platform::Button>("Canvas/PanelBtn").onClick.AddListener([this] { ++panelClicks; });
  }
  void Frame() {
    feeder.BeforeFrame();
    t.Frames(1);
  }
  // A finger lands at `at`, drags by `by` over three frames, and lifts.
  void Swipe(vec2 at, vec2 by) {
    feeder.Handle(Finger(SDL_FINGERDOWN, 1, at));
    Frame();
    for (int i = 1; i <= 3; ++i) {
      feeder.Handle(Finger(SDL_FINGERMOTION, 1, at + by * (float(i) / 3.f)));
      feeder.BeforeFrame();
      maxStick = std::max(maxStick, std::abs(t.input().GetAxis("Horizontal")) + std::abs(t.input().GetAxis("Vertical")));
      t.Frames(1);
    }
    feeder.Handle(Finger(SDL_FINGERUP, 1, at + by));
    Frame();
  }
  float Yaw() { return t.Get<game::SwipeRotationPlayer>("Canvas/Panel").yaw; }

  platform::TestWorld t;
  InputFeeder feeder{t.world};
  int slotClicks = 0, panelClicks = 0;
  float maxStick = 0;
};

TEST(PressPriority, WhatTheFingerLandsOnTakesThePress) {
  struct Case {
    const char* name;
    vec2 at;
    int slotClicks, panelClicks;  // the tap and the drag both release on the widget
    bool walks, turns;
  };
  const Case cases[] = {
      {"the slot over the ring", {290, 200}, 2, 0, false, false},
      {"the ring where nothing covers it", {150, 200}, 0, 0, true, false},
      {"the button on the look area", {950, 360}, 0, 2, false, false},
      {"the bare look area", {800, 360}, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    const float yaw = r.Yaw();
    r.Swipe(c.at, {0, 0});   // a tap
    r.Swipe(c.at, {30, 20});  // and a short drag that stays on the widget
    EXPECT_EQ(r.slotClicks, c.slotClicks);
    EXPECT_EQ(r.panelClicks, c.panelClicks);
    EXPECT_EQ(r.maxStick > 0, c.walks);
    EXPECT_EQ(r.Yaw() != yaw, c.turns);
  }
}

}  // namespace
}  // namespace desktop
