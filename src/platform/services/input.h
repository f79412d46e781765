#pragma once
// Input state for one frame, filled by the window (SDL), a scenario or a test
// before World::Frame and reset for the next frame at its end. Positions are
// pixels, origin bottom left, y up.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  vec2 position{0};
  vec2 deltaPosition{0};  // movement since the last frame
};

class Input {
 public:
  // ---- what scripts read
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  // Virtual axes ("Horizontal", "Vertical"; "LookHorizontal", "LookVertical"
  // from a gamepad's right stick) in [-1, 1] and buttons ("Jump",
  // "Crouchbtn", "Use" = press the offered context button): the on-screen
  // joystick, the keyboard and a gamepad feed them.
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;  // went down this frame
  bool GetButtonUp(std::string_view name) const;

  // Keys by name: letters "A".."Z", digits "Alpha0".."Alpha9", keypad
  // "Keypad0".."Keypad9", "Space", "Return", "Escape", "Tab", "Backspace",
  // "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "UpArrow",
  // "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift",
  // "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1".."F12",
  // "Minus", "Equals", "Comma", "Period", "Slash", "KeypadEnter"; mouse
  // buttons also as "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle).
  bool GetKey(std::string_view key) const { return keysHeld_.count(std::string(key)) > 0; }
  bool GetKeyDown(std::string_view key) const { return keysDown_.count(std::string(key)) > 0; }
  bool GetKeyUp(std::string_view key) const { return keysUp_.count(std::string(key)) > 0; }

  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  vec2 MousePosition() const { return mousePosition_; }
  // How far a pointer-locked mouse moved this frame, in pixels (y up). The
  // pointer itself stays put while the cursor is locked.
  vec2 LockedMouseDelta() const { return lockedMouseDelta_; }

  bool cursorVisible = true;
  bool cursorLocked = false;

  // ---- what feeders write
  void SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool held);
  void SetKey(std::string_view key, bool held);
  void SetMouseButton(int b, bool held);
  void SetMousePosition(vec2 p) { mousePosition_ = p; }
  void AddLockedMouseDelta(vec2 d) { lockedMouseDelta_ += d; }
  // Touches for this frame (the feeder keeps phases right: Began once, then
  // Moved/Stationary, then Ended once).
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

  // End of frame: "down"/"up" edges are cleared; held state stays.
  void EndFrame();

 private:
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> buttonsHeld_, buttonsDown_, buttonsUp_;
  std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  vec2 mousePosition_{0};
  vec2 lockedMouseDelta_{0};
};

}  // namespace platform
