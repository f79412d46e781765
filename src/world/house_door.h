#pragma once
// HouseDoor: makes the enemy nudge a house door open as it passes. Its entry
// opens the door by 40 degrees while the door is at rest (local y exactly 0);
// while the enemy stays inside, each physics step asks for the swing back to
// the rest angle taken at the first frame.
#include "platform/core/script.h"

namespace game {

class AnimationController;

class HouseDoor : public platform::Script {
 public:
  platform::Ref<AnimationController> ac;  // taken at the first frame; not read afterwards
  bool isopen = false;

  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<HouseDoor>& t);

 private:
  float angle = 0;  // world y at the first frame: the rest angle
};

}  // namespace game
