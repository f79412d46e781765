#pragma once
// Comfort settings: how the game feels to one player, beyond the level's own
// settings. Kept in the preferences store under keys of their own, read where
// they apply (every frame, so a change shows at once) and clamped on reading,
// so a hand-edited value can never turn the view upside down or the sound to
// noise.
//
//   key                      meaning                                     default  range
//   "ComfortLookSensitivity" factor on every look area's rotateSpeed     1        0.2 .. 3
//   "ComfortInvertLook"      1: dragging up looks down                   0        0 / 1
//   "ComfortFieldOfView"     degrees the Sandbox camera's 60 becomes;    60       40 .. 100
//                            other cameras scale alike (zooms keep
//                            their ratio)
//   "ComfortBrightness"      above 1 lifts the dark tones of the         1        0.5 .. 2
//                            picture, below 1 deepens them; black
//                            stays black and white white
//   "ComfortCaptions"        1: captions for the sound cues              *        0 / 1
//   "ComfortHudMargin"       extra room between the HUD and the screen's  0        0 .. 100
//                            safe edges, in window units (a phone case
//                            that covers the rim)
//   "ComfortHudScale"        factor on the HUD's size (not the menus')   1        1 .. 1.3
//   "ComfortCaptionSize"     0 small, 1 medium, 2 large captions         1        0 .. 2
//   "ComfortCaptionBox"      opacity of the box behind a caption         0.6      0 .. 1
//   "ComfortReducedScares"   1: scares toned down (quieter stingers,     0        0 / 1
//                            figures fade in, no pulse or shake, the
//                            capture dimmed); no timing changes
//   "ComfortCrouchToggle"    1: a crouch press toggles; 0: hold          0        0 / 1
//   "ComfortHeadBob"         0: the view does not bob while walking      1        0 / 1
//   * absent, captions are on until the sound option ("SliderSound") is
//     first set: the game is silent until then.
#include <string_view>

#include "platform/core/script.h"

namespace platform {
class Prefs;
class Slider;
}

namespace game {

struct Comfort {
  static constexpr float kReferenceFieldOfView = 60;
  float lookSensitivity = 1;
  bool invertLook = false;
  float fieldOfView = kReferenceFieldOfView;
  float brightness = 1;
  bool captions = false;
  float hudMargin = 0;
  float hudScale = 1;
  float captionSize = 1;
  float captionBox = 0.6f;
  bool reducedScares = false;
  bool crouchToggle = false;
  bool headBob = true;

  // The camera's field of view as the player wants it.
  float ScaledFieldOfView(float cameraFieldOfView) const { return cameraFieldOfView * fieldOfView / kReferenceFieldOfView; }
};

Comfort ReadComfort(const platform::Prefs& prefs);
void WriteComfort(platform::Prefs& prefs, const Comfort& comfort);
// The on/off setting stored under `key` ("ComfortCaptions", ...); null for a
// key that is not one.
bool Comfort::*ComfortToggleField(std::string_view key);

// For an options panel. Its sliders (any left empty are skipped) show the
// stored values when the panel opens; bind each slider's onValueChanged to
// FromSliders, and a toggle button's onClick to ToggleInvertLook or
// ToggleCaptions. The on/off settings may also be sliders of 0 (off) and 1
// (on), which show the player where they stand. The setters store one
// setting (clamped) at once.
class ComfortSettings : public platform::Script {
 public:
  platform::Ref<platform::Slider> lookSensitivitySlider, fieldOfViewSlider, brightnessSlider;
  platform::Ref<platform::Slider> hudScaleSlider, hudMarginSlider, captionSizeSlider, captionBoxSlider;
  platform::Ref<platform::Slider> invertLookSlider, captionsSlider;  // 0 off, 1 on

  void OnEnable() override;
  void FromSliders();
  void ToggleInvertLook();
  void ToggleCaptions();
  void SetLookSensitivity(float v);
  void SetInvertLook(bool on);
  void SetFieldOfView(float degrees);
  void SetBrightness(float brightness);
  void SetCaptions(bool on);

  static void Describe(platform::TypeBuilder<ComfortSettings>& t);

 private:
  template <class F> void Change(F&& change);
  bool showing_ = false;  // filling the sliders: their change events are not the player's
};

}  // namespace game
