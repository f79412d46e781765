#pragma once
// A level's own flow pieces. GameManager runs the opening sequence (player
// shown, the opening message 2 s later for 6 s); LevelEndTrigger hides
// objects as the player enters and shows others as the player leaves, once;
// PrefSetTrigger records a checkpoint position and flag.
#include <vector>

#include "platform/core/script.h"

namespace game {

class GameManager : public platform::Script {
 public:
  bool lvl0 = false, lvl1 = false, lvl2 = false, lock1 = false, lock2 = false, chain = false, plank = false;
  platform::Ref<platform::Entity> player;
  platform::Ref<platform::Entity> startText;

  void OnCreate() override;
  void CamChange();
  void GoawayText();
  void GoawayText1();

  static void Describe(platform::TypeBuilder<GameManager>& t);
};

class LevelEndTrigger : public platform::Script {
 public:
  std::vector<platform::Ref<platform::Entity>> deactivateObjs;
  std::vector<platform::Ref<platform::Entity>> activateObjs;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<LevelEndTrigger>& t);
};

class PrefSetTrigger : public platform::Script {
 public:
  void OnTriggerEnter(platform::Collider& other) override;
  static void Describe(platform::TypeBuilder<PrefSetTrigger>& t);
};

}  // namespace game
