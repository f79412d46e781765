// Desktop controls: E and the locked left mouse button press the offered
// context button, the number keys tap inventory slots, Tab locks the pointer
// for mouse look, C crouches in the Sandbox.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "desktop/input_feeder.h"
#include "movement/crouch.h"
#include "movement/first_person_controller.h"
#include "movement/play_shortcuts.h"
#include "movement/swipe_rotation_player.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/physics/physics.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

using platform::vec2;

// Builds the JSON of one 80 x 40 button anchored to the bottom left corner of the canvas, so its
// position counts upwards from there.
std::string ButtonAt(const std::string& name, bool active, vec2 at) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "sizeDelta": [80, 40]}, {"type": "Image"}, {"type": "Button"}]})";
}

// Three buttons set up the choice of offer: Drop is shown but listed under notContext, PickUp is a
// real offer but hidden, and Open is both real and shown. The ten slots sit in a row 90 apart,
// from x = 100 to 910, under a parent that starts inactive.
std::string Room() {
  std::string slots;
  for (int i = 0; i < 10; ++i)
    slots += std::string(i ? "," : "") + R"({"name": "Slot)" + std::to_string(i) + R"(", "components": [{"type": "UiRect"}], "children": [)" +
             ButtonAt("Button", true, {100.f + 90.f * float(i), 60}) + "]}";
  return R"({"objects": [
    {"name": "Player", "tag": "Player"},
    {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "PlayShortcuts", "contextButtons": "Canvas/Buttons", "notContext": ["Canvas/Buttons/Drop"],
       "inventorySlots": "Canvas/Slots", "look": "Canvas/Look"}], "children": [
      {"name": "Look", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"},
        {"type": "SwipeRotationPlayer", "player": "Player", "rotateSpeed": 10}]},
      {"name": "Buttons", "components": [{"type": "UiRect"}], "children": [)" +
         ButtonAt("Drop", true, {300, 400}) + "," + ButtonAt("PickUp", false, {300, 500}) + "," +
         ButtonAt("Open", true, {300, 600}) + R"(]},
      {"name": "Slots", "active": false, "components": [{"type": "UiRect"}], "children": [)" + slots + R"(]}]}]})";
}

// The event is zeroed first, so fields not set here, such as modifiers and repeat, read as none.
SDL_Event Key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The pointer's place is fixed at (900, 300), over the look panel in the right half of the screen.
// A test that sees no turning therefore can't pass merely because the pointer missed the panel.
SDL_Event MouseMotion(int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 900;
  e.motion.y = 300;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

// The listeners write each click into pressed in order, so one string shows which buttons fired,
// how often and in what sequence. The feeder is declared after the world because it is built from
// it.
class Shortcuts : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(Room())) << t.FaultText();
    t.Frames(1);
    feeder.SetScreen(ScreenMetrics{});
    // The prefix "Canvas/Buttons/" is 15 characters long, so substr(15) leaves just the button's
    // name. Capturing b by value is enough, as it points to a string literal.
    for (const char* b : {"Canvas/Buttons/Drop", "Canvas/Buttons/PickUp", "Canvas/Buttons/Open"})
      t.Get<platform::Button>(b).onClick.AddListener([this, b] { pressed += std::string(b).substr(15) + " "; });
    for (int i = 0; i < 10; ++i)
      t.Get<platform::Button>("Canvas/Slots/Slot" + std::to_string(i) + "/Button").onClick.AddListener([this, i] {
        pressed += "slot" + std::to_string(i) + " ";
      });
  }
  // Down and up fall in separate frames, so the game sees the key held for one frame before it is
  // released.
  void Tap(SDL_Keycode k) {
    feeder.Handle(Key(k, true));
    Frame();
    feeder.Handle(Key(k, false));
    Frame();
  }
  // Input must be handed over before the world steps, or the step would run without this frame's
  // events.
  void Frame() {
    feeder.BeforeFrame();
    t.Frames(1);
  }
  platform::TestWorld t;
  InputFeeder feeder{t.world};
  std::string pressed;
};

