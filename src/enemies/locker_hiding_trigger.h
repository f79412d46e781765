#pragma once
// LockerHidingTrigger: the volume round a hiding spot's inside position.
// While a body tagged "Player" stays in it the wired player's record has
// `isHidden` true; leaving it makes the player visible again. So it is the
// body's place, not the buttons, that hides the player from the enemies.
#include "platform/core/script.h"

namespace game {

class LockerHidingTrigger : public platform::Script {
 public:
  bool hidden = false;
  platform::Ref<platform::Entity> player;  // carries the player record

  void OnStart() override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<LockerHidingTrigger>& t);

 private:
  void SetHidden(bool on);
};

}  // namespace game
