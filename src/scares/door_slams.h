#pragma once
// Doors that slam as the player passes. Any body's entry removes the volume;
// only the player's brings the scare (the enemy walking through spends it
// silently).
#include "platform/core/script.h"

namespace platform {
class AudioSource;
class ClipPlayer;
}

namespace game {

// The door slams with its sound; a laugh follows at 1 s and the ghost goes
// at 2 s, both after the volume has gone.
class GhostDoorClose : public platform::Script {
 public:
  platform::Ref<platform::ClipPlayer> doorCloseAnim;
  platform::Ref<platform::AudioSource> doorclosesound;
  platform::Ref<platform::Entity> ghost;
  platform::Ref<platform::AudioSource> laughSound;

  void OnTriggerEnter(platform::Collider& other) override;
  void Laugh();
  void GhostOff();
  static void Describe(platform::TypeBuilder<GhostDoorClose>& t);
};

class SuddenDoorClose : public platform::Script {
 public:
  platform::Ref<platform::ClipPlayer> doorAnim;
  platform::Ref<platform::AudioSource> doorclose;
  platform::Ref<platform::Entity> ghost;  // no behaviour uses it
  platform::Ref<platform::ClipPlayer> doorOpenAnim;

  void OnTriggerEnter(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<SuddenDoorClose>& t);
};

}  // namespace game
