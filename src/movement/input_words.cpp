/*
 * Keeps one flag, set by a key, a locked pointer or mouse movement and cleared by a new touch, and
 * rewrites the text from it at the start and on every frame.
 */
#include "movement/input_words.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace game {

namespace {
constexpr const char* kDesktopKeys[] = {"W", "A", "S", "D", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
                                        "Tab", "E", "Space", "Return", "Escape"};
}  // namespace

void InputWords::OnStart() {
  // Without this first reading, a pointer resting away from (0, 0) would count as moved in the
  // first frame and bring up the keys' words.
  mouseAt_ = world().input().MousePosition();
  Say();
}

void InputWords::OnFrame() {
  const platform::Input& in = world().input();
  for (const char* key : kDesktopKeys)
    if (in.GetKeyDown(key)) keyboard_ = true;
  // A finger never moves the mouse: the window drops the mouse events a touch makes.
  if (in.cursorLocked || in.MousePosition() != mouseAt_) keyboard_ = true;
  mouseAt_ = in.MousePosition();
  // Touches are judged last, so a finger landing in the same frame as a key press wins. While
  // mouse button 0 is down, a new touch leaves the flag alone.
  for (const platform::Touch& t : in.Touches())
    if (t.phase == platform::TouchPhase::Began && !in.GetMouseButton(0)) keyboard_ = false;
  Say();
}

void InputWords::Say() {
  if (text) text->text = keyboard_ ? keysWords : touchWords;
}

void InputWords::Describe(platform::TypeBuilder<InputWords>& t) {
  t.Doc("A text in the words of the input in use: a finger's, or the keys' and the mouse's.");
  t.Field("text", &InputWords::text, "The text written.").Required();
  t.Field("touchWords", &InputWords::touchWords, "Shown while a finger plays (and at first).");
  t.Field("keysWords", &InputWords::keysWords, "Shown once keys or a mouse are in use.");
}

}  // namespace game
