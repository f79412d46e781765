#include "movement/swipe_rotation_player.h"

#include <algorithm>

#include "movement/look_turn.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

using namespace platform;

void SwipeRotationPlayer::OnStart() {
  oRotation = player->EulerAngles();
  // The engine reports angles in [0, 360), so a view tilted up by 10 degrees
  // reads 350; taken as it stands, the first swipe would clamp it to 80 and
  // throw the view to the floor. The pitch is kept as a signed angle instead.
  pitch = SignedPitch(player->Rotation());
  yaw = oRotation.y;
}

void SwipeRotationPlayer::OnFrame() { CheckForTouches(); }

void SwipeRotationPlayer::OnTouchBegan() { touch2Watch = currTouch; }

void SwipeRotationPlayer::OnTouchMoved() {
  const Input& in = world().input();
  // No followed finger (or it is gone from the list): a finger that did not
  // begin on the element never turns the view.
  if (touch2Watch < 0 || touch2Watch >= in.TouchCount()) return;
  TurnBy(in.GetTouch(touch2Watch).deltaPosition);
}

void SwipeRotationPlayer::TurnBy(vec2 drag) {
  TurnByDrag(pitch, yaw, drag, rotateSpeed, invertPitch, time().timeScale, ReadComfort(world().prefs()));
  player->SetEulerAngles(vec3(pitch, yaw, 0));
}

void SwipeRotationPlayer::OnTouchEndedAnywhere() {
  if (touch2Watch == currTouch || world().input().TouchCount() == 0) touch2Watch = kNoTouch;
}

void SwipeRotationPlayer::changeRotateSpeed(float Rotatespeed) { rotateSpeed = Rotatespeed; }

void SwipeRotationPlayer::Describe(TypeBuilder<SwipeRotationPlayer>& t) {
  using S = SwipeRotationPlayer;
  t.Doc("Turns the player object by the drag of the finger that began on this screen element.");
  t.Field("rotateSpeed", &S::rotateSpeed, "Degrees of turn per pixel of drag per 1/60 s reference step (the same at any frame rate).");
  t.Field("invertPitch", &S::invertPitch, "1, or -1 to invert both the up/down and the left/right turn.");
  t.Field("player", &S::player, "The object that is turned (the player's body).").Required();
  t.Field("pitch", &S::pitch, "Set by code: current up/down angle, -80 to 80 degrees.").State();
  t.Field("yaw", &S::yaw, "Set by code: current left/right angle, degrees, never wrapped.").State();
  t.Field("oRotation", &S::oRotation, "Set at the first frame: the player's Euler angles then.");
  t.Method("changeRotateSpeed", &S::changeRotateSpeed);
}

}  // namespace game
