/*
 * Feeds hand-made SDL keyboard, mouse and finger events to an InputFeeder and checks what the game
 * then reads from platform::Input, on a small canvas with a joystick ring and a button. Handle
 * takes in one event, BeforeFrame publishes the axes and touches for the coming frame, and
 * t.Frames(1) steps the world past it. Touches and axes are therefore read between BeforeFrame and
 * t.Frames. Key presses and button clicks show straight after Handle, so some tests check them
 * with no frame in between.
 */
#include "desktop/input_feeder.h"

#include <gtest/gtest.h>

#include "desktop/ad_layer.h"
#include "platform/services/ads.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::TouchPhase;
using platform::vec2;

// The zeroed event leaves key.repeat at 0, so a down made here counts as a fresh press unless the
// test sets it.
SDL_Event Key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

// SDL_Event is a union whose motion and button members lay out x and y differently, so the member
// filled must match the type. Coordinates are window pixels with y down.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.5) is (640, 360) in a
// 1280 by 720 window.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class Feeding : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ring", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [200, 200]},
          {"type": "Image", "sprite": "joystick_ring"}],
         "children": [{"name": "Knob", "components": [{"type": "UiRect", "sizeDelta": [80, 80]}, {"type": "Image"}]}]},
        {"name": "Btn", "components": [
          {"type": "UiRect", "anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
          {"type": "Image"}, {"type": "Button"}]}]}]})")) << t.FaultText();
    t.Frames(1);
    // The pixel numbers in the tests rest on these default metrics, a 1280 by 720 screen.
    feeder.SetScreen(ScreenMetrics{});
    t.Get<platform::Button>("Canvas/Btn").onClick.AddListener([this] { ++clicks; });
  }
  // Feeds the frame's state and steps the world once.
  void Frame() {
    feeder.BeforeFrame();
    t.Frames(1);
  }
  const platform::Input& in() { return t.input(); }

  // Declared before the feeder, which is built from its world.
  platform::TestWorld t;
  InputFeeder feeder{t.world};
  int clicks = 0;
};

// Letters and arrows drive the same axes, and opposite keys cancel: A and D held together give -1
// + 1 = 0.
TEST_F(Feeding, KeysDriveAxesAndButtonsByName) {
  struct Case { std::vector<SDL_Keycode> held; float h, v; };
  const Case cases[] = {
      {{SDLK_w}, 0, 1}, {{SDLK_s}, 0, -1}, {{SDLK_a}, -1, 0}, {{SDLK_d}, 1, 0},
      {{SDLK_UP, SDLK_RIGHT}, 1, 1}, {{SDLK_a, SDLK_d}, 0, 0}, {{SDLK_LEFT, SDLK_DOWN}, -1, -1},
  };
  for (const Case& c : cases) {
    for (SDL_Keycode k : c.held) feeder.Handle(Key(k, true));
    feeder.BeforeFrame();
    EXPECT_EQ(in().GetAxis("Horizontal"), c.h);
    EXPECT_EQ(in().GetAxis("Vertical"), c.v);
    t.Frames(1);
    // Released only after the axes were read, so the next case starts with nothing held.
    for (SDL_Keycode k : c.held) feeder.Handle(Key(k, false));
  }
  feeder.Handle(Key(SDLK_SPACE, true));
  feeder.Handle(Key(SDLK_c, true));
  feeder.Handle(Key(SDLK_ESCAPE, true));
  // No BeforeFrame has run since these presses: named buttons and keys change inside Handle
  // itself.
  EXPECT_TRUE(in().GetButtonDown("Jump"));
  EXPECT_TRUE(in().GetButton("Crouchbtn"));
  EXPECT_TRUE(in().GetKeyDown("Space"));
  EXPECT_TRUE(in().GetKeyDown("Escape"));
  feeder.Handle(Key(SDLK_F1, true));
  feeder.Handle(Key(SDLK_LCTRL, true));
  feeder.Handle(Key(SDLK_1, true));
  EXPECT_TRUE(in().GetKey("F1"));
  EXPECT_TRUE(in().GetKey("LeftControl"));
  EXPECT_TRUE(in().GetKey("Alpha1"));
}

TEST_F(Feeding, KeyRepeatsAreNotNewPresses) {
  feeder.Handle(Key(SDLK_r, true));
  // The frame uses up the first press's down edge; without it GetKeyDown would still be true from
  // that press and the last check would fail.
  t.Frames(1);
  SDL_Event repeat = Key(SDLK_r, true);
  repeat.key.repeat = 1;
  feeder.Handle(repeat);
  EXPECT_TRUE(in().GetKey("R"));
  EXPECT_FALSE(in().GetKeyDown("R"));
}

