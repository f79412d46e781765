#pragma once
// The options panel's widgets: a slider's caption that shows its value, a
// button that turns an on/off setting over and says where it stands, and the
// tabs that show one group of settings at a time.
#include <string>
#include <vector>

#include "platform/core/script.h"

namespace platform {
class Slider;
class Text;
class Image;
}

namespace game {

// A slider's value as the player reads it, by format: "percent" (0..1 as
// 0 %..100 %, or a factor 1..1.3 as 100 %..130 %), "resolution" (the mode,
// "1600 x 900"), "quality", "size", "degrees", "factor", "units". "" for a
// format that is none of these.
std::string OptionValueText(const std::string& format, float value);

// On a slider: its caption reads "<title>: <value>" every frame.
class OptionValue : public platform::Script {
 public:
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Text> label;
  std::string title, format = "percent";

  void OnEnable() override { Show(); }
  void OnFrame() override { Show(); }
  static void Describe(platform::TypeBuilder<OptionValue>& t);

 private:
  void Show();
  static void Rules(const OptionValue& v, std::vector<std::string>& faults);
};

// On a button: Flip turns the setting stored under `setting` over (a comfort
// setting, or "DisplayFullScreen"), stored at once; the label reads
// "<title>: <onText or offText>".
class OptionToggle : public platform::Script {
 public:
  std::string setting, title, onText = "On", offText = "Off";
  platform::Ref<platform::Text> label;

  void OnEnable() override { Show(); }
  void OnFrame() override { Show(); }
  void Flip();
  bool On();
  static void Describe(platform::TypeBuilder<OptionToggle>& t);

 private:
  void Show();
  static void Rules(const OptionToggle& o, std::vector<std::string>& faults);
};

// Shows group i (and marks tab i) and hides the others; the panel opens on
// the group shown last.
class OptionGroups : public platform::Script {
 public:
  std::vector<platform::Ref<platform::Entity>> groups;
  std::vector<platform::Ref<platform::Image>> tabs;

  void OnEnable() override { Show(shown_); }
  void Show(int group);
  static void Describe(platform::TypeBuilder<OptionGroups>& t);

 private:
  int shown_ = 0;
};

}  // namespace game
