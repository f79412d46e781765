#pragma once
// The desktop mouse look of a first-person body. This game turns the view
// with its touch scripts, so what is used of it is the cursor lock: with
// lockCursor set, UpdateCursorLock keeps the cursor locked and hidden until
// Escape is pressed, and locks it again at a left click.
#include <tuple>

#include "platform/services/camera_effects/settings_codec.h"
#include "platform/services/input.h"
#include "platform/core/object.h"

namespace platform {

class MouseLook {
 public:
  bool lockCursor = false;

  // Remembers the body and the camera that a look would turn, and starts locked.
  void Init(Transform& character, Transform& camera);
  // Reads the held Escape key and mouse button rather than their edges: the
  // body calls this from its physics step, and a frame may hold no step, so an
  // edge could be missed; a press lasts many steps.
  void UpdateCursorLock(Input& input);
  bool CursorIsLocked() const { return cursorIsLocked_; }

  static auto Settings() { return std::make_tuple(MakeSetting("lockCursor", &MouseLook::lockCursor)); }

 private:
  Ref<Transform> character_, camera_;
  bool cursorIsLocked_ = true;
};

template <> struct Codec<MouseLook> : SettingsCodec<MouseLook> {
  static std::string Name() { return "mouse look"; }
};

}  // namespace platform
