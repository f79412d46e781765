#pragma once
// FloatingGhost: the player's entry shows the ghost with a scream and runs
// BlackOut, which blacks the screen out in bursts while the ghost comes and
// goes, then removes the volume 8 s after the entry. The volume stays until
// then, so a second entry starts a second, overlapping burst.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class FloatingGhost : public platform::Script {
 public:
  platform::Ref<platform::Entity> blackOut;  // a full-screen black cover
  platform::Ref<platform::Entity> ghost;
  platform::Ref<platform::AudioSource> scream;

  void OnTriggerEnter(platform::Collider& other) override;
  platform::Routine BlackOut();

  static void Describe(platform::TypeBuilder<FloatingGhost>& t);
};

}  // namespace game
