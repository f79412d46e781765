/*
 * Keeps the options panel's captions, on/off buttons and tabs in step with the settings behind
 * them. Captions are rebuilt from the slider or the store every frame, so a value changed
 * elsewhere shows up without any notification. Slider text goes through a table of named formats,
 * and toggles go through the comfort settings or, for the display mode, straight to the
 * preferences. Each script's Rules reports a name that these lookups would not recognise.
 */
#include "flow/screen_options_panel.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "flow/pref_keys.h"
#include "flow/screen_options.h"
#include "movement/comfort.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace game {

namespace {

std::string Named(float v, std::initializer_list<const char*> names) {
  const long i = std::lround(v);
  if (i < 0 || i >= static_cast<long>(names.size())) return "";
  return names.begin()[i];
}

// snprintf cuts the text at 31 characters plus the terminator, so a long number is shortened and
// never overruns the buffer.
std::string Fixed(float v, const char* format) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), format, static_cast<double>(v));
  return text.data();
}

// A plain function pointer is enough because the lambdas in the table capture nothing; that also
// lets the table be constexpr.
struct Format {
  const char* name;
  std::string (*text)(float);
};
// A new format needs only a row here, since both the lookup and the rule check search this table.
// As an example, 0.7 under "percent" becomes 70 and reads "70 %".
constexpr Format kFormats[] = {
    {"percent", [](float v) { return std::to_string(std::lround(v * 100)) + " %"; }},
    {"resolution",
     [](float v) {
       // The mode is matched exactly: 2 reads "1600 x 900", but 1.5 reads "unchanged", just as
       // applying it would leave the resolution alone.
       auto mode = ResolutionFor(v);
       return mode ? std::to_string(mode->width) + " x " + std::to_string(mode->height) : std::string("unchanged");
     }},
    // The graphics slider's 0, 1, 2 are quality levels 1, 2, 3.
    {"quality", [](float v) { return Named(v, {"fast", "balanced", "fine"}); }},
    {"size", [](float v) { return Named(v, {"small", "medium", "large"}); }},
    {"degrees", [](float v) { return std::to_string(std::lround(v)) + "°"; }},
    {"factor", [](float v) { return Fixed(v, "%.1f"); }},
    {"units", [](float v) { return std::to_string(std::lround(v)); }},
};

const Format* FindFormat(const std::string& name) {
  for (const Format& f : kFormats)
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace

// An unknown format gives "", so the caption then shows the title and colon with nothing after
// them.
std::string OptionValueText(const std::string& format, float value) {
  const Format* f = FindFormat(format);
  return f ? f->text(value) : std::string();
}

void OptionValue::Show() {
  if (slider && label) label->text = title + ": " + OptionValueText(format, slider->Value());
}

void OptionValue::Rules(const OptionValue& v, std::vector<std::string>& faults) {
  if (!FindFormat(v.format)) faults.push_back("no value format \"" + v.format + "\"");
}

void OptionValue::Describe(platform::TypeBuilder<OptionValue>& t) {
  t.Doc("Writes a slider's value into its caption, as \"title: value\".");
  t.Field("slider", &OptionValue::slider, "The slider whose value is shown.").Required();
  t.Field("label", &OptionValue::label, "The caption that shows it.").Required();
  t.Field("title", &OptionValue::title, "The setting's name, before the value.");
  t.Field("format", &OptionValue::format,
          "percent, resolution (the mode), quality (fast/balanced/fine), size (small/medium/large), degrees, "
          "factor, units.");
  t.Check(&OptionValue::Rules);
}

namespace {
// The display mode is the window's own key; the others are comfort settings.
constexpr const char* kFullScreen = "DisplayFullScreen";
}  // namespace

// A comfort key is read through ReadComfort, so a key that was never stored shows its default
// state. Any other key is on only when the stored integer is exactly 1.
bool OptionToggle::On() {
  platform::Prefs& prefs = world().prefs();
  if (bool Comfort::*field = ComfortToggleField(setting)) return ReadComfort(prefs).*field;
  return prefs.GetInt(setting) == 1;
}

// Works from the state On reports, so the first press on an unset setting turns its default over.
// A comfort change reads the whole set, alters one member and writes the set back. The final Show
// updates the label in the same call instead of a frame later.
void OptionToggle::Flip() {
  platform::Prefs& prefs = world().prefs();
  const bool on = !On();
  if (bool Comfort::*field = ComfortToggleField(setting)) {
    Comfort c = ReadComfort(prefs);
    c.*field = on;
    WriteComfort(prefs, c);
  } else if (setting == kFullScreen) {
    prefs.SetInt(setting, on ? 1 : 0);
  }
  Show();
}

void OptionToggle::Show() {
  if (label) label->text = title + ": " + (On() ? onText : offText);
}

// Accepts just the keys Flip has a branch for; with any other key a press would store nothing.
void OptionToggle::Rules(const OptionToggle& o, std::vector<std::string>& faults) {
  if (!ComfortToggleField(o.setting) && o.setting != kFullScreen)
    faults.push_back("\"" + o.setting + "\" is no on/off setting");
}

void OptionToggle::Describe(platform::TypeBuilder<OptionToggle>& t) {
  t.Doc("A button that turns an on/off setting over (stored at once) and shows where it stands.");
  t.Field("setting", &OptionToggle::setting, "The key: a comfort on/off setting, or DisplayFullScreen.");
  t.Field("title", &OptionToggle::title, "The setting's name, before its state.");
  t.Field("onText", &OptionToggle::onText, "The state's word when on.");
  t.Field("offText", &OptionToggle::offText, "The state's word when off.");
  t.Field("label", &OptionToggle::label, "The button's text.").Required();
  t.Method("Flip", &OptionToggle::Flip);
  t.Check(&OptionToggle::Rules);
}

// An index outside the groups changes nothing, and shown_ keeps the last good one for OnEnable to
// reopen. With three groups, 0 to 2 are accepted and 3 is ignored.
void OptionGroups::Show(int group) {
  if (group < 0 || group >= static_cast<int>(groups.size())) return;
  shown_ = group;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i]) groups[i]->SetActive(static_cast<int>(i) == group);
  constexpr platform::Color kShown{0.85f, 0.25f, 0.18f, 1}, kOther{1, 1, 1, 0.75f};
  // Tabs have their own loop and bound, so the two lists may differ in length and either may hold
  // empty entries.
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->color = static_cast<int>(i) == group ? kShown : kOther;
}

void OptionGroups::Describe(platform::TypeBuilder<OptionGroups>& t) {
  t.Doc("The options panel's tabs: shows one group of settings at a time.");
  t.Field("groups", &OptionGroups::groups, "The groups, in tab order.");
  t.Field("tabs", &OptionGroups::tabs, "The tab buttons' images, in the same order.");
  t.Method("Show", &OptionGroups::Show);
}

}  // namespace game
