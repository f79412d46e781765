/*
 * Holds one flag for each of four obstacles and checks them together on each physics step. The
 * Unlock handlers hide the item used and the object passed in, change their flag and clear the
 * player's matching flags, while the set methods only raise a flag. When all four hold,
 * OnPhysicsStep opens the door through the animation graph, shows the end panel and asks for an
 * advert. OnStart must have fetched the graph before that.
 */
#include "world/main_door.h"

#include "flow/bannerads.h"
#include "platform/core/registry.h"
#include "platform/services/animation.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

void MainDoor::OnStart() { mainDoorAnim = GetComponent<platform::AnimationGraph>(); }

void MainDoor::UnlockLock1(Object obj) {
  Hide(key);
  Hide(obj);
  // Assigned, not flipped, so a repeated call leaves lock 1 open.
  isLock1Unlocked = true;
  player->keyInHand = false;
  player->hasKey1 = false;
}

void MainDoor::UnlockLock2(Object obj1) {
  Hide(silverKey);
  Hide(obj1);
  // Flips the flag: a first call makes it true, a second makes it false again. setLock2 gives true
  // whatever came before.
  isLock2Unlocked = !isLock2Unlocked;
  player->keyInHand = false;
  player->hasKey2 = false;
}

void MainDoor::UnlockPlank(Object obj2) {
  isPlankUnlocked = !isPlankUnlocked;
  Hide(hammerKey);
  Hide(obj2);
  player->keyInHand = false;
  player->hasHammer = false;
}

void MainDoor::UnlockChain(Object obj3) {
  Hide(axeKey);
  Hide(obj3);
  isChainUnlocked = true;
  player->keyInHand = false;
  player->hasBattery = false;
}

// These four raise a flag without hiding an object or touching the player's flags, and repeated
// calls change nothing more.
void MainDoor::setLock1() { isLock1Unlocked = true; }
void MainDoor::setLock2() { isLock2Unlocked = true; }
void MainDoor::setPlank() { isPlankUnlocked = true; }
void MainDoor::setChain() { isChainUnlocked = true; }

void MainDoor::OnPhysicsStep() {
  if (!(isPlankUnlocked && isLock1Unlocked && isLock2Unlocked && isChainUnlocked)) return;
  // Comes before the panel test, so the door's parameter is set even when gameEndPannel holds the
  // panel back. It is set again on each later step, to the same value.
  mainDoorAnim->SetBool("isUnlocked", true);
  // Its own flag: a panel under a hidden canvas counts as up, so no request per step.
  if (gameEndPannel || gameEndPanel->ActiveSelf()) return;
  // An active panel makes the test above return on the next step, which limits this to one advert
  // per showing. If the panel is switched off while the four flags still hold, the next step shows
  // it and asks again.
  Show(gameEndPanel);
  ads->Showinterstial();
}

void MainDoor::Describe(platform::TypeBuilder<MainDoor>& t) {
  using M = MainDoor;
  t.Doc("The main exit: two key locks, a plank and a chain; all open shows the level-complete panel.");
  t.Field("key", &M::key, "The first key, hidden when lock 1 opens.");
  t.Field("silverKey", &M::silverKey, "The silver key, hidden when lock 2 opens.");
  t.Field("hammerKey", &M::hammerKey, "The hammer, hidden when the plank comes off.");
  t.Field("axeKey", &M::axeKey, "The axe, hidden when the chain is cut.");
  t.Field("ads", &M::ads, "The advertising helper that runs the interstitial.").Required();
  // One letter apart: gameEndPannel is a switch that holds back both panel and advert,
  // gameEndPanel is the panel object itself.
  t.Field("gameEndPannel", &M::gameEndPannel, "True: the panel is never shown by this exit.");
  t.Field("gameEndPanel", &M::gameEndPanel, "The level-complete panel.").Required();
  t.Field("player", &M::player, "The player record.").Required();
  t.Field("isPlankUnlocked", &M::isPlankUnlocked, "Set by code: the plank is off.").State();
  t.Field("isLock1Unlocked", &M::isLock1Unlocked, "Set by code: lock 1 is open.").State();
  t.Field("isLock2Unlocked", &M::isLock2Unlocked, "Set by code: lock 2 is open.").State();
  t.Field("isChainUnlocked", &M::isChainUnlocked, "Set by code: the chain is cut.").State();
  t.Field("mainDoorAnim", &M::mainDoorAnim, "Set by code: the state machine on this object.").State();
  t.Method("UnlockLock1", &M::UnlockLock1);
  t.Method("UnlockLock2", &M::UnlockLock2);
  t.Method("UnlockPlank", &M::UnlockPlank);
  t.Method("UnlockChain", &M::UnlockChain);
  t.Method("setLock1", &M::setLock1);
  t.Method("setLock2", &M::setLock2);
  t.Method("setPlank", &M::setPlank);
  t.Method("setChain", &M::setChain);
}

}  // namespace game
