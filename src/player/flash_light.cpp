/*
 * Switches a Light component on and off through two button methods and drains a battery bar while
 * it is lit. Both methods keep flashlightOn in step with the Light, and the physics step reads
 * that flag to decide when to drain and when to put the light out.
 */
#include "player/flash_light.h"

#include "platform/services/audio.h"
#include "platform/core/registry.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "player/player_controller.h"

namespace game {

namespace {
constexpr float kDrainPerSecond = 0.01f;  // bar units: one unit of range lasts 100 s
}

void FlashLight::OnStart() { click = GetComponent<platform::AudioSource>(); }

void FlashLight::OnPhysicsStep() {
  platform::Slider& bar = *batteryLife;
  // SetValue clamps to the slider's limits, so the last drain lands exactly on minValue and the
  // test below sees it in the same step. A step of 0.02 s takes 0.0002 off the bar.
  if (bar.Value() > bar.minValue && flashlightOn) bar.SetValue(bar.Value() - kDrainPerSecond * time().deltaTime);
  // FlashOffBtn clears flashlightOn, so this branch runs once when the bar empties, not on every
  // later step.
  if (flashlightOn && bar.Value() <= bar.minValue) {
    FlashOffBtn();
    player->hasBattery = false;
  }
}

void FlashLight::FlashOnBtn() {
  click->Play();
  if (!player->hasBattery) {
    needBattery->SetActive(true);
    return;
  }
  needBattery->SetActive(false);
  light->GetComponent<platform::Light>()->SetEnabled(true);
  flashlightOn = true;
}

void FlashLight::FlashOffBtn() {
  light->GetComponent<platform::Light>()->SetEnabled(false);
  flashlightOn = false;
  click->Play();
}

void FlashLight::Describe(platform::TypeBuilder<FlashLight>& t) {
  t.Doc("The flashlight's switch and its draining battery bar.");
  t.Field("player", &FlashLight::player, "The player controller (its hasBattery allows switching on).").Required();
  t.Field("click", &FlashLight::click, "Set by code at the first frame: the audio source on this object.").State();
  t.Field("needBattery", &FlashLight::needBattery, "Hint shown when switching on without a battery.").Required();
  t.Field("light", &FlashLight::light, "The object carrying the Light component.").Required();
  t.Field("batteryLife", &FlashLight::batteryLife, "The battery bar; its limits are empty and full.").Required();
  t.Field("flashlightOn", &FlashLight::flashlightOn, "Set by code: the light is on.").State();
  t.Method("FlashOnBtn", &FlashLight::FlashOnBtn);
  t.Method("FlashOffBtn", &FlashLight::FlashOffBtn);
}

}  // namespace game
