#pragma once
// BaseOffsetHandler: keeps an agent's object standing on the real floor where
// the navigation mesh only approximates it (stairs, uneven ground). Every
// interval (drawn once from `frequncy`) it casts one ray of 5 units down from
// 1 unit above the agent's next position against "Default" and "NavIgnored"
// and shifts the base offset by the difference: differences of 0.075 or less
// are ignored, the offset stays within +-0.99, and changes of 0.015 or less
// are not applied. An object without an agent is looked at four times, a
// second apart, before the handler removes itself.
#include "platform/core/script.h"
#include "platform/physics/physics.h"

namespace platform {
class NavAgent;
}

namespace game {

class BaseOffsetHandler : public platform::Script {
 public:
  enum class Frequency : int { High = 0, Normal = 1, Low = 2 };

 private:
  platform::Ref<platform::NavAgent> agent;

 public:
  Frequency frequncy = Frequency::Low;

 private:
  float _wait = 99;
  float originalOffset = 0;
  int iterationCounter = 0;

 public:
  void OnEnable() override;

  static void Describe(platform::TypeBuilder<BaseOffsetHandler>& t);

 private:
  platform::Routine UpdateOffset();
  void Correct();
  platform::RaycastHit GetHit(platform::vec3 from, platform::vec3 direction, float maxDist, platform::LayerMask layerMask);
};

}  // namespace game