// Follows one drag through Began, Moved, Stationary and Ended. SDL's y of 700 becomes 720 - 700 =
// 20, and the move to (130, 650) lands on (130, 70), which gives the delta (30, 50).
TEST_F(Feeding, MouseDragIsOneTouchWithPhasesAndBottomLeftOrigin) {
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
  feeder.BeforeFrame();
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in().GetTouch(0).position, vec2(100, 20));
  EXPECT_EQ(in().MousePosition(), vec2(100, 20));
  EXPECT_TRUE(in().GetMouseButtonDown(0));
  t.Frames(1);

  feeder.Handle(Mouse(SDL_MOUSEMOTION, 130, 650));
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in().GetTouch(0).deltaPosition, vec2(30, 50)) << "dragging up is a positive y";
  t.Frames(1);

  Frame();  // no motion
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in().GetTouch(0).deltaPosition, vec2(0));
  t.Frames(1);

  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, 130, 650));
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  t.Frames(1);
  // Ended lasts a single frame; the next BeforeFrame drops the touch.
  Frame();
  EXPECT_EQ(in().TouchCount(), 0);
}

// Down and up both arrive before the first BeforeFrame, yet game code must see a Began before an
// Ended. The release is held back one frame: Began, then Ended, then no touch.
TEST_F(Feeding, ATapWithinOneFrameStillBeginsThenEnds) {
  feeder.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  feeder.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  feeder.BeforeFrame();
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
  t.Frames(1);
  feeder.BeforeFrame();
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  t.Frames(1);
  Frame();
  EXPECT_EQ(in().TouchCount(), 0);
}

// SDL's finger ids can be any number, so 101 and 202 become 0 and 1 in the order they land.
TEST_F(Feeding, FingersGetTheLowestFreeIdsAndSyntheticMouseEventsAreIgnored) {
  feeder.Handle(Finger(SDL_FINGERDOWN, 101, 0.9f, 0.9f));
  feeder.Handle(Finger(SDL_FINGERDOWN, 202, 0.8f, 0.8f));
  // SDL may echo a finger as a mouse event: it must not become a third pointer.
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  feeder.BeforeFrame();
  ASSERT_EQ(in().TouchCount(), 2);
  EXPECT_EQ(in().GetTouch(0).fingerId, 0);
  EXPECT_EQ(in().GetTouch(1).fingerId, 1);
  EXPECT_FALSE(in().GetMouseButton(0));
  t.Frames(1);
  feeder.Handle(Finger(SDL_FINGERUP, 101, 0.9f, 0.9f));
  // Two frames are needed: the first reports finger 101 as Ended, the second removes it and frees
  // id 0.
  Frame();
  Frame();
  feeder.Handle(Finger(SDL_FINGERDOWN, 303, 0.1f, 0.9f));
  feeder.BeforeFrame();
  ASSERT_EQ(in().TouchCount(), 2);
  // Touches are listed in order of arrival, not by id: finger 202 moves up to index 0 with id 1,
  // and the new finger follows at index 1 with id 0.
  EXPECT_EQ(in().GetTouch(1).fingerId, 0) << "the freed id is reused";
}

// A click needs both press and release over the button, and it fires from Handle on the release,
// so no frame is run here.
TEST_F(Feeding, ButtonsTakeClicksAndTaps) {
  // Btn sits at screen centre + 300 px: (940, 360) in pixels, y down in SDL.
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
  EXPECT_EQ(clicks, 1);
  feeder.Handle(Finger(SDL_FINGERDOWN, 5, 940.f / 1280.f, 0.5f));
  feeder.Handle(Finger(SDL_FINGERUP, 5, 940.f / 1280.f, 0.5f));
  EXPECT_EQ(clicks, 2);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100));  // released elsewhere: no click
  EXPECT_EQ(clicks, 2);
}

