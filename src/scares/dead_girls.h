#pragma once
// The dead-girl scares. The player's entry starts them; 5 s later the figure
// runs forward along its own facing until a second delay removes it and the
// volume. The crawl's volume stays during the wait, so a second entry then
// schedules a second run.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

// The girl stands up (state "PlayerEnterd"), then screams and crawls at
// 5 units/s ("Run") from 5 s, and is gone at 10 s.
class DeadGirlCrawl : public platform::Script {
 public:
  platform::Ref<platform::Entity> deadGirl;  // with a state machine
  bool run = false;
  platform::Ref<platform::AudioSource> girlStandingSound, Scream, evilLaugh;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnFrame() override;
  void StartRun();
  void TurnoffGirl();
  static void Describe(platform::TypeBuilder<DeadGirlCrawl>& t);
};

// A body falls and a second figure shows; from 5 s the figure runs at
// 1 unit/s ("Run") and is gone at 12 s; the body stays.
class DeadGirlFalling : public platform::Script {
 public:
  platform::Ref<platform::Entity> fallingGirl;
  platform::Ref<platform::Entity> parasite;  // with a state machine
  platform::Ref<platform::AudioSource> parasiteLaugh, fallingSound;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnFrame() override;
  void ParasiteRun();
  void TurnParasiteOff();
  static void Describe(platform::TypeBuilder<DeadGirlFalling>& t);

 private:
  bool run = false;
};

}  // namespace game
