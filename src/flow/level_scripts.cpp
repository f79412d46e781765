/*
 * Runs a level's opening, its one-time object swap and its checkpoints. GameManager is a chain of
 * timed calls, each step scheduling the next. The two triggers react only to the player.
 * PrefSetTrigger and GameManager meet in the stored "PrefCheck" value, which one sets and the
 * other reads.
 */
#include "flow/level_scripts.h"

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace game {

void GameManager::OnCreate() {
  int check = world().prefs().GetInt("PrefCheck");
  // PrefSetTrigger stores 1, so the opening also runs after a checkpoint. A value other than 0 or
  // 1 skips it, and the player is then not switched on here.
  if (check == 0 || check == 1) CamChange();
}

void GameManager::CamChange() {
  if (player) player->SetActive(true);
  // The delays add up: the message appears 2 s after this call and goes at 2 + 6 = 8 s.
  CallLater(&GameManager::GoawayText, 2);
}

void GameManager::GoawayText() {
  if (startText) startText->SetActive(true);
  CallLater(&GameManager::GoawayText1, 6);
}

void GameManager::GoawayText1() {
  if (startText) startText->SetActive(false);
}

void GameManager::Describe(platform::TypeBuilder<GameManager>& t) {
  t.Doc("The level's opening sequence: the player, then the opening message for 6 s.");
  t.Field("lvl0", &GameManager::lvl0, "Not read by the game.");
  t.Field("lvl1", &GameManager::lvl1, "Not read by the game.");
  t.Field("lvl2", &GameManager::lvl2, "Not read by the game.");
  t.Field("lock1", &GameManager::lock1, "Not read by the game.");
  t.Field("lock2", &GameManager::lock2, "Not read by the game.");
  t.Field("chain", &GameManager::chain, "Not read by the game.");
  t.Field("plank", &GameManager::plank, "Not read by the game.");
  t.Field("player", &GameManager::player, "The player object, shown when the sequence starts.").Required();
  t.Field("startText", &GameManager::startText, "The opening message.").Required();
  t.Method("CamChange", &GameManager::CamChange);
  t.Method("GoawayText", &GameManager::GoawayText);
  t.Method("GoawayText1", &GameManager::GoawayText1);
}

// Entry and exit work on separate lists, so the old objects go first and the new ones wait until
// the player is through. Empty references are skipped, and an empty list does nothing.
void LevelEndTrigger::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  for (auto& o : deactivateObjs)
    if (o) o->SetActive(false);
}

void LevelEndTrigger::OnTriggerExit(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  for (auto& o : activateObjs)
    if (o) o->SetActive(true);
  // This comes after the loop, so the whole list is shown before the volume goes.
  entity().SetActive(false);  // it acts once
}

void LevelEndTrigger::Describe(platform::TypeBuilder<LevelEndTrigger>& t) {
  t.Doc("Hides objects as the player enters, shows others as the player leaves, then hides itself.");
  t.Field("deactivateObjs", &LevelEndTrigger::deactivateObjs, "Hidden when the player enters.");
  t.Field("activateObjs", &LevelEndTrigger::activateObjs, "Shown when the player leaves.");
}

void PrefSetTrigger::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  platform::vec3 at = transform().Position();  // the checkpoint's own place, not the player's
  platform::Prefs& prefs = world().prefs();
  // There is one set of keys for all checkpoints, so the last one entered overwrites the others,
  // even when the player walks back to an earlier one.
  prefs.SetFloat("playerPref.x", at.x);
  prefs.SetFloat("playerPref.y", at.y);
  prefs.SetFloat("playerPref.z", at.z);
  prefs.SetInt("PrefCheck", 1);
}

void PrefSetTrigger::Describe(platform::TypeBuilder<PrefSetTrigger>& t) {
  t.Doc("Checkpoint volume: records its own position and PrefCheck when the player enters.");
}

}  // namespace game