// While an interstitial shows, presses go to it alone: one on the covered button neither clicks
// nor becomes a touch, and does not close the advertisement either.
TEST_F(Feeding, AnAdvertisementTakesEveryPressAndOnlyItsCloseButtonActs) {
  platform::Ads& ads = t.world.ads();
  ads.Configure({true, 0.f, 0.f, 5.f, "Test"});
  ads.Initialize();
  Frame();
  ads.ShowInterstitial(nullptr);
  ASSERT_EQ(ads.Current(), platform::Ads::Showing::Interstitial);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));  // the button under the advertisement
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(in().TouchCount(), 0) << "no touch reaches the look area either";
  EXPECT_EQ(ads.Current(), platform::Ads::Showing::Interstitial);
  // The close button, top right (y down in SDL).
  platform::Rect close = AdCloseButton(1280, 720);
  // The rectangle has y up from the bottom, so it is flipped against the height of 720 to make an
  // SDL position.
  int x = int(close.Center().x), y = 720 - int(close.Center().y);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
  Frame();
  EXPECT_EQ(ads.Current(), platform::Ads::Showing::None);
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONUP, 940, 360));
  // The count is exactly 1 because neither the covered press nor the one on the close button was
  // passed on as a click.
  EXPECT_EQ(clicks, 1) << "the game takes presses again";
}

// The tilt is the finger's offset from the ring's centre divided by the radius. SDL's (230, 480)
// is (230, 240) from the bottom left, an offset of (30, 40), so the axes read 0.3 and 0.4.
TEST_F(Feeding, JoystickRingDrivesTheAxesAndTheKnob) {
  // Ring centre (200, 200) px from the bottom left, radius 100: SDL y = 520.
  feeder.Handle(Finger(SDL_FINGERDOWN, 1, 200.f / 1280.f, 520.f / 720.f));
  feeder.Handle(Finger(SDL_FINGERMOTION, 1, 230.f / 1280.f, 480.f / 720.f));
  feeder.BeforeFrame();
  EXPECT_NEAR(in().GetAxis("Horizontal"), 0.3f, 1e-3);
  EXPECT_NEAR(in().GetAxis("Vertical"), 0.4f, 1e-3);
  EXPECT_EQ(in().TouchCount(), 1) << "the joystick finger is still a touch";
  auto& knob = t.Get<platform::UiRect>("Canvas/Ring/Knob");
  EXPECT_GT(knob.anchoredPosition.x, 0);
  // The knob leans the same way as the finger, further up than right, as 40 is more than 30.
  EXPECT_GT(knob.anchoredPosition.y, knob.anchoredPosition.x);
  t.Frames(1);

  // Far outside the ring: full tilt, never beyond.
  feeder.Handle(Finger(SDL_FINGERMOTION, 1, 700.f / 1280.f, 520.f / 720.f));
  feeder.BeforeFrame();
  EXPECT_NEAR(in().GetAxis("Horizontal"), 1.0f, 1e-3);
  EXPECT_NEAR(in().GetAxis("Vertical"), 0.0f, 1e-3);
  t.Frames(1);

  // Switched off while held (the player was caught): the legs stop at once.
  t.Get<platform::Image>("Canvas/Ring").SetEnabled(false);
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetAxis("Horizontal"), 0.f);
  t.Frames(1);

  feeder.Handle(Finger(SDL_FINGERUP, 1, 700.f / 1280.f, 520.f / 720.f));
  feeder.BeforeFrame();
  EXPECT_EQ(knob.anchoredPosition, vec2(0)) << "the knob springs back";
  t.Frames(1);
  // A disabled ring takes no pointer.
  feeder.Handle(Finger(SDL_FINGERDOWN, 2, 200.f / 1280.f, 520.f / 720.f));
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetAxis("Vertical"), 0.f);
  EXPECT_EQ(feeder.JoystickValue(), vec2(0));
}

// Holds an axis key, a button key, the right mouse button and a left press over Btn, then lets go
// of them all without any up event from SDL.
TEST_F(Feeding, ReleaseAllLetsGoOfEverything) {
  feeder.Handle(Key(SDLK_w, true));
  feeder.Handle(Key(SDLK_SPACE, true));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
  feeder.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 940, 360));
  Frame();
  feeder.ReleaseAll();
  feeder.BeforeFrame();
  EXPECT_EQ(in().GetAxis("Vertical"), 0.f);
  EXPECT_FALSE(in().GetButton("Jump"));
  EXPECT_FALSE(in().GetKey("W"));
  EXPECT_FALSE(in().GetMouseButton(1));
  // The left press ends as Canceled, not Ended, so the game can tell it from a real release. The
  // right button never made a touch, hence the count of 1.
  ASSERT_EQ(in().TouchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(clicks, 0) << "losing focus over a button is no click";
}

}  // namespace
}  // namespace desktop
