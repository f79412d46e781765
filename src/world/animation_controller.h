#pragma once
// AnimationController: a door that the player opens with the open buttons
// and the enemy opens by walking into its trigger volume.
//
// The open handlers (OnOpen..OnOpen7, OnH_Door) are bound to buttons by the
// level; each turns whatever object the player's look ray remembered, and
// keeps its own press counter: the parity belongs to the handler of this
// instance, not to the door that is turned.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class PlayerController;

class AnimationController : public platform::Script {
 public:
  platform::Ref<PlayerController> pc;
  platform::Ref<platform::AudioSource> opendoorSound;  // the own object's source, taken at the first frame
  bool unlocked = false;  // the enemy has opened this door; OnH_Door writes it too

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;

  void OnOpen();
  void OnOpen1();
  void OnOpen2();
  void OnOpen3();
  void OnOpen4();
  void OnOpen5();
  void OnOpen6();
  void OnOpen7();
  void OnH_Door();

  static void Describe(platform::TypeBuilder<AnimationController>& t);

 private:
  struct OpenRule;
  static const OpenRule kOpenRules[8];
  void Open(const OpenRule& rule);
  void PlayOpenSound();

  int count = 0, count1 = 0, count2 = 0, count3 = 0, count4 = 0, count5 = 0, count6 = 0, count7 = 0, count8 = 0;
};

}  // namespace game
