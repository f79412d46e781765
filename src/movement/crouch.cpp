/*
 * Switches a character capsule between its measured standing shape and a lowered one. The standing
 * height and centre are taken from the capsule itself, so a measurement has to come before any
 * crouch or stand. isChrouch records which shape is in force and keeps the second measurement from
 * taking the lowered one for standing.
 */
#include "movement/crouch.h"

#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

// Takes whatever height the capsule has now as the one to restore, so call it only while standing.
// The object must carry a capsule.
void Crouch::MeasureCapsule() {
  charcolider = GetComponent<platform::CharacterCapsule>();
  standingHeight = charcolider->height;
  centerPoint = charcolider->center;
}

void Crouch::OnCreate() { MeasureCapsule(); }

// Measured again at the first frame, unless the player already crouched
// before it (the crouched height is not the one to stand up to).
void Crouch::OnStart() {
  if (!isChrouch) MeasureCapsule();
}

void Crouch::OnFrame() {
  if (world().input().GetButtonDown("Crouchbtn")) OnCrouch();
}

// Crouching twice does no harm: the same values are set again, and the standing ones are not
// touched.
void Crouch::OnCrouch() {
  charcolider->height = crouchingHeight;
  charcolider->center = platform::vec3(0);
  isChrouch = true;
}

void Crouch::OnStand() {
  charcolider->height = standingHeight;
  charcolider->center = centerPoint;
  isChrouch = false;
}

void Crouch::Describe(platform::TypeBuilder<Crouch>& t) {
  t.Doc("Lowers and restores the player's character capsule.");
  t.Field("charcolider", &Crouch::charcolider, "Set at the first frame: the capsule on this object.");
  t.Field("standingHeight", &Crouch::standingHeight, "Set at the first frame: the capsule's height, restored by standing.");
  t.Field("crouchingHeight", &Crouch::crouchingHeight, "Capsule height while crouched.");
  t.Field("centerPoint", &Crouch::centerPoint, "Set at the first frame: the capsule's centre, restored by standing.");
  t.Field("isChrouch", &Crouch::isChrouch, "Set by code: true while crouched.").State();
  t.Field("fpsCamera", &Crouch::fpsCamera, "The player's camera object (not used by the game).");
  t.Method("OnCrouch", &Crouch::OnCrouch);
  t.Method("OnStand", &Crouch::OnStand);
}

}  // namespace game
