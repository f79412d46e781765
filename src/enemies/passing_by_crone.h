#pragma once
// PassingByCrone: a one-shot scare. The player entering the volume shows a
// figure (scenery, not an enemy) that walks along its own forward axis at
// 1.5 units a second, with hint objects and a sound; 5.3 s after the first
// exit the figure and the volume are hidden.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
}

namespace game {

class PassingByCrone : public platform::Script {
 public:
  platform::Ref<platform::Entity> passingCrone;

 private:
  bool start = false;

 public:
  platform::Ref<platform::Entity> Bar, key, fillArea;
  platform::Ref<platform::AudioSource> pasncronesound;

  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  static void Describe(platform::TypeBuilder<PassingByCrone>& t);

 private:
  void CloseCrone();
};

}  // namespace game
