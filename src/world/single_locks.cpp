/*
 * Two independent lock handlers, each run by a button through its bound name. Both play the sound
 * on their own object and clear the player's key flag; they differ in how the door gives way, one
 * by turning itself, the other by changing the tag of a separate door.
 */
#include "world/single_locks.h"

#include "platform/core/registry.h"
#include "platform/services/audio.h"
#include "player/player_controller.h"
#include "world/scene_actions.h"

namespace game {

void FIrstDoor::OnStart() { sound = GetComponent<platform::AudioSource>(); }

void FIrstDoor::OnOpen() {
  const platform::vec3 e = WorldEuler(entity());
  // Only z changes: from (0, 180, 0) the door goes to (0, 180, 90). The target is an absolute
  // angle, so a second press does not turn it further.
  TurnTo(entity(), {e.x, e.y, 90}, 0.5f);
  islock3 = true;
  sound->Play();
  player->keyInHand = false;
}

void FIrstDoor::Describe(platform::TypeBuilder<FIrstDoor>& t) {
  t.Doc("A door with one lock: its button swings it to world z 90 in 0.5 s.");
  t.Field("islock3", &FIrstDoor::islock3, "Set by code when the door opens.").State();
  t.Field("player", &FIrstDoor::player, "The player record.").Required();
  t.Field("sound", &FIrstDoor::sound, "Set by code: the audio source on this object.").State();
  t.Method("OnOpen", &FIrstDoor::OnOpen);
}

void FirstFloorMD::OnUnlockKeyhole() {
  isKeyLockUnlocked = true;
  GetComponent<platform::AudioSource>()->Play();
  player->keyInHand = false;
  player->haskeyholekey = false;
  // This tag, not the flag set above, is what lets the door be opened.
  lockedDoor->SetTag("HouseDoor");
}

void FirstFloorMD::start() { isKeyLockUnlocked = false; }

void FirstFloorMD::Describe(platform::TypeBuilder<FirstFloorMD>& t) {
  t.Doc("A keyhole: unlocking it retags its locked door HouseDoor, which can then be opened.");
  t.Field("player", &FirstFloorMD::player, "The player record.").Required();
  t.Field("lockedDoor", &FirstFloorMD::lockedDoor, "The door this keyhole locks.").Required();
  t.Field("isKeyLockUnlocked", &FirstFloorMD::isKeyLockUnlocked, "Set by code when the keyhole is unlocked.").State();
  t.Method("OnUnlockKeyhole", &FirstFloorMD::OnUnlockKeyhole);
  t.Method("start", &FirstFloorMD::start);
}

}  // namespace game
