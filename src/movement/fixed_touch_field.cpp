/*
 * Turns pointer events on a widget into a drag per frame, and a mouse drag further into a rotation
 * of the player. A press stores the pointer and its position; while it is held, each frame takes
 * the difference from the stored position and moves that position along. The touch branch ends
 * with the measurement, while the other branch goes on through TurnByDrag with the stored comfort
 * settings.
 */
#include "movement/fixed_touch_field.h"

#include <algorithm>

#include "movement/look_turn.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

using namespace platform;

void FixedTouchField::OnStart() {
  if (play) return;  // the author wired it: `player` stays as wired
  if (Entity* found = world().FindWithTag("Player")) {
    play = found->Self();
    player = RefTo(&found->transform());
  }
}

void FixedTouchField::OnPointerDown(const PointerEventData& e) {
  Pressed = true;
  PointerId = e.pointerId;
  // The first drag counts from the point of the press, not from where the previous press ended.
  PointerOld = e.position;
}

void FixedTouchField::OnPointerUp(const PointerEventData&) { Pressed = false; }

void FixedTouchField::OnFrame() {
  if (!Pressed) {
    // A release leaves TouchDist as it was, so the last drag stands until this frame clears it.
    TouchDist = vec2(0);
    return;
  }
  const Input& in = world().input();
  if (PointerId >= 0 && PointerId < in.TouchCount()) {
    const vec2 p = in.GetTouch(PointerId).position;
    TouchDist = p - PointerOld;
    // Moving the reference point keeps each frame to its own movement: a press at x 100 followed
    // by frames at 110 and 115 gives 10, then 5.
    PointerOld = p;
    return;
  }
  const vec2 m = in.MousePosition();
  TouchDist = m - PointerOld;
  PointerOld = m;
  TurnByDrag(pitch, yaw, TouchDist, rotateSpeed, invertPitch, time().timeScale, ReadComfort(world().prefs()));
  player->SetEulerAngles(vec3(pitch, yaw, 0));
}

void FixedTouchField::Describe(TypeBuilder<FixedTouchField>& t) {
  using F = FixedTouchField;
  t.Doc("A look area: measures the pointer's drag while pressed; the mouse also turns the player.");
  t.Field("TouchDist", &F::TouchDist, "Set by code: pointer movement in pixels since the last frame; (0, 0) while not pressed.").State();
  t.Field("PointerOld", &F::PointerOld, "Set by code: pointer position at the last measurement.").State();
  t.Field("PointerId", &F::PointerId, "Set by code: the pressing pointer (touches 0 and up, the mouse negative).").State();
  t.Field("Pressed", &F::Pressed, "Set by code: between pointer-down and pointer-up on the area.").State();
  t.Field("player", &F::player, "The object that is turned; found at the first frame with `play` when `play` is empty.");
  t.Field("play", &F::play, "The player object; the first object tagged \"Player\" when left empty.");
  t.Field("pitch", &F::pitch, "Set by code: current up/down angle, from 0.").State();
  t.Field("yaw", &F::yaw, "Set by code: current left/right angle, from 0.").State();
  t.Field("invertPitch", &F::invertPitch, "1, or -1 to invert both turns.");
  t.Field("rotateSpeed", &F::rotateSpeed, "Degrees of turn per pixel of drag per 1/60 s reference step (the same at any frame rate).");
}

}  // namespace game
