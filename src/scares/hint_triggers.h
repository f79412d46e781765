#pragma once
// The small volumes: a peeking face, a hint picture, a squeak, a stair hint,
// a particle effect, and a mover that drifts an object along world z.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
class ClipPlayer;
class Image;
}

namespace game {

// The face peeks while the player is inside; leaving brings a laugh, and any
// body's leaving removes the volume.
class FirstLevelPeekingTom : public platform::Script {
 public:
  platform::Ref<platform::Entity> peekingTom;
  platform::Ref<platform::AudioSource> laugh;
  platform::Ref<platform::ClipPlayer> peekingAnim;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<FirstLevelPeekingTom>& t);
};

// Entry enables the picture; leaving removes the volume, the picture stays.
class FirstLevelTrigger : public platform::Script {
 public:
  platform::Ref<platform::Image> img;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<FirstLevelTrigger>& t);
};

// The own object's sound on every entry.
class SqueekingSound : public platform::Script {
 public:
  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<SqueekingSound>& t);

 private:
  platform::Ref<platform::AudioSource> sound;
};

// The hint shows while the player is inside, on every visit.
class StairTriggerScript : public platform::Script {
 public:
  platform::Ref<platform::Entity> text;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<StairTriggerScript>& t);
};

// The effect shows while the player is inside, on every visit.
class particleScript : public platform::Script {
 public:
  platform::Ref<platform::Entity> Particle;
  platform::Ref<platform::Entity> part;  // the effect's system; no behaviour uses it

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<particleScript>& t);
};

// Drifts its object along world z at 2 units/s while it is shown.
class GhostMovement : public platform::Script {
 public:
  void OnFrame() override;
  static void Describe(platform::TypeBuilder<GhostMovement>& t);
};

}  // namespace game
