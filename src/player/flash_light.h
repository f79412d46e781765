#pragma once
// FlashLight: the hand torch and its battery bar. Switching on needs the
// player's hasBattery; while the light is on the bar drains 0.01 units per
// second of game time (in the physics step), and when it is empty the light
// goes out once, with one click, and hasBattery is cleared until a battery is
// picked up again.
#include "platform/core/script.h"

namespace platform {
class AudioSource;
class Slider;
}  // namespace platform

namespace game {

class PlayerController;

class FlashLight : public platform::Script {
 public:
  platform::Ref<PlayerController> player;         // hasBattery is read and cleared here
  platform::Ref<platform::AudioSource> click;     // the audio source on this object (first frame)
  platform::Ref<platform::Entity> needBattery;  // hint: switching on needs a battery
  platform::Ref<platform::Entity> light;      // carries the Light component
  platform::Ref<platform::Slider> batteryLife;    // the charge, within the slider's limits

  void OnStart() override;
  void OnPhysicsStep() override;

  void FlashOnBtn();
  void FlashOffBtn();

  static void Describe(platform::TypeBuilder<FlashLight>& t);

 private:
  bool flashlightOn = false;
};

}  // namespace game
