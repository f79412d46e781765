/*
 * Moves the player's comfort settings between the preferences store, a plain Comfort value and the
 * options panel's sliders. Tables pair each key or slider with a Comfort member, so reading,
 * writing and showing are loops over the same rows. Every change follows one path: read the full
 * set, alter it, write it all back, with numbers forced into range both ways. The store is the
 * only lasting copy; ComfortSettings keeps no values of its own.
 */
#include "movement/comfort.h"

#include <algorithm>
#include <cmath>

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace game {

namespace {
// The settings that are numbers, with their defaults and ranges.
struct FloatSetting {
  const char* key;
  float Comfort::*field;
  // The fallback stands in for a NaN only; an absent key leaves the member as a new Comfort has
  // it, so the two defaults must agree.
  float fallback, lo, hi;
};
// A number added here is read, clamped and written without further code, but it needs a row in
// kSliders to appear on the panel.
constexpr FloatSetting kFloats[] = {
    {"ComfortLookSensitivity", &Comfort::lookSensitivity, 1, 0.2f, 3},
    {"ComfortFieldOfView", &Comfort::fieldOfView, Comfort::kReferenceFieldOfView, 40, 100},
    {"ComfortBrightness", &Comfort::brightness, 1, 0.5f, 2},
    {"ComfortHudMargin", &Comfort::hudMargin, 0, 0, 100},
    {"ComfortHudScale", &Comfort::hudScale, 1, 1, 1.3f},
    {"ComfortCaptionSize", &Comfort::captionSize, 1, 0, 2},
    {"ComfortCaptionBox", &Comfort::captionBox, 0.6f, 0, 1},
};
// The on/off settings, stored as 1 and 0.
struct BoolSetting {
  const char* key;
  bool Comfort::*field;
  bool fallback;
};
constexpr BoolSetting kBools[] = {
    {"ComfortInvertLook", &Comfort::invertLook, false},
    {"ComfortReducedScares", &Comfort::reducedScares, false},
    {"ComfortCrouchToggle", &Comfort::crouchToggle, false},
    {"ComfortHeadBob", &Comfort::headBob, true},
};
// Kept out of kBools because its default is not a constant: it depends on whether the sound option
// has been stored.
constexpr const char* kCaptions = "ComfortCaptions";
// Before the sound option was ever set the game is silent, so captions stand
// in for it until then, unless the player has chosen.
bool CaptionsByDefault(const platform::Prefs& p) { return !p.HasKey("SliderSound"); }

// Into range; a NaN (from a damaged file) falls back to the default.
float Fit(const FloatSetting& s, float v) { return std::isnan(v) ? s.fallback : std::clamp(v, s.lo, s.hi); }
}  // namespace

// Stored numbers are clamped on the way in, so an out-of-range value in the store does no harm to
// users of the result: a HUD scale of 5 is read as 1.3.
Comfort ReadComfort(const platform::Prefs& p) {
  Comfort c;
  for (const auto& s : kFloats)
    if (p.HasKey(s.key)) c.*s.field = Fit(s, p.GetFloat(s.key));  // an absent key keeps the default
  // Any nonzero integer counts as on, though WriteComfort stores only 1 or 0.
  for (const auto& s : kBools) c.*s.field = p.HasKey(s.key) ? p.GetInt(s.key) != 0 : s.fallback;
  c.captions = p.HasKey(kCaptions) ? p.GetInt(kCaptions) != 0 : CaptionsByDefault(p);
  return c;
}

// Writes every number and on/off key, not just the changed one, so after the first change those
// keys all exist and later changes to their defaults no longer reach this player. Captions are the
// exception. With no sound option stored they default to on: leaving them on writes nothing, and
// they go off by default once the sound is set, while switching them off stores 0 and holds.
void WriteComfort(platform::Prefs& p, const Comfort& c) {
  for (const auto& s : kFloats) p.SetFloat(s.key, Fit(s, c.*s.field));
  for (const auto& s : kBools) p.SetInt(s.key, c.*s.field ? 1 : 0);
  // Left unwritten while it only follows its default, so the default can change.
  if (p.HasKey(kCaptions) || c.captions != CaptionsByDefault(p)) p.SetInt(kCaptions, c.captions ? 1 : 0);
}

// Gives a pointer to the member, not its value, so the caller can read or set it on any Comfort.
// Null means the key is no on/off comfort setting, which OptionToggle uses both to choose its
// branch and to check its key. Number keys also give null.
bool Comfort::*ComfortToggleField(std::string_view key) {
  if (key == kCaptions) return &Comfort::captions;
  for (const auto& s : kBools)
    if (key == s.key) return s.field;
  return nullptr;
}

// Rereads the store each time, so a change made elsewhere, such as by an OptionToggle, is kept and
// not overwritten by an older copy.
template <class F> void ComfortSettings::Change(F&& change) {
  Comfort c = ReadComfort(world().prefs());
  change(c);
  WriteComfort(world().prefs(), c);
}

namespace {
// Each number slider of the panel and the setting it shows.
struct SliderSetting {
  // A pointer to the slider member, so one constant table serves any ComfortSettings object
  // through this->*.
  platform::Ref<platform::Slider> ComfortSettings::*slider;
  float Comfort::*field;
};
constexpr SliderSetting kSliders[] = {
    {&ComfortSettings::lookSensitivitySlider, &Comfort::lookSensitivity},
    {&ComfortSettings::fieldOfViewSlider, &Comfort::fieldOfView},
    {&ComfortSettings::brightnessSlider, &Comfort::brightness},
    {&ComfortSettings::hudScaleSlider, &Comfort::hudScale},
    {&ComfortSettings::hudMarginSlider, &Comfort::hudMargin},
    {&ComfortSettings::captionSizeSlider, &Comfort::captionSize},
    {&ComfortSettings::captionBoxSlider, &Comfort::captionBox},
};
}  // namespace

// Copies the stored settings into the sliders each time the panel is enabled. The values are read
// before the first slider moves, and an empty slider reference is skipped.
void ComfortSettings::OnEnable() {
  const Comfort c = ReadComfort(world().prefs());
  // Makes FromSliders do nothing while the sliders are being filled. Were it to run after the
  // first one was set, it would store the remaining sliders' old positions over the player's
  // settings.
  showing_ = true;
  auto show = [](const platform::Ref<platform::Slider>& s, float v) {
    if (s) s->SetValue(v);
  };
  for (const auto& s : kSliders) show(this->*s.slider, c.*s.field);
  show(invertLookSlider, c.invertLook ? 1.f : 0.f);
  show(captionsSlider, c.captions ? 1.f : 0.f);
  showing_ = false;
}

// Takes all the sliders at once, whichever one moved. A setting whose slider is not wired keeps
// its stored value.
void ComfortSettings::FromSliders() {
  if (showing_) return;
  Change([&](Comfort& c) {
    for (const auto& s : kSliders)
      if (this->*s.slider) c.*s.field = (this->*s.slider)->Value();
    // On/off sliders switch at the middle: 0.49 is off, 0.5 is on.
    if (invertLookSlider) c.invertLook = invertLookSlider->Value() >= 0.5f;
    if (captionsSlider) c.captions = captionsSlider->Value() >= 0.5f;
  });
}

// The toggles turn over the stored value, not a slider's position, so they work on a panel without
// those sliders.
void ComfortSettings::ToggleInvertLook() { Change([](Comfort& c) { c.invertLook = !c.invertLook; }); }
void ComfortSettings::ToggleCaptions() { Change([](Comfort& c) { c.captions = !c.captions; }); }

// The setters pass numbers on unchecked and rely on WriteComfort for the range: a sensitivity of 5
// is stored as 3, and a NaN as the default 1.
void ComfortSettings::SetLookSensitivity(float v) { Change([&](Comfort& c) { c.lookSensitivity = v; }); }
void ComfortSettings::SetInvertLook(bool on) { Change([&](Comfort& c) { c.invertLook = on; }); }
void ComfortSettings::SetFieldOfView(float degrees) { Change([&](Comfort& c) { c.fieldOfView = degrees; }); }
void ComfortSettings::SetBrightness(float brightness) { Change([&](Comfort& c) { c.brightness = brightness; }); }
void ComfortSettings::SetCaptions(bool on) { Change([&](Comfort& c) { c.captions = on; }); }

void ComfortSettings::Describe(platform::TypeBuilder<ComfortSettings>& t) {
  using C = ComfortSettings;
  // The ranges quoted in these descriptions repeat those in kFloats by hand, so a change to one
  // has to be made in both.
  t.Field("lookSensitivitySlider", &C::lookSensitivitySlider, "Slider for the look sensitivity (0.2 to 3), or empty.");
  t.Field("fieldOfViewSlider", &C::fieldOfViewSlider, "Slider for the field of view (40 to 100 degrees), or empty.");
  t.Field("brightnessSlider", &C::brightnessSlider, "Slider for the brightness (0.5 to 2, 1 as drawn), or empty.");
  t.Field("hudScaleSlider", &C::hudScaleSlider, "Slider for the HUD's size (1 to 1.3), or empty.");
  t.Field("hudMarginSlider", &C::hudMarginSlider, "Slider for the HUD's margin (0 to 100 units), or empty.");
  t.Field("captionSizeSlider", &C::captionSizeSlider, "Slider for the caption size (0 small to 2 large), or empty.");
  t.Field("captionBoxSlider", &C::captionBoxSlider, "Slider for the caption box's opacity (0 to 1), or empty.");
  t.Field("invertLookSlider", &C::invertLookSlider, "Slider for the inverted look (0 off, 1 on), or empty.");
  t.Field("captionsSlider", &C::captionsSlider, "Slider for the captions (0 off, 1 on), or empty.");
  t.Method("FromSliders", &C::FromSliders);
  t.Method("ToggleInvertLook", &C::ToggleInvertLook);
  t.Method("ToggleCaptions", &C::ToggleCaptions);
  t.Doc("Stores the player's comfort settings (look sensitivity, inverted look, field of view, brightness, "
        "captions); bind the options panel's sliders and toggles to its methods.");
  t.Method("SetLookSensitivity", &C::SetLookSensitivity);
  t.Method("SetInvertLook", &C::SetInvertLook);
  t.Method("SetFieldOfView", &C::SetFieldOfView);
  t.Method("SetBrightness", &C::SetBrightness);
  t.Method("SetCaptions", &C::SetCaptions);
}

}  // namespace game
