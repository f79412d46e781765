#pragma once
// FirstPersonController: the player's body. A character capsule with the main
// camera inside that walks by the virtual joystick, falls, sticks to the
// ground, jumps and bobs the camera; and the player's side of a capture:
// while `isCaught` it turns toward the `enemy` marker, drives the camera's
// death animation and takes the controls away, and when `revived` arrives it
// plays the revival and gives them back.
//
// Contract with the enemies: they set `isCaught` at an attack and `revived`
// at a revival (clearing `isCaught`), and read `isCaught`. The body reacts on
// its next frame. Looking around is not done here (the touch scripts turn the
// player's object), nor are footsteps (FootStepSound).
#include <string>
#include <vector>

#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/services/camera_effects/curve_head_bob.h"
#include "platform/services/camera_effects/fov_kick.h"
#include "platform/services/camera_effects/lerp_jump_bob.h"
#include "platform/services/camera_effects/mouse_look.h"
#include "platform/physics/physics.h"
#include "platform/services/render.h"
#include "platform/core/script.h"
#include "platform/services/ui.h"

namespace game {

class FirstPersonController : public platform::Script, public platform::CapsuleHitReceiver {
 public:
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnCapsuleHit(const platform::CapsuleHit& hit) override;

  // Turns the body about its vertical axis toward `enemy`, a little each frame.
  void lookAtCrone();
  // On-screen buttons: switch the joystick's images off / on.
  void onHide();
  void onUnhide();
  // Scheduled by name during a capture and after a revival.
  void FadeOut();
  void ReadyToDie();
  void ReadyToWatchVideo();

  static void Describe(platform::TypeBuilder<FirstPersonController>& t);

  // ---- public contract (enemies, hiding spots, traps, scares)
  platform::Ref<platform::AnimationGraph> enemyAC;
  platform::Ref<platform::Entity> enemy;
  bool isCaught = false;
  bool revived = false;
  bool isHit = false;
  bool vWatched = false;
  bool bloodImgBool = true;
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Image> joystickbg;
  platform::Ref<platform::Image> joystick;
  platform::Ref<platform::Entity> touchScreen;

 private:
  void GetInput(float& speed);
  void ProgressStepCycle(float speed);
  void UpdateCameraPosition(float speed);
  void PlayJumpSound();
  void PlayLandingSound();
  float StepSpeed(float speed) const;  // the speed the step cycle and head bob run at
  bool JoystickOn() const;            // the joystick's images are switched on (not caught or hidden)
  platform::AnimationGraph& CameraGraph() const;

  // ---- author settings
  bool m_IsWalking = false;
  float m_WalkSpeed = 0;
  float m_RunSpeed = 0;
  float m_RunstepLenghten = 0;
  float m_JumpSpeed = 0;
  float m_StickToGroundForce = 0;
  float m_GravityMultiplier = 0;
  platform::MouseLook m_MouseLook;
  bool m_UseFovKick = false;
  platform::FovKick m_FovKick;
  bool m_UseHeadBob = false;
  platform::CurveHeadBob m_HeadBob;
  platform::LerpJumpBob m_JumpBob;
  float m_StepInterval = 0;
  std::vector<std::string> m_FootstepSounds;
  std::string m_JumpSound;
  std::string m_LandSound;

  // ---- run-time state
  platform::Ref<platform::Camera> m_Camera;
  bool m_Jump = false;
  float m_YRotation = 0;
  platform::vec2 m_Input{0};
  platform::vec3 m_MoveDir{0};
  platform::Ref<platform::CharacterCapsule> m_CharacterController;
  int m_CollisionFlags = platform::CollidedNone;
  bool m_PreviouslyGrounded = false;
  platform::vec3 m_OriginalCameraPosition{0};
  float m_StepCycle = 0;
  float m_NextStep = 0;
  bool m_Jumping = false;
  platform::Ref<platform::AudioSource> m_AudioSource;

  double lastFadeOutScheduledAt_ = -1;  // game time of the last FadeOut scheduled
};

}  // namespace game