TEST_F(Shortcuts, FPressesTheOfferedContextButtonOnly) {
  Tap(SDLK_e);
  EXPECT_EQ(pressed, "") << "E is the photo camera's key";
  Tap(SDLK_f);
  EXPECT_EQ(pressed, "Open ") << "the first shown offer; Drop is no offer";
  pressed.clear();
  t.Get("Canvas/Buttons/PickUp").SetActive(true);
  Tap(SDLK_f);
  EXPECT_EQ(pressed, "PickUp ") << "one press, the offer shown last";
  pressed.clear();
  t.Get("Canvas/Buttons/PickUp").SetActive(false);
  t.Get("Canvas/Buttons/Open").SetActive(false);
  Tap(SDLK_f);
  EXPECT_EQ(pressed, "") << "nothing offered: nothing pressed, not even Drop";
}

// An offer stays up until the look finds nothing, so an older one can stand
// beside the one for what the player looks at now: F takes the newer, in
// either order of the children.
TEST_F(Shortcuts, FPressesTheOfferShownLast) {
  t.Get("Canvas/Buttons/Open").SetActive(false);
  t.Get("Canvas/Buttons/PickUp").SetActive(true);  // left from something looked at before
  Frame();
  t.Get("Canvas/Buttons/Open").SetActive(true);  // what the player looks at now
  Frame();
  Tap(SDLK_f);
  EXPECT_EQ(pressed, "Open ");
  pressed.clear();
  t.Get("Canvas/Buttons/PickUp").SetActive(false);
  Frame();
  t.Get("Canvas/Buttons/PickUp").SetActive(true);
  Frame();
  Tap(SDLK_f);
  EXPECT_EQ(pressed, "PickUp ");
}

TEST_F(Shortcuts, NumberKeysTapTheSlotsThatAreShown) {
  Tap(SDLK_1);
  EXPECT_EQ(pressed, "") << "the bar is closed";
  t.Get("Canvas/Slots").SetActive(true);
  // The keys follow the keyboard's row, not their digits: 1 is slot 0, 9 is slot 8, and 0 comes
  // last as slot 9.
  for (SDL_Keycode k : {SDLK_1, SDLK_2, SDLK_9, SDLK_0}) Tap(k);
  EXPECT_EQ(pressed, "slot0 slot1 slot8 slot9 ");
}

TEST_F(Shortcuts, TabLocksThePointerForMouseLookAndTheLockedClickIsUse) {
  auto& look = t.Get<game::SwipeRotationPlayer>("Canvas/Look");
  feeder.Handle(MouseMotion(40, 0));
  Frame();
  EXPECT_EQ(look.yaw, 0) << "an unlocked mouse only moves the pointer";
  Tap(SDLK_TAB);
  ASSERT_TRUE(t.input().cursorLocked);
  EXPECT_FALSE(t.input().cursorVisible);
  // The step of -10 means up, and looking up lowers pitch, hence the opposite signs for yaw and
  // pitch below.
  feeder.Handle(MouseMotion(40, -10));  // right and up (SDL's y grows downwards)
  Frame();
  EXPECT_GT(look.yaw, 0);
  EXPECT_LT(look.pitch, 0) << "looks up";
  // A click where the Drop button is: the pointer is hidden, the click is Use.
  feeder.Handle(MouseButton(true, 340, 720 - 400));
  // SDL counts y from the top, so 720 - 400 is the height given to Drop. If the click were still
  // treated as a pointer press, Drop could appear in pressed; only Open may.
  Frame();
  feeder.Handle(MouseButton(false, 340, 720 - 400));
  Frame();
  EXPECT_EQ(pressed, "Open ");
  EXPECT_EQ(t.input().TouchCount(), 0) << "no touch for the look area either";
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(t.input().cursorLocked) << "Escape frees the pointer for the menu";
  EXPECT_TRUE(t.input().cursorVisible);
  // Unlocked, Escape is the menu's alone: the cursor stays as the menu set it.
  t.input().cursorVisible = false;
  // Visibility was just set to false by hand, so an Escape that showed the cursor regardless of
  // the lock would be caught here.
  Tap(SDLK_ESCAPE);
  EXPECT_FALSE(t.input().cursorVisible);
  EXPECT_FALSE(t.input().cursorLocked);
}

