#include "movement/first_person_controller.h"

#include <algorithm>

#include "movement/comfort.h"
#include "movement/look_turn.h"
#include "platform/content/prefs.h"
#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

using namespace platform;

namespace {

// Zero stays zero, where glm would give NaN: no joystick input must mean no
// move, not a body that vanishes.
vec3 Normalized(const vec3& v) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : vec3(0);
}

vec3 ProjectOnPlane(const vec3& v, const vec3& normal) {
  const float n2 = glm::dot(normal, normal);
  return n2 > 1e-12f ? v - normal * (glm::dot(v, normal) / n2) : v;
}

}  // namespace

void FirstPersonController::OnStart() {
  m_CharacterController = GetComponent<CharacterCapsule>();
  m_Camera = RefTo(MainCamera(world()));
  m_OriginalCameraPosition = m_Camera->transform().LocalPosition();
  m_FovKick.Setup(*m_Camera);
  m_HeadBob.Setup(m_Camera->transform(), m_StepInterval);
  m_Jumping = false;
  m_StepCycle = 0;
  m_NextStep = 0;
  m_AudioSource = GetComponent<AudioSource>();
  m_MouseLook.Init(transform(), m_Camera->transform());
  isHit = true;
  vWatched = true;
}

AnimationGraph& FirstPersonController::CameraGraph() const { return *m_Camera->GetComponent<AnimationGraph>(); }

void FirstPersonController::OnFrame() {
  if (isCaught) {
    lookAtCrone();
    enemyAC->SetBool("IsCameraFacing", true);
    CameraGraph().SetBool("HasDied", true);
    CameraGraph().SetBool("ReadyToDie", false);
    if (isHit) {
      if (bloodImgBool) image->SetEnabled(true);
      joystick->SetEnabled(false);
      joystickbg->SetEnabled(false);
      touchScreen->SetActive(false);
      // One FadeOut per caught frame, five seconds on. While the capture
      // panel holds time at 0, every frame would add another call due at the
      // same instant; they would all do the same thing at that instant, so
      // one is kept instead of a pile that grows for as long as the panel is up.
      if (lastFadeOutScheduledAt_ != time().time) {
        CallLater(&FirstPersonController::FadeOut, 5);
        lastFadeOutScheduledAt_ = time().time;
      }
    }
  }
  if (revived) {
    CameraGraph().SetBool("HasWatchedVideo", true);
    CallLater(&FirstPersonController::ReadyToDie, 5);
    CallLater(&FirstPersonController::ReadyToWatchVideo, 5);
    revived = false;
    Log("revived is ", revived);
    enemyAC->SetBool("IsCameraFacing", false);
    CameraGraph().SetBool("HasDied", false);
    joystick->SetEnabled(true);
    joystickbg->SetEnabled(true);
    touchScreen->SetActive(true);
    isCaught = false;
    isHit = true;
    vWatched = false;
  }

  if (!m_Jump) m_Jump = JoystickOn() && world().input().GetButtonDown("Jump");

  CharacterCapsule& cc = *m_CharacterController;
  if (!m_PreviouslyGrounded && cc.IsGrounded()) {  // landed
    StartRoutine(m_JumpBob.DoBobCycle(time()));
    PlayLandingSound();
    m_MoveDir.y = 0;
    m_Jumping = false;
  }
  if (!cc.IsGrounded() && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;  // walked off an edge
  m_PreviouslyGrounded = cc.IsGrounded();
}

void FirstPersonController::lookAtCrone() {
  vec3 direction = Normalized(enemy->transform().Position() - transform().Position());
  direction.y = 0;
  // With the marker straight above or below (or on the body) there is no way
  // to face it; turning to the world's forward instead would be a jolt.
  if (glm::dot(direction, direction) < 1e-8f) return;
  transform().SetRotation(TurnUprightToward(transform().Rotation(), direction, time().deltaTime * 10));
}

void FirstPersonController::OnPhysicsStep() {
  float speed = 0;
  GetInput(speed);
  vec3 desiredMove = transform().Forward() * m_Input.y + transform().Right() * m_Input.x;

  CharacterCapsule& cc = *m_CharacterController;
  // The ground under the capsule: walking follows its slope. A miss leaves
  // a zero normal, so the move is only normalised. The cast starts inside
  // the body's own capsule, which it must not see.
  RaycastHit ground;
  world().physics().SphereCast(transform().Position(), cc.radius, vec3(0, -1, 0), ground, cc.height / 2,
                               LayerMask::Everything(), false, &cc);
  desiredMove = Normalized(ProjectOnPlane(desiredMove, ground.normal));

  m_MoveDir.x = desiredMove.x * speed;
  m_MoveDir.z = desiredMove.z * speed;

  const float dt = time().fixedDeltaTime;
  if (cc.IsGrounded()) {
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_MoveDir.y = m_JumpSpeed;
      PlayJumpSound();
      m_Jump = false;
      m_Jumping = true;
    }
  } else {
    m_MoveDir += world().physics().gravity * m_GravityMultiplier * dt;
  }
  m_CollisionFlags = cc.Move(m_MoveDir * dt);

  ProgressStepCycle(speed);
  UpdateCameraPosition(speed);
  if (m_MouseLook.lockCursor) m_MouseLook.UpdateCursorLock(world().input());
}

