#pragma once
// KnockingDoor: knocking (a clip and the own object's sound) while the player
// is inside; leaving stops the clip and destroys the volume, its sound with
// it, even when the player was inside from the start.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
class ClipPlayer;
}

namespace game {

class KnockingDoor : public platform::Script {
 public:
  platform::Ref<platform::ClipPlayer> knockingdoorAnim;

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<KnockingDoor>& t);

 private:
  platform::Ref<platform::AudioSource> knockingDoorAS;
};

}  // namespace game
