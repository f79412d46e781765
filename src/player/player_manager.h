#pragma once
// PlayerManager: remembers the running level's player manager in `instance`
// (set when its object is created). Nothing reads it yet; it is kept for
// scripts that want the player without a wired reference.
#include "platform/core/script.h"

namespace game {

class PlayerManager : public platform::Script {
 public:
  // The level's manager; reads null once its object is gone (a handle, so a
  // scene change can never leave it dangling).
  static platform::Ref<PlayerManager> instance;
  platform::Ref<platform::Entity> player;

  void OnCreate() override;

  static void Describe(platform::TypeBuilder<PlayerManager>& t);
};

}  // namespace game
