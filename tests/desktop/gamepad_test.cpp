// The Sandbox played with a gamepad: an SDL virtual game controller is
// plugged in, driven through SDL's own event queue into the input feeder,
// and pulled out again mid-walk.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/input_feeder.h"
#include "movement/crouch.h"
#include "movement/swipe_rotation_player.h"
#include "platform/content/scene_manager.h"
#include "platform/physics/physics.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::vec3;

class Gamepad : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<platform::ContentFault> faults;
    ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
    ASSERT_TRUE(t.world.scenes().LoadNow("Sandbox", &faults));
    feeder.SetScreen(ScreenMetrics{});
    std::string error;
    if (!feeder.StartGamepads(error)) GTEST_SKIP() << error;
    started = true;
    t.Frames(2);
  }
  void TearDown() override {
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    Pump();
  }
  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_EQ(feeder.GamepadCount(), 1) << "the plugged pad arrives as an event";
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    if (!joystick) joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
  }
  void Unplug() {
    SDL_JoystickDetachVirtual(device);
    device = -1;
    Pump();
  }
  // SDL's queue, as the window's loop reads it.
  void Pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) feeder.Handle(e);
  }
  void Axis(SDL_GameControllerAxis a, float v) {
    SDL_JoystickSetVirtualAxis(joystick, a, Sint16(v * 32767));
    Pump();
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    Pump();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Pump();
      feeder.BeforeFrame();
      t.Frames(1);
    }
  }
  vec3 Where() { return t.Get("Player").transform().Position(); }

  platform::TestWorld t;
  InputFeeder feeder{t.world};
  bool started = false;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(Gamepad, PlaysTheSandbox) {
  Plug();
  // West: the offered context button (the scan offers one at the start).
  int offersPressed = 0;
  for (platform::Transform* b : t.Get("Canvas/Buttons").transform().Children())
    if (auto button = b->entity().GetComponent<platform::Button>())
      button->onClick.AddListener([&] { ++offersPressed; });
  Frames(1);
  Button(SDL_CONTROLLER_BUTTON_X, true);
  Frames(1);
  Button(SDL_CONTROLLER_BUTTON_X, false);
  Frames(1);
  EXPECT_EQ(offersPressed, 1);

  // Right stick: look right.
  const float yaw = t.Get<game::SwipeRotationPlayer>("Canvas/TouchPanel").yaw;
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
  Frames(20);
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  EXPECT_GT(t.Get<game::SwipeRotationPlayer>("Canvas/TouchPanel").yaw, yaw + 5);

  // Left stick: walk ahead (up on the stick is forward).
  const vec3 before = Where();
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -1);
  Frames(30);
  EXPECT_GT(glm::length(Where() - before), 0.3f);
  EXPECT_GT(t.input().GetAxis("Vertical"), 0.9f);

  // Pulled out mid-walk: the legs stop.
  Unplug();
  EXPECT_EQ(feeder.GamepadCount(), 0);
  Frames(1);
  EXPECT_EQ(t.input().GetAxis("Vertical"), 0.f);

  // Plugged in again: south jumps, east crouches, start is the menu key.
  Plug();
  Frames(10);
  const float ground = Where().y;
  Button(SDL_CONTROLLER_BUTTON_A, true);
  float highest = ground;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    highest = std::max(highest, Where().y);
  }
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_GT(highest, ground + 0.1f) << "jumped";
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Frames(30);
  EXPECT_TRUE(t.Get<game::Crouch>("Player").isChrouch);
  EXPECT_FLOAT_EQ(t.Get<platform::CharacterCapsule>("Player").height, 1) << "low while east is held";
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Frames(1);
  EXPECT_FLOAT_EQ(t.Get<platform::CharacterCapsule>("Player").height, 1.8f);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  feeder.BeforeFrame();
  EXPECT_TRUE(t.input().GetKeyDown("Escape"));
  t.Frames(1);
  Button(SDL_CONTROLLER_BUTTON_START, false);
}

}  // namespace
}  // namespace desktop
