#include "movement/comfort.h"

#include <algorithm>
#include <cmath>

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace game {

namespace {
constexpr const char* kSensitivity = "ComfortLookSensitivity";
constexpr const char* kInvert = "ComfortInvertLook";
constexpr const char* kFieldOfView = "ComfortFieldOfView";
constexpr const char* kBrightness = "ComfortBrightness";
constexpr const char* kVolume = "ComfortMasterVolume";
constexpr const char* kCaptions = "ComfortCaptions";

// An absent key keeps the default; a stored one is clamped into its range
// (a NaN from a damaged file falls back to the default).
float Stored(const platform::Prefs& p, const char* key, float fallback, float lo, float hi) {
  if (!p.HasKey(key)) return fallback;
  const float v = p.GetFloat(key);
  return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

Comfort Clamped(const Comfort& c) {
  Comfort out = c;
  auto fix = [](float v, float fallback, float lo, float hi) { return std::isnan(v) ? fallback : std::clamp(v, lo, hi); };
  out.lookSensitivity = fix(c.lookSensitivity, 1, 0.2f, 3);
  out.fieldOfView = fix(c.fieldOfView, Comfort::kReferenceFieldOfView, 40, 100);
  out.brightness = fix(c.brightness, 1, 0.5f, 2);
  out.masterVolume = fix(c.masterVolume, 1, 0, 1);
  return out;
}
}  // namespace

Comfort ReadComfort(const platform::Prefs& p) {
  Comfort c;
  c.lookSensitivity = Stored(p, kSensitivity, c.lookSensitivity, 0.2f, 3);
  c.invertLook = p.GetInt(kInvert) != 0;
  c.fieldOfView = Stored(p, kFieldOfView, c.fieldOfView, 40, 100);
  c.brightness = Stored(p, kBrightness, c.brightness, 0.5f, 2);
  c.masterVolume = Stored(p, kVolume, c.masterVolume, 0, 1);
  c.captions = p.GetInt(kCaptions) != 0;
  return c;
}

void WriteComfort(platform::Prefs& p, const Comfort& comfort) {
  const Comfort c = Clamped(comfort);
  p.SetFloat(kSensitivity, c.lookSensitivity);
  p.SetInt(kInvert, c.invertLook ? 1 : 0);
  p.SetFloat(kFieldOfView, c.fieldOfView);
  p.SetFloat(kBrightness, c.brightness);
  p.SetFloat(kVolume, c.masterVolume);
  p.SetInt(kCaptions, c.captions ? 1 : 0);
}

template <class F> void ComfortSettings::Change(F&& change) {
  Comfort c = ReadComfort(world().prefs());
  change(c);
  WriteComfort(world().prefs(), c);
}

void ComfortSettings::OnEnable() {
  const Comfort c = ReadComfort(world().prefs());
  showing_ = true;
  auto show = [](const platform::Ref<platform::Slider>& s, float v) {
    if (s) s->SetValue(v);
  };
  show(lookSensitivitySlider, c.lookSensitivity);
  show(fieldOfViewSlider, c.fieldOfView);
  show(brightnessSlider, c.brightness);
  show(masterVolumeSlider, c.masterVolume);
  showing_ = false;
}

void ComfortSettings::FromSliders() {
  if (showing_) return;
  Change([&](Comfort& c) {
    if (lookSensitivitySlider) c.lookSensitivity = lookSensitivitySlider->Value();
    if (fieldOfViewSlider) c.fieldOfView = fieldOfViewSlider->Value();
    if (brightnessSlider) c.brightness = brightnessSlider->Value();
    if (masterVolumeSlider) c.masterVolume = masterVolumeSlider->Value();
  });
}

void ComfortSettings::ToggleInvertLook() { Change([](Comfort& c) { c.invertLook = !c.invertLook; }); }
void ComfortSettings::ToggleCaptions() { Change([](Comfort& c) { c.captions = !c.captions; }); }

void ComfortSettings::SetLookSensitivity(float v) { Change([&](Comfort& c) { c.lookSensitivity = v; }); }
void ComfortSettings::SetInvertLook(bool on) { Change([&](Comfort& c) { c.invertLook = on; }); }
void ComfortSettings::SetFieldOfView(float degrees) { Change([&](Comfort& c) { c.fieldOfView = degrees; }); }
void ComfortSettings::SetBrightness(float gamma) { Change([&](Comfort& c) { c.brightness = gamma; }); }
void ComfortSettings::SetMasterVolume(float v) { Change([&](Comfort& c) { c.masterVolume = v; }); }
void ComfortSettings::SetCaptions(bool on) { Change([&](Comfort& c) { c.captions = on; }); }

void ComfortSettings::Describe(platform::TypeBuilder<ComfortSettings>& t) {
  using C = ComfortSettings;
  t.Field("lookSensitivitySlider", &C::lookSensitivitySlider, "Slider for the look sensitivity (0.2 to 3), or empty.");
  t.Field("fieldOfViewSlider", &C::fieldOfViewSlider, "Slider for the field of view (40 to 100 degrees), or empty.");
  t.Field("brightnessSlider", &C::brightnessSlider, "Slider for the brightness (gamma 0.5 to 2), or empty.");
  t.Field("masterVolumeSlider", &C::masterVolumeSlider, "Slider for the master volume (0 to 1), or empty.");
  t.Method("FromSliders", &C::FromSliders);
  t.Method("ToggleInvertLook", &C::ToggleInvertLook);
  t.Method("ToggleCaptions", &C::ToggleCaptions);
  t.Doc("Stores the player's comfort settings (look sensitivity, inverted look, field of view, brightness, "
        "master volume, captions); bind the options panel's sliders and toggles to its methods.");
  t.Method("SetLookSensitivity", &C::SetLookSensitivity);
  t.Method("SetInvertLook", &C::SetInvertLook);
  t.Method("SetFieldOfView", &C::SetFieldOfView);
  t.Method("SetBrightness", &C::SetBrightness);
  t.Method("SetMasterVolume", &C::SetMasterVolume);
  t.Method("SetCaptions", &C::SetCaptions);
}

}  // namespace game
