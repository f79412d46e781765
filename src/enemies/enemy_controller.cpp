/*
 * Runs one Crone from patrol through chase and attack to the capture panels. OnFrame measures the
 * distance, refreshes `hidden` and steers the agent; the trigger handlers read that `hidden` and
 * pass her between waypoints, player and patrol. An attack sets `gameOver`, which blocks a second
 * one, and starts a chain of delayed calls by method name that ends in WatchVideo. The panels'
 * button handlers then resume play, show the death panel or leave the scene. They all share one
 * agent, so the last destination or speed set wins.
 */
#include "enemies/enemy_controller.h"

#include <algorithm>
#include <string>

#include "enemies/waypoints.h"
#include "flow/bannerads.h"
#include "flow/pref_keys.h"
#include "movement/first_person_controller.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/services/ads.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "player/player_controller.h"

namespace game {

using platform::Ref;
using platform::Transform;
using platform::vec3;

namespace {

// Built once: the frame sets these every frame and a parameter name longer
// than the small-string buffer would otherwise be allocated each time.
const std::string kIsAttackComplete = "IsAttackComplete";
const std::string kIsNotInRange = "IsNotInRange";
const std::string kIsPlayerInRange = "IsPlayerInRange";
const std::string kPlayerDetected = "PlayerDetected";

constexpr float kChaseSpeed = 2;
constexpr float kWalkSpeed = 1;
constexpr float kCloseInMargin = 0.3f;
constexpr float kTurnRate = 5;  // FaceTarget's slerp factor per second

void SetShown(const EnemyController::Object& o, bool on) { o->SetActive(on); }

}  // namespace

// The agent is taken at creation too: the trigger volumes of the first
// physics step after a level loads report before the first frame.
void EnemyController::OnCreate() { agent = GetComponent<platform::NavAgent>(); }

// `target` must be set and its object must carry a PlayerController, since OnFrame reads `record_`
// without a check. An enemiesOn other than 0 or 1 leaves the object shown or hidden as it was.
void EnemyController::OnStart() {
  const int enemiesOn = EnemiesOn(world());
  if (enemiesOn == 0) entity().SetActive(false);
  if (enemiesOn == 1) entity().SetActive(true);

  agent = GetComponent<platform::NavAgent>();
  croneanim = GetComponent<platform::AnimationGraph>();
  destination = agent->Destination();

  videoWatched = false;
  watched = false;
  record_ = target->entity().GetComponent<PlayerController>();
  body_ = target->entity().GetComponent<FirstPersonController>();
  caught = body_ && body_->isCaught;

  attackSound = GetComponent<platform::AudioSource>();
  goAway = false;
}

void EnemyController::SetParameters(bool attackComplete, bool notInRange, bool playerInRange, bool detected) {
  croneanim->SetBool(kIsAttackComplete, attackComplete);
  croneanim->SetBool(kIsNotInRange, notInRange);
  croneanim->SetBool(kIsPlayerInRange, playerInRange);
  croneanim->SetBool(kPlayerDetected, detected);
}

void EnemyController::OnFrame() {
  const vec3 playerPosition = target->Position();
  const float d = glm::distance(playerPosition, transform().Position());
  distance = d;
  hidden = record_->isHidden;

  if (d > lookRadius) SetParameters(false, true, false, false);
  // The agent keeps its destination and speed here, so a patrol goes on undisturbed. A player
  // hiding inside the radius also leaves the animation flags as they were.
  if (d > lookRadius || hidden) return;

  agent->SetDestination(playerPosition);
  agent->speed = kChaseSpeed;

  // An attack has to pass both limits: with a stopping distance of 2 she must come within 2.3,
  // although attackRadius defaults to 4. After an attack `gameOver` ends the frame here, but the
  // destination above is still refreshed.
  if (d > agent->stoppingDistance + kCloseInMargin || hidden || gameOver) return;
  if (d <= attackRadius) Attack();
  FaceTarget();
  croneanim->SetBool(kPlayerDetected, true);
}

// Reads `isHidden` from the player's record, because the copy in `hidden` is only as fresh as the
// last OnFrame. False until OnStart has found the record. `gameOver` plays no part, so it can stay
// true after an attack.
bool EnemyController::Chasing() const {
  if (!entity().ActiveInHierarchy() || !target || !record_ || record_->isHidden) return false;
  return glm::distance(target->Position(), transform().Position()) <= lookRadius;
}

void EnemyController::Attack() {
  croneanim->SetBool(kIsNotInRange, false);
  croneanim->SetBool(kIsPlayerInRange, true);
  attackSound->Play();
  CallLater("PlayerFallingSound", 1.6f);
  body_->isCaught = true;
  CallLater("AttackComplete", 1);
  gameOver = true;
  isDead = true;
}

void EnemyController::FaceTarget() {
  vec3 direction = target->Position() - transform().Position();
  if (glm::length(direction) > 0) direction = glm::normalize(direction);
  // Flattened after normalising, so the test below measures steepness, not distance. The slerp
  // then covers a share of the remaining turn: 0.1 of it in a 0.02 s frame.
  direction.y = 0;
  // Straight above or below: no heading to turn to.
  if (glm::length(direction) < 1e-6f) return;
  const platform::quat look = platform::LookRotation(direction);
  transform().SetRotation(platform::Slerp(transform().Rotation(), look, time().deltaTime * kTurnRate));
}

void EnemyController::OnTriggerEnter(platform::Collider& other) {
  platform::Entity& body = other.entity();
  if (body.HasTag("Player")) {
    agent->stoppingDistance = 2;
    if (!hidden) agent->SetDestination(target->Position());
  }
  // Stopping distance 0 takes her right to the waypoint, where 2 keeps her short of the player.
  // `goAway` lets OnTriggerStay send her back to the patrol once the player hides.
  if (body.HasTag("waypoints")) {
    agent->stoppingDistance = 0;
    agent->SetDestination(body.GetComponent<Waypoints>()->nxtpoint->transform().Position());
    goAway = true;
  }
}

void EnemyController::OnTriggerStay(platform::Collider& other) {
  if (other.entity().HasTag("Player") && hidden && goAway) BackToPath();
}

// She heads for the spot where the unhidden player left and rejoins the patrol 5 s later. If the
// player is in range and unhidden by then, the next OnFrame sets the chase again over BackToPath.
void EnemyController::OnTriggerExit(platform::Collider& other) {
  if (!other.entity().HasTag("Player") || hidden) return;
  temp = target->Position();
  agent->SetDestination(target->Position());
  goAway = false;
  CallLater("BackToPath", 5);
}

void EnemyController::BackToPath() {
  agent->speed = kWalkSpeed;
  Transform& point = *waypoints->nextpoint;
  point.entity().SetActive(true);
  agent->SetDestination(point.Position());
  Log("back to path wapoint ", &point);
}

void EnemyController::SetDestinationCrone(TransformRef trans) {
  agent->speed = kWalkSpeed;
  Log("destination = ", trans);
  Log("Agent = ", agent);
  // A missing place or an agent off the mesh keeps the old destination.
  if (trans) agent->SetDestination(trans->Position());
}

void EnemyController::StartWalking() { agent->SetDestination(target->Position()); }

void EnemyController::AttackComplete() {
  croneanim->SetBool(kIsAttackComplete, true);
  CallLater("WatchVideo", 4);
}

void EnemyController::PlayerFallingSound() { playerfalling->Play(); }

void EnemyController::WatchVideo() {
  if (world().ads().InterstitialAvailable())
    SetShown(watchVideo, true);
  else
    SetShown(youDied, true);
  ads->Showinterstial();
  // Of the handlers here, OnWatchVideo, OnCancelPause and OnMainMenu set this back to 1; OnClose
  // leaves it.
  world().time.timeScale = 0;
}

void EnemyController::abc() {
  videoWatched = false;
  count = 0;
}

void EnemyController::OnWatchVideo() {
  videoWatched = true;
  ads->Showinterstial();
  body_->revived = videoWatched;
  for (const Object& crone : crones) {
    if (!crone || !crone->ActiveInHierarchy()) continue;
    Log("here ", crone);
    agent->SetEnabled(false);
    crone->transform().SetPosition(GetSpawnPoint()->Position());
    agent->SetEnabled(true);
  }
  SetShown(watchVideo, false);
  watched = true;
  // Clearing `gameOver` lets OnFrame attack again. abc clears `videoWatched` 2 s later but does
  // not touch `revived`.
  gameOver = false;
  body_->isCaught = false;
  agent->speed = kWalkSpeed;
  world().time.timeScale = 1;
  CallLater("abc", 2);
}

void EnemyController::OnClose() {
  for (const Object& crone : crones) {
    if (!crone || !crone->ActiveInHierarchy()) continue;
    SetShown(watchVideo, false);
    videoWatched = false;
    body_->revived = false;
    SetShown(youDied, true);
    crone->GetComponent<platform::NavAgent>()->speed = kWalkSpeed;
  }
  ads->Showinterstial();
}

void EnemyController::OnPause() {
  SetShown(pausePanel, true);
  world().time.timeScale = 0;
  ads->Showinterstial();
}

void EnemyController::OnCancelPause() {
  world().time.timeScale = 1;
  SetShown(pausePanel, false);
}

void EnemyController::OnMainMenu() {
  world().scenes().LoadScene(1);
  // The pause and capture panels leave the time scale at 0, so it is restored on the way out.
  world().time.timeScale = 1;
}

void EnemyController::OnLevelCompleteContinue() {
  world().scenes().LoadScene("OutDoorScene");
  world().prefs().SetInt("OutterLevelLoaded", 1);
}

void EnemyController::Shot() { agent->SetEnabled(false); }

void EnemyController::RelocateBunny() {
  Log("here ", &entity());
  agent->SetEnabled(false);
  transform().SetPosition(GetSpawnPoint()->Position());
  agent->SetEnabled(true);
  BackToPath();
}

Ref<Transform> EnemyController::GetSpawnPoint() {
  // Measured afresh on every call: a maximum kept from an earlier call would
  // keep an old choice that may now be next to the player.
  max = INT_MIN;
  for (const Ref<Transform>& point : spawnPoints) {
    // Truncated toward zero like a float-to-int cast; clamped so that an
    // absurd distance cannot overflow the cast.
    const float d = glm::distance(point->Position(), target->Position());
    dist = static_cast<int>(std::min(d, 2.0e9f));
    // Distances 7.9, 7.2 and 9.1 become 7, 7 and 9, so the third point wins; without it the first
    // would. Starting from INT_MIN, even a distance of 0 is accepted. `spawnPoints` needs an
    // entry, as `temp1` is set only here.
    if (dist > max) {
      max = dist;
      temp1 = point;
      Log(temp, " ", max);
    }
  }
  Log("position: ", temp1->Position());
  return temp1;
}

}  // namespace game