// Runs on the real Sandbox scene instead of a made-up room, so it also checks that the scene's
// player, capsule and stand button are wired together.
TEST(SandboxControls, CCrouchesThePlayerWhileHeldAndStandDoesTheRest) {
  platform::TestWorld t;
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow("Sandbox", &faults));
  InputFeeder feeder{t.world};
  feeder.SetScreen(ScreenMetrics{});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      feeder.BeforeFrame();
      t.Frames(1);
    }
  };
  frames(2);
  auto& crouch = t.Get<game::Crouch>("Player");
  // Looks the capsule up anew on each call, so every check reads the current height. The standing
  // height is taken before C goes down.
  auto height = [&] { return t.Get<platform::CharacterCapsule>("Player").height; };
  const float standing = height();
  feeder.Handle(Key(SDLK_c, true));
  // Thirty frames, not one, show that the low height is kept up while the key is held and that
  // nothing raises the capsule again.
  frames(30);
  EXPECT_TRUE(crouch.isChrouch);
  EXPECT_FLOAT_EQ(height(), crouch.crouchingHeight) << "held low for as long as C is held";
  EXPECT_LT(crouch.crouchingHeight, standing);
  feeder.Handle(Key(SDLK_c, false));
  frames(1);
  EXPECT_FLOAT_EQ(height(), standing) << "let go, the camera's crouch stands the capsule up";
  // Letting go of C must not leave LeftControl held in the game's input.
  EXPECT_TRUE(t.input().GetKey("LeftControl") == false);
  // The button must clear the crouch flag and leave the height alone, since the capsule is already
  // standing.
  EXPECT_TRUE(t.Press("Canvas/StandBtn"));
  EXPECT_FALSE(crouch.isChrouch);
  EXPECT_FLOAT_EQ(height(), standing);
}


SDL_Event PadAxis(SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}

// Caught, the player's joystick is switched off and the look area hidden: a
// player at a desktop holding the keys, a gamepad's sticks or the locked
// mouse neither walks nor turns either. (Free, the same input does both.)
TEST(SandboxControls, ACaughtPlayerHoldingKeysSticksOrTheLockedMouseStaysPut) {
  struct Case {
    const char* name;
    std::function<void(InputFeeder&)> hold;  // called every frame
    bool walks;                              // free, the input walks (else it turns)
  };
  const Case cases[] = {
      {"W and D held", [](InputFeeder& f) { f.Handle(Key(SDLK_w, true)); f.Handle(Key(SDLK_d, true)); }, true},
      {"the left stick pushed forward", [](InputFeeder& f) { f.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1)); }, true},
      {"Space held", [](InputFeeder& f) { f.Handle(Key(SDLK_SPACE, true)); f.Handle(Key(SDLK_w, false)); }, true},
      {"the right stick pushed right", [](InputFeeder& f) { f.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1)); }, false},
      {"the locked mouse moved", [](InputFeeder& f) { f.Handle(MouseMotion(12, -3)); }, false},
  };
  for (const Case& c : cases) {
    for (const bool caught : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (caught ? ", caught" : ", free"));
      platform::TestWorld t;
      t.world.prefs().SetInt("BunnyOn", 0);
      std::vector<platform::ContentFault> faults;
      ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
      ASSERT_TRUE(t.world.scenes().LoadNow("Sandbox", &faults));
      InputFeeder feeder{t.world};
      feeder.SetScreen(ScreenMetrics{});
      auto frame = [&] {
        feeder.BeforeFrame();
        t.Frames(1);
      };
      frame();
      frame();
      platform::Transform& body = t.Get("Player").transform();
      // The capture's own turn has nothing to do: the marker is straight ahead.
      t.Get("EnemyMarker").transform().SetPosition(body.Position() + body.Forward() * 5.f);
      feeder.Handle(Key(SDLK_TAB, true));  // the pointer locked for mouse look
      frame();
      feeder.Handle(Key(SDLK_TAB, false));
      ASSERT_TRUE(t.input().cursorLocked);
      if (caught) t.Get<game::FirstPersonController>("Player").isCaught = true;
      frame();
      const platform::vec3 start = body.Position(), angles = body.EulerAngles();
      float moved = 0, turned = 0;  // the most, over half a second
      for (int i = 0; i < 30; ++i) {
        c.hold(feeder);
        frame();
        moved = std::max(moved, glm::length(body.Position() - start));
        turned = std::max(turned, std::abs(body.EulerAngles().y - angles.y) + std::abs(body.EulerAngles().x - angles.x));
      }
      if (caught) {
        EXPECT_LT(moved, 0.01f);
        EXPECT_LT(turned, 0.01f);
      } else if (c.walks) {
        EXPECT_GT(moved, 0.3f);
      } else {
        EXPECT_GT(turned, 5.f);
      }
    }
  }
}


