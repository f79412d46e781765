#pragma once
// OuterMazeTraps: the maze's foot trap. Like TrapScript, but it fires on
// every entry (unless the stored "TrapedFree" is non-zero) and first puts
// the first enemy at `point`; 10 s after each exit the trap shows again and
// "TrapedFree" is stored as 0.
#include "enemies/trap_script.h"

namespace game {

class OuterMazeTraps : public TrapScript {
 public:
  platform::Ref<platform::Transform> point;  // where the first enemy is put

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<OuterMazeTraps>& t);

 protected:
  void TrapedFalse() override;
};

}  // namespace game
