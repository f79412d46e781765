// EnemyController's field table and callable methods, in declaration order.
#include "enemies/enemy_controller.h"
#include "enemies/waypoints.h"
#include "flow/bannerads.h"
#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"

namespace game {

// Ties each name to a member. Fields marked State are written by the code while it runs, and
// target alone is marked Required. The two references found through target, record_ and body_, are
// not listed.
void EnemyController::Describe(platform::TypeBuilder<EnemyController>& t) {
  using E = EnemyController;
  t.Doc("The enemy's brain: chase, attack and capture, its walks, and the capture panels' buttons.");
  // With the default of 5, a player at exactly 5 is chased and one at 5.1 is not.
  t.Field("lookRadius", &E::lookRadius, "How near the unhidden player must be to be chased (inclusive).");
  // An attack also needs the player within the agent's stopping distance + 0.3. With a stopping
  // distance of 2 that limit is 2.3, so the default of 4 does not decide until the stopping
  // distance exceeds 3.7.
  t.Field("attackRadius", &E::attackRadius, "How near a closed-in player must be to be attacked (inclusive).");
  // OnStart uses it without a test and looks up both player components on its object.
  t.Field("target", &E::target, "The player's body (player record and first-person body).").Required();
  t.Field("isDead", &E::isDead, "Set by code when an attack starts; nothing reads it.").State();
  t.Field("goAway", &E::goAway, "Set by code: a waypoint was reached since the player last left the volume.").State();
  t.Field("croneanim", &E::croneanim, "Set by code at the first frame: the own animation graph.").State();
  t.Field("spawntPoint", &E::spawntPoint, "Not read by the game.");
  t.Field("distance", &E::distance, "Set by code each frame: the distance to the player.").State();
  t.Field("destination", &E::destination, "Set by code at the first frame: the agent's destination then.").State();
  // BackToPath follows it without a test, so an enemy that can lose the player or be relocated
  // needs it wired.
  t.Field("waypoints", &E::waypoints, "The waypoint whose nextpoint BackToPath walks to.");
  t.Field("agent", &E::agent, "Set by code at the first frame: the navigation agent on this object.").State();
  t.Field("hidden", &E::hidden, "Set by code each frame: the player record's isHidden.").State();
  t.Field("gameOver", &E::gameOver, "Set by code: from an attack until a revival; no new attack meanwhile.").State();
  t.Field("caught", &E::caught, "Set by code at the first frame: the body's isCaught then.").State();
  t.Field("videoWatched", &E::videoWatched, "Set by code: from a revival until abc, 2 s later.").State();
  // Unlike videoWatched, this does not lapse by itself: no method of this class clears it after a
  // revival.
  t.Field("watched", &E::watched, "Set by code: a revival happened (a checkpoint clears it).").State();
  t.Field("attackSound", &E::attackSound, "Set by code at the first frame: the audio source on this object.").State();
  t.Field("playerfalling", &E::playerfalling, "The player's fall, 1.6 s into an attack.");
  t.Field("playerstartpoint", &E::playerstartpoint, "Not read by the game.");
  // WatchVideo shows either this panel or youDied; OnClose replaces this one with youDied.
  t.Field("watchVideo", &E::watchVideo, "The panel offering the revival.");
  t.Field("pausePanel", &E::pausePanel, "The pause panel.");
  t.Field("youDied", &E::youDied, "The death panel.");
  t.Field("giveReward", &E::giveReward, "Not used.");
  // Entries may be unset or switched off; the revive and decline handlers skip both kinds.
  t.Field("crones", &E::crones, "Every enemy object of the level: a revival moves the shown ones.");
  // Each entry must be set, since GetSpawnPoint reads its position without a test.
  t.Field("spawnPoints", &E::spawnPoints, "Places where a revived or returning enemy is put back.");
  t.Field("ads", &E::ads, "The scene's advertising helper.");
  t.Field("count", &E::count, "Set by code: only reset, by abc.").State();
  t.Field("temp", &E::temp, "Set by code: where the player last left the enemy's volume unhidden.").State();
  t.Field("temp1", &E::temp1, "Set by code: the spawn point chosen last.").State();
  // Restarts from INT_MIN on each choice, so even a point at distance 0 can be taken.
  t.Field("max", &E::max, "Set by code: the largest whole distance to a spawn point in the last choice.").State();
  t.Field("dist", &E::dist, "Set by code: the whole distance computed last.").State();

  // CallLater uses BackToPath, AttackComplete, PlayerFallingSound, WatchVideo and abc as strings,
  // so those entries must keep matching names.
  t.Method("FaceTarget", &E::FaceTarget);
  t.Method("BackToPath", &E::BackToPath);
  t.Method("StartWalking", &E::StartWalking);
  t.Method("AttackComplete", &E::AttackComplete);
  t.Method("PlayerFallingSound", &E::PlayerFallingSound);
  t.Method("WatchVideo", &E::WatchVideo);
  t.Method("abc", &E::abc);
  t.Method("OnWatchVideo", &E::OnWatchVideo);
  t.Method("OnClose", &E::OnClose);
  t.Method("OnPause", &E::OnPause);
  t.Method("OnCancelPause", &E::OnCancelPause);
  t.Method("OnMainMenu", &E::OnMainMenu);
  t.Method("OnLevelCompleteContinue", &E::OnLevelCompleteContinue);
  t.Method("Shot", &E::Shot);
  t.Method("RelocateBunny", &E::RelocateBunny);
}

}  // namespace game
