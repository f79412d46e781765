#pragma once
// Turns SDL events into the engine's input state and UI pointer events.
//
// - Keys go to Input::SetKey under the names of key_names.h. W/A/S/D and the
//   arrow keys drive the axes "Horizontal" and "Vertical"; Space holds the
//   button "Jump", C the button "Crouchbtn" (and the key "LeftControl", the
//   camera's crouch key) and E the button "Use".
// - While the cursor is locked (Input::cursorLocked), mouse movement is
//   mouse look (Input::AddLockedMouseDelta) and the left button holds "Use"
//   instead of pressing at the hidden pointer. Escape (or a pad's start)
//   then only frees the pointer; the game sees the next press.
// - Mouse buttons: left = 0, right = 1, middle = 2 (Input::SetMouseButton,
//   and keys "Mouse0".."Mouse2"); the position is kept with the origin at the
//   bottom left.
// - The left mouse button and every finger are pointers: each is a Touch
//   (Began once where it went down, then Moved / Stationary, then Ended once,
//   even when pressed and released inside one frame; the movement of every
//   frame, the last one's too, is published as a Moved) and goes to
//   Ui::PointerDown / Move / Up.
//   UI pointer ids: the mouse is -1, fingers 0, 1, 2... (the lowest free).
// - The on-screen joystick is the level's own widgets: a shown, enabled Image
//   with the sprite "joystick_ring" is the joystick's area, its first child
//   with a UiRect is the knob. A pointer that goes down on the ring drives the
//   axes by its offset from the ring's centre (the ring's radius is full
//   tilt), moves the knob with it and springs back on release. While the ring
//   image is switched off (the player is caught) it takes no pointers. Such a
//   pointer is still a Touch, but is not given to the UI.
// - Gamepads, through SDL's game-controller API, plugged in and out at any
//   time (StartGamepads first): the left stick drives "Horizontal" and
//   "Vertical" (when no finger holds the on-screen joystick), the right stick
//   "LookHorizontal" and "LookVertical"; south holds "Jump", east
//   "Crouchbtn" (and "LeftControl", like C), west "Use", and start is the key
//   "Escape" (the menu).
// SDL must run with SDL_HINT_TOUCH_MOUSE_EVENTS "0" so that a tap arrives once.
#include <SDL.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class World;
class Entity;
}  // namespace platform

namespace desktop {

struct ScreenMetrics {
  int windowWidth = 1280, windowHeight = 720;      // SDL window units (mouse events)
  int drawableWidth = 1280, drawableHeight = 720;  // pixels (what the engine sees)
};

class InputFeeder {
 public:
  explicit InputFeeder(platform::World& world) : world_(world) {}
  ~InputFeeder();
  InputFeeder(const InputFeeder&) = delete;
  InputFeeder& operator=(const InputFeeder&) = delete;

  // Starts SDL's game-controller subsystem: pads already plugged in and any
  // plugged in later arrive as SDL_CONTROLLERDEVICEADDED events. False (with
  // SDL's reason) when there is none to start.
  bool StartGamepads(std::string& error);
  int GamepadCount() const { return static_cast<int>(pads_.size()); }

  void SetScreen(const ScreenMetrics& m) { screen_ = m; }
  void Handle(const SDL_Event& e);
  // Publishes axes and this frame's touches; call right before World::Frame.
  void BeforeFrame();
  // Lets go of every key, button and pointer (focus lost): nothing sticks.
  // Pointers end as Canceled touches and click no button.
  void ReleaseAll();

  platform::vec2 JoystickValue() const { return joystickValue_; }

 private:
  struct Pointer {
    int uiId = 0;           // -1 mouse, 0.. fingers
    int touchId = 0;        // Touch::fingerId
    long long sdlFinger = 0;
    bool mouse = false;
    platform::vec2 position{0}, reported{0};
    bool began = true;      // Began not yet published
    bool ended = false;
    bool endShown = false;  // its Ended (or Canceled) is published: gone after this frame
    bool canceled = false;  // let go by ReleaseAll, not by the player
    bool joystick = false;
  };

  platform::vec2 MousePixels(int x, int y) const;
  platform::vec2 FingerPixels(float x, float y) const;
  void Key(SDL_Keycode key, bool down);
  bool FreesPointer(std::string_view key, bool down);  // the press frees a locked pointer and goes no further
  void PointerDown(bool mouse, long long finger, platform::vec2 p);
  void PointerMove(bool mouse, long long finger, platform::vec2 p);
  void PointerUp(bool mouse, long long finger, platform::vec2 p);
  Pointer* FindPointer(bool mouse, long long finger);
  int FreeId(bool forUi) const;
  platform::Entity* JoystickAt(platform::vec2 p) const;
  void DriveJoystick(platform::vec2 p);
  void ReleaseJoystick();
  void PadButton(Uint8 button, bool down);
  void UpdateCrouchKey();
  void ReleasePads();

  platform::World& world_;
  ScreenMetrics screen_;
  std::set<std::string> keysHeld_;
  std::vector<Pointer> pointers_;
  platform::Ref<platform::Entity> joystickRing_;
  platform::vec2 joystickValue_{0};
  bool mouseIsPointer_ = false;  // the left button went down as a pointer (before a lock)
  bool padsStarted_ = false;
  bool padCrouch_ = false;  // east held
  bool escapeFreedPointer_ = false;  // the Escape now held freed the pointer: its release is swallowed too
  std::vector<SDL_GameController*> pads_;
  platform::vec2 padMove_{0}, padLook_{0};  // raw stick values, y up, -1..1
};

}  // namespace desktop
