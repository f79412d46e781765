/*
 * Small scripts that compare what a menu shows with the state behind it and correct it frame by
 * frame. ObjectiveLabel copies a text, SoundOffNotice follows the stored volume, and PassingNote
 * remembers the line and the panels it came with, so it can tell when to clear it.
 */
#include "flow/menu_notes.h"

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace game {

void ObjectiveLabel::Copy() {
  if (!label) return;
  // With no message the line is emptied, so the prefix does not stand alone.
  label->text = objective && !objective->text.empty() ? prefix + objective->text : std::string();
}

void ObjectiveLabel::Describe(platform::TypeBuilder<ObjectiveLabel>& t) {
  t.Doc("Repeats the level's opening message in a menu, so the player can read the goal again.");
  t.Field("objective", &ObjectiveLabel::objective, "The level's opening message (GameManager's startText).").Required();
  t.Field("label", &ObjectiveLabel::label, "The menu's line that repeats it.").Required();
  t.Field("prefix", &ObjectiveLabel::prefix, "Put before the message.");
}

// One entry per panel, in order; an unwired panel counts as down.
std::vector<bool> PassingNote::PanelsUp() const {
  std::vector<bool> up;
  for (const auto& p : panels) up.push_back(p && p->ActiveInHierarchy());
  return up;
}

void PassingNote::OnFrame() {
  if (!line) return;
  if (line->text.empty()) {
    shown_.clear();
    return;
  }
  // A different text restarts the wait, even halfway through the old one; writing the same text
  // again does not.
  if (line->text != shown_) {  // newly written: kept from now on
    shown_ = line->text;
    age_ = 0;
    panelsWhenShown_ = PanelsUp();
    return;
  }
  // Unscaled time keeps the line ageing while a menu holds the game's time still.
  age_ += time().unscaledDeltaTime;
  if (age_ >= seconds || PanelsUp() != panelsWhenShown_) {
    line->text.clear();
    shown_.clear();
  }
}

void PassingNote::Describe(platform::TypeBuilder<PassingNote>& t) {
  t.Doc("Clears a line of text some seconds after it was written, or when one of the screen's panels opens or closes.");
  t.Field("line", &PassingNote::line, "The text that comes and goes.").Required();
  t.Field("panels", &PassingNote::panels, "The screen's panels; any of them opening or closing clears the line.");
  t.Field("seconds", &PassingNote::seconds, "How long the line stays.");
}

// A volume that was not stored reads as 0, and the negated test counts NaN as off too.
bool SoundIsOff(platform::World& world) { return !(world.prefs().GetFloat("SliderSound") > 0); }

void SoundOffNotice::Follow() {
  // Compared first, so the notice is switched only when the state changes.
  if (notice && notice->ActiveSelf() != SoundIsOff(world())) notice->SetActive(SoundIsOff(world()));
}

void SoundOffNotice::Describe(platform::TypeBuilder<SoundOffNotice>& t) {
  t.Doc("Shows a notice (a button to the sound option) while the stored sound volume is 0.");
  t.Field("notice", &SoundOffNotice::notice, "Shown while the sound is off; hidden once it is turned up.").Required();
}

}  // namespace game
