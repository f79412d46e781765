/*
 * Turns the held Escape key and left mouse button into a lock state and copies it to the input's
 * cursor flags; Escape wins over the button.
 */
#include "platform/services/camera_effects/mouse_look.h"

namespace platform {

void MouseLook::Init(Transform& character, Transform& camera) {
  character_ = RefTo(&character);
  camera_ = RefTo(&camera);
  cursorIsLocked_ = true;
}

void MouseLook::UpdateCursorLock(Input& input) {
  if (!lockCursor) return;
  if (input.GetKey("Escape")) cursorIsLocked_ = false;
  else if (input.GetMouseButton(0)) cursorIsLocked_ = true;
  input.cursorLocked = cursorIsLocked_;
  input.cursorVisible = !cursorIsLocked_;
}

}  // namespace platform