void FirstPersonController::GetInput(float& speed) {
  const Input& in = world().input();
  m_Input = JoystickOn() ? vec2(in.GetAxis("Horizontal"), in.GetAxis("Vertical")) : vec2(0);
  speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  // A joystick in a corner reads (1, 1): without this the diagonal would be
  // faster than straight ahead.
  if (glm::dot(m_Input, m_Input) > 1) m_Input = glm::normalize(m_Input);
}

// The keys and a gamepad's stick stand in for the on-screen joystick, so
// they go quiet with it: switched off (caught, or hidden in a locker), it
// leaves the body nothing to walk or jump by, whatever feeds the axes.
bool FirstPersonController::JoystickOn() const { return !joystickbg || joystickbg->Enabled(); }

float FirstPersonController::StepSpeed(float speed) const {
  return glm::length(m_CharacterController->Velocity()) + speed * (m_IsWalking ? 1.f : m_RunstepLenghten);
}

void FirstPersonController::ProgressStepCycle(float speed) {
  const vec3 v = m_CharacterController->Velocity();
  if (glm::dot(v, v) > 0 && (m_Input.x != 0 || m_Input.y != 0))
    m_StepCycle += StepSpeed(speed) * time().fixedDeltaTime;
  if (m_StepCycle > m_NextStep) m_NextStep = m_StepCycle + m_StepInterval;
}

void FirstPersonController::UpdateCameraPosition(float speed) {
  if (!m_UseHeadBob) return;
  Transform& cam = m_Camera->transform();
  if (!ReadComfort(world().prefs()).headBob) {  // the player's choice: a steady view
    cam.SetLocalPosition(m_OriginalCameraPosition);
    return;
  }
  const CharacterCapsule& cc = *m_CharacterController;
  vec3 position;
  if (glm::length(cc.Velocity()) > 0 && cc.IsGrounded() && !isCaught) {
    cam.SetLocalPosition(m_HeadBob.DoHeadBob(StepSpeed(speed), time().fixedDeltaTime));
    position = cam.LocalPosition();
    position.y -= m_JumpBob.Offset();
  } else {
    position = cam.LocalPosition();
    position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
  }
  cam.SetLocalPosition(position);
}

void FirstPersonController::PlayJumpSound() {
  m_AudioSource->clip = m_JumpSound;
  m_AudioSource->Play();
}

