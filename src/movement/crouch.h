#pragma once
// Crouch: lowers the player's character capsule to crouchingHeight (centred
// on the object) and restores the height and centre it had at the first
// frame. The on-screen crouch and stand buttons call OnCrouch / OnStand; the
// input button "Crouchbtn" crouches too, but never stands the player up.
// The capsule is also taken at creation: a button pressed after a level has
// loaded and before its first frame must not find it missing.
#include "platform/physics/physics.h"
#include "platform/core/script.h"

namespace game {

class Crouch : public platform::Script {
 public:
  platform::Ref<platform::CharacterCapsule> charcolider;
  float standingHeight = 0;
  float crouchingHeight = 0;
  platform::vec3 centerPoint{0};
  bool isChrouch = false;
  platform::Ref<platform::Entity> fpsCamera;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnCrouch();
  void OnStand();

  static void Describe(platform::TypeBuilder<Crouch>& t);

 private:
  void MeasureCapsule();
};

}  // namespace game
