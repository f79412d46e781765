/*
 * Writes three hint labels in the words of the input last seen. The first start stores the shown
 * flag and fills the labels; a start that finds the flag at 1 hides the object instead. After that
 * every frame updates `keyboard_` from the input, and Say picks the wording by it.
 */
#include "flow/control_hints.h"

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"

namespace game {

namespace {
// The three hints' words for a finger, and for keys and the mouse.
struct HintWords {
  const char *walk, *look, *use;
};
constexpr const char* kShown = "ControlHintsShown";
constexpr HintWords kTouch{"Walk: hold the circle and slide", "Look around: drag on the right",
                           "Use: tap the button shown here"};
constexpr HintWords kKeys{"Walk: W A S D", "Look around: Tab, then the mouse", "Use: F, or the button shown here"};
constexpr const char* kWalkKeys[] = {"W", "A", "S", "D", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Tab", "E"};
}  // namespace

void ControlHints::OnStart() {
  platform::Prefs& prefs = world().prefs();
  if (prefs.GetInt(kShown) == 1) {
    entity().SetActive(false);
    return;
  }
  // Stored on showing, not in Dismiss, so a player who leaves the level without dismissing the
  // hints does not get them again.
  prefs.SetInt(kShown, 1);  // pointed out once: a later level does not repeat them
  Say();
}

void ControlHints::OnFrame() {
  const platform::Input& in = world().input();
  for (const char* key : kWalkKeys)
    if (in.GetKeyDown(key)) keyboard_ = true;
  if (in.cursorLocked) keyboard_ = true;
  // Runs after the key checks, so a finger landing in the same frame as a key press wins. A touch
  // that begins while mouse button 0 is down does not count as a finger.
  for (const platform::Touch& t : in.Touches())
    if (t.phase == platform::TouchPhase::Began && !in.GetMouseButton(0)) keyboard_ = false;
  Say();
}

void ControlHints::Say() {
  const HintWords& w = keyboard_ ? kKeys : kTouch;
  if (walkHint) walkHint->text = w.walk;
  if (lookHint) lookHint->text = w.look;
  if (useHint) useHint->text = w.use;
}

void ControlHints::Dismiss() { entity().SetActive(false); }

void ControlHints::Describe(platform::TypeBuilder<ControlHints>& t) {
  t.Doc("First-run hints for the joystick, the look area and the offered button, shown once (\"ControlHintsShown\").");
  t.Field("walkHint", &ControlHints::walkHint, "The label by the joystick.");
  t.Field("lookHint", &ControlHints::lookHint, "The label over the look area.");
  t.Field("useHint", &ControlHints::useHint, "The label by the offered button's place.");
  t.Method("Dismiss", &ControlHints::Dismiss);
}

}  // namespace game