// With the pointer locked for mouse look, the first Escape only gives the
// pointer back; the menu opens at the second (a stage, with the player's own
// menu and cursor scripts).
TEST(StageControls, TheFirstEscapeFreesALockedPointerAndTheSecondOpensTheMenu) {
  platform::TestWorld t;
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow("Stage1", &faults));
  InputFeeder feeder{t.world};
  feeder.SetScreen(ScreenMetrics{});
  auto tap = [&](SDL_Keycode k) {
    for (bool down : {true, false}) {
      feeder.Handle(Key(k, down));
      feeder.BeforeFrame();
      t.Frames(1);
    }
  };
  tap(SDLK_TAB);
  ASSERT_TRUE(t.input().cursorLocked);
  const platform::Entity& menu = t.Get("Canvas/MenuCanvas");
  ASSERT_FALSE(menu.ActiveSelf());
  struct Press {
    const char* name;
    bool menuOpen, cursorVisible;
  };
  const Press presses[] = {{"first: the pointer is free", false, true},
                           {"second: the menu opens", true, true},
                           {"third: the menu closes", false, false}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.name);
    tap(SDLK_ESCAPE);
    EXPECT_FALSE(t.input().cursorLocked);
    EXPECT_EQ(menu.ActiveSelf(), p.menuOpen);
    EXPECT_EQ(t.input().cursorVisible, p.cursorVisible);
  }
}


// The on-screen Crouch button, clicked through the window's input path,
// keeps the player low until Stand is clicked (the camera's crouch key,
// not held, leaves it so).
TEST(StageControls, TheCrouchButtonCrouchesUntilStandIsClicked) {
  platform::TestWorld t;
  std::vector<platform::ContentFault> faults;
  ASSERT_TRUE(t.world.scenes().LoadBuildList(&faults));
  ASSERT_TRUE(t.world.scenes().LoadNow("Stage1", &faults));
  InputFeeder feeder{t.world};
  feeder.SetScreen(ScreenMetrics{});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      feeder.BeforeFrame();
      t.Frames(1);
    }
  };
  frames(2);
  auto click = [&](const std::string& path) {
    const vec2 c = t.Get<platform::UiRect>(path).ScreenRect().Center();
    const int x = int(c.x), y = 720 - int(c.y);  // window pixels, y down
    feeder.Handle(MouseButton(true, x, y));
    frames(1);
    feeder.Handle(MouseButton(false, x, y));
    frames(1);
  };
  auto& crouch = t.Get<game::Crouch>("Player");
  auto& capsule = t.Get<platform::CharacterCapsule>("Player");
  const float standing = capsule.height;
  click("Canvas/CrouchBtn");
  frames(30);
  EXPECT_TRUE(crouch.isChrouch);
  EXPECT_FLOAT_EQ(capsule.height, crouch.crouchingHeight);
  EXPECT_LT(crouch.crouchingHeight, standing);
  click("Canvas/StandBtn");
  frames(5);
  EXPECT_FALSE(crouch.isChrouch);
  EXPECT_FLOAT_EQ(capsule.height, standing);
}

}  // namespace
}  // namespace desktop
