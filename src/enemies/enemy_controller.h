#pragma once
// EnemyController: the brain of one enemy (the Crone). Each frame it measures
// its distance to the player: inside `lookRadius`, with the player not hidden,
// it chases at speed 2; within the agent's stopping distance + 0.3 it turns
// to face the player, and inside `attackRadius` it attacks once: the body's
// `isCaught` is set, 1 s later "IsAttackComplete", 1.6 s the falling sound,
// 5 s the watch-video (an interstitial is ready) or death panel, time scale 0.
// Distances equal to a radius count as inside. No state variable: the state
// follows from the distance, the player's `isHidden` and `gameOver`.
//
// It also carries the capture panels' button handlers (revive, decline,
// pause, resume, main menu, continue outdoors); checkpoints, traps and hiding
// spots steer it through SetDestinationCrone, BackToPath and WatchVideo.
// Scheduled follow-ups are called by name and never cancelled.
#include <climits>
#include <vector>

#include "platform/core/script.h"
#include "platform/navigation/navigation.h"

namespace platform {
class AnimationGraph;
class AudioSource;
class Collider;
}  // namespace platform

namespace game {

class Waypoints;
class bannerads;
class PlayerController;
class FirstPersonController;

class EnemyController : public platform::Script {
 public:
  using Object = platform::Ref<platform::Entity>;
  using TransformRef = platform::Ref<platform::Transform>;

  float lookRadius = 5;
  float attackRadius = 4;
  TransformRef target;  // the player's body
  bool isDead = false;
  bool goAway = false;  // passed a waypoint; cleared when the player leaves the volume unhidden

 private:
  platform::Ref<platform::AnimationGraph> croneanim;

 public:
  TransformRef spawntPoint;  // not read by the game
 private:
  float distance = 0;

 public:
  platform::vec3 destination{0};
  platform::Ref<Waypoints> waypoints;  // where BackToPath rejoins the patrol
 private:
  platform::Ref<platform::NavAgent> agent;

 public:
  bool hidden = false;
  bool gameOver = false;  // from an attack until a revival: no new attack
  bool caught = false;
  bool videoWatched = false;
  bool watched = false;
  platform::Ref<platform::AudioSource> attackSound;
  platform::Ref<platform::AudioSource> playerfalling;
  TransformRef playerstartpoint;  // not read by the game
  Object watchVideo, pausePanel, youDied;

 private:
  bool giveReward = false;

 public:
  std::vector<Object> crones;
  std::vector<TransformRef> spawnPoints;
  platform::Ref<bannerads> ads;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  void FaceTarget();
  void BackToPath();
  // Speed 1 and a walk to `trans`; a destination that cannot be set is
  // ignored (the old destination stays).
  void SetDestinationCrone(TransformRef trans);
  void StartWalking();
  void AttackComplete();
  void PlayerFallingSound();
  void WatchVideo();
  void abc();
  void OnWatchVideo();
  void OnClose();
  void OnPause();
  void OnCancelPause();
  void OnMainMenu();
  void OnLevelCompleteContinue();

  // What the sounds around her read: shown, the player within lookRadius and
  // not hidden, as her next frame will find it (no state of her own changes).
  bool Chasing() const;

  // A nail hit: the agent is switched off, so the enemy stops where it is.
  void Shot();
  // Back after a shot: placed at a spawn point with the agent switched off
  // around the move, then BackToPath.
  void RelocateBunny();
  // The spawn point farthest from the player now, by whole units; the first
  // in array order among equals.
  TransformRef GetSpawnPoint();

  static void Describe(platform::TypeBuilder<EnemyController>& t);

 private:
  void Attack();
  void SetParameters(bool attackComplete, bool notInRange, bool playerInRange, bool detected);

  int count = 0;
  platform::vec3 temp{0};  // where the player last left the volume unhidden
  TransformRef temp1;      // the last chosen spawn point
  int max = INT_MIN;       // largest whole distance found by the last GetSpawnPoint
  int dist = 0;            // whole distance computed last

  // The player's record and body, found through `target` at the first frame.
  platform::Ref<PlayerController> record_;
  platform::Ref<FirstPersonController> body_;
};

}  // namespace game