void FirstPersonController::PlayLandingSound() {
  m_AudioSource->clip = m_LandSound;
  m_AudioSource->Play();
  m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::OnCapsuleHit(const CapsuleHit& hit) {
  // Standing on a loose box must not shove it away underfoot; walking into
  // its side pushes it. The flags are those of the move making this hit.
  if (hit.controller && hit.controller->Flags() == CollidedBelow) return;
  RigidBody* body = hit.rigidbody;
  if (!body || body->isKinematic) return;
  // The capsule's own velocity is what the blocked move achieved: zero when
  // it stands flush against the box, so the box would never budge. The push
  // takes the velocity the body tried to walk with; the vertical part stays
  // what really happened, since the ground soaks up the downward stick.
  const platform::vec3 tried(m_MoveDir.x, m_CharacterController->Velocity().y, m_MoveDir.z);
  body->AddForceAtPosition(tried * 0.1f, hit.point, ForceMode::Impulse);
}

void FirstPersonController::OnTriggerEnter(Collider& other) {
  if (other.entity().HasTag("Enemy")) enemy->transform().SetPosition(other.transform().Position());
}

void FirstPersonController::onHide() {
  joystick->SetEnabled(false);
  joystickbg->SetEnabled(false);
}

void FirstPersonController::onUnhide() {
  joystick->SetEnabled(true);
  joystickbg->SetEnabled(true);
}

void FirstPersonController::FadeOut() { image->SetEnabled(false); }

void FirstPersonController::ReadyToDie() {
  CameraGraph().SetBool("ReadyToDie", true);
  CameraGraph().SetBool("HasDied", false);
}

void FirstPersonController::ReadyToWatchVideo() { CameraGraph().SetBool("HasWatchedVideo", false); }

void FirstPersonController::Describe(TypeBuilder<FirstPersonController>& t) {
  using F = FirstPersonController;
  t.Doc("The player's body: walks by the joystick, falls, jumps, bobs the camera, and plays the player's side of a capture.");
  t.Field("m_IsWalking", &F::m_IsWalking, "Walk at m_WalkSpeed when set, else run at m_RunSpeed.");
  t.Field("m_WalkSpeed", &F::m_WalkSpeed, "Walking speed, units per second.");
  t.Field("m_RunSpeed", &F::m_RunSpeed, "Running speed, units per second.");
  t.Field("m_RunstepLenghten", &F::m_RunstepLenghten, "0 to 1: share of the speed added to the step cycle and head bob while running.")
      .Range(0, 1);
  t.Field("m_JumpSpeed", &F::m_JumpSpeed, "Upward speed a jump starts with, units per second.");
  t.Field("m_StickToGroundForce", &F::m_StickToGroundForce, "Downward speed held while on the ground, so slopes and steps down keep contact.");
  t.Field("m_GravityMultiplier", &F::m_GravityMultiplier, "Scale on the world's gravity while in the air.");
  t.Field("m_MouseLook", &F::m_MouseLook, "Desktop mouse look; only its cursor lock (lockCursor) is used.");
  t.Field("m_UseFovKick", &F::m_UseFovKick, "Enables the field-of-view kick.");
  t.Field("m_FovKick", &F::m_FovKick, "Field-of-view kick settings (fovIncrease, timeToIncrease, timeToDecrease, increaseCurve).");
  t.Field("m_UseHeadBob", &F::m_UseHeadBob, "Enables the camera's walking bob and landing dip.");
  t.Field("m_HeadBob", &F::m_HeadBob, "Walking bob settings (horizontalBobRange, verticalBobRange, bobCurve, verticalToHorizontalRatio).");
  t.Field("m_JumpBob", &F::m_JumpBob, "Landing dip settings (bobDuration, bobAmount).");
  t.Field("m_StepInterval", &F::m_StepInterval, "Distance of the step cycle between two steps; also the head bob's cycle.");
  t.Field("m_FootstepSounds", &F::m_FootstepSounds, "Not played by the body; FootStepSound plays the steps.")
      .Names(AssetKind::Sound);
  t.Field("m_JumpSound", &F::m_JumpSound, "Clip played when a jump starts.").Names(AssetKind::Sound);
  t.Field("m_LandSound", &F::m_LandSound, "Clip played on landing.").Names(AssetKind::Sound);
  t.Field("m_Camera", &F::m_Camera, "Set at the first frame: the main camera.");
  t.Field("m_Jump", &F::m_Jump, "Set by code: a jump press waiting for the next step on the ground.").State();
  t.Field("m_YRotation", &F::m_YRotation, "Not used.");
  t.Field("m_Input", &F::m_Input, "Set by code: joystick input of the last physics step (x Horizontal, y Vertical).").State();
  t.Field("m_MoveDir", &F::m_MoveDir, "Set by code: the velocity being applied, units per second.").State();
  t.Field("m_CharacterController", &F::m_CharacterController, "Set at the first frame: the capsule on this object.");
  t.Field("m_CollisionFlags", &F::m_CollisionFlags, "Set by code: collision flags of the last move (1 sides, 2 above, 4 below).").State();
  t.Field("m_PreviouslyGrounded", &F::m_PreviouslyGrounded, "Set by code: on the ground at the end of the last frame.").State();
  t.Field("m_OriginalCameraPosition", &F::m_OriginalCameraPosition, "Set at the first frame: the camera's local position.");
  t.Field("m_StepCycle", &F::m_StepCycle, "Set by code: distance walked, in step-cycle units.").State();
  t.Field("m_NextStep", &F::m_NextStep, "Set by code: step-cycle value at which the next step falls due.").State();
  t.Field("m_Jumping", &F::m_Jumping, "Set by code: from a jump until landing.").State();
  t.Field("m_AudioSource", &F::m_AudioSource, "Set at the first frame: the audio source on this object.");
  t.Field("enemyAC", &F::enemyAC, "The enemy's animation state machine that gets \"IsCameraFacing\" during a capture.").Required();
  t.Field("enemy", &F::enemy, "The point the body turns toward while caught; moved onto each enemy the body touches.").Required();
  t.Field("isCaught", &F::isCaught, "Set by the enemies and the body: the body is caught.");
  t.Field("revived", &F::revived, "Set by the enemies: a revival waits to be played on the next frame.");
  t.Field("isHit", &F::isHit, "Set by the body (true from the first frame): enables the blood, joystick and fade steps of a capture.");
  t.Field("vWatched", &F::vWatched, "Set by the body: true at the first frame, false after a revival. Nothing reads it.");
  t.Field("bloodImgBool", &F::bloodImgBool, "Shows the blood overlay while caught.");
  t.Field("image", &F::image, "The blood overlay image.").Required();
  t.Field("joystickbg", &F::joystickbg, "The joystick's background image.").Required();
  t.Field("joystick", &F::joystick, "The joystick's knob image.").Required();
  t.Field("touchScreen", &F::touchScreen, "The on-screen look panel, hidden while caught.").Required();
  t.Method("lookAtCrone", &F::lookAtCrone);
  t.Method("onHide", &F::onHide);
  t.Method("onUnhide", &F::onUnhide);
  t.Method("FadeOut", &F::FadeOut);
  t.Method("ReadyToDie", &F::ReadyToDie);
  t.Method("ReadyToWatchVideo", &F::ReadyToWatchVideo);
}

}  // namespace game
