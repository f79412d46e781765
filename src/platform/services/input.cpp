/*
 * Feeders report states through the setters, which note an edge only when a state changes; scripts
 * read states and edges until EndFrame clears the edges. Axes and held states outlast the frame,
 * so a feeder must set an axis back to 0 itself.
 */
#include "platform/services/input.h"

#include <algorithm>

namespace platform {

float Input::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

bool Input::GetButton(std::string_view name) const { return buttonsHeld_.count(name) > 0; }
bool Input::GetButtonDown(std::string_view name) const { return buttonsDown_.count(name) > 0; }
bool Input::GetButtonUp(std::string_view name) const { return buttonsUp_.count(name) > 0; }

void Input::SetAxis(std::string_view name, float value) {
  axes_.insert_or_assign(std::string(name), std::clamp(value, -1.f, 1.f));
}

namespace {
// A press and release within one frame leaves the name in both down and up but not in held, so a
// quick tap is still seen. Repeating a state adds no second edge.
template <class Set> void Press(Set& held, Set& down, Set& up, std::string_view name, bool on) {
  std::string key(name);
  bool was = held.count(key) > 0;
  if (on && !was) {
    held.insert(key);
    down.insert(key);
  } else if (!on && was) {
    held.erase(key);
    up.insert(key);
  }
}
}  // namespace

void Input::SetButton(std::string_view name, bool held) { Press(buttonsHeld_, buttonsDown_, buttonsUp_, name, held); }
void Input::SetKey(std::string_view key, bool held) { Press(keysHeld_, keysDown_, keysUp_, key, held); }

void Input::SetMouseButton(int b, bool held) {
  if (b < 0 || b >= 3 || mouseHeld_[b] == held) return;
  mouseHeld_[b] = held;
  (held ? mouseDown_ : mouseUp_)[b] = true;
}

// Must run after the scripts have read the frame, or they miss its edges.
void Input::EndFrame() {
  buttonsDown_.clear();
  buttonsUp_.clear();
  keysDown_.clear();
  keysUp_.clear();
  for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
  lockedMouseDelta_ = vec2(0);
  // Ended touches are gone; the rest stand still until the feeder moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Without this a touch left alone by the feeder would begin again next frame.
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = vec2(0);
  }
}

}  // namespace platform
