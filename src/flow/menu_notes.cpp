#include "flow/menu_notes.h"

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace game {

void ObjectiveLabel::Copy() {
  if (!label) return;
  label->text = objective && !objective->text.empty() ? prefix + objective->text : std::string();
}

void ObjectiveLabel::Describe(platform::TypeBuilder<ObjectiveLabel>& t) {
  t.Doc("Repeats the level's opening message in a menu, so the player can read the goal again.");
  t.Field("objective", &ObjectiveLabel::objective, "The level's opening message (GameManager's startText).").Required();
  t.Field("label", &ObjectiveLabel::label, "The menu's line that repeats it.").Required();
  t.Field("prefix", &ObjectiveLabel::prefix, "Put before the message.");
}

bool SoundIsOff(platform::World& world) { return !(world.prefs().GetFloat("SliderSound") > 0); }

void SoundOffNotice::Follow() {
  if (notice && notice->ActiveSelf() != SoundIsOff(world())) notice->SetActive(SoundIsOff(world()));
}

void SoundOffNotice::Describe(platform::TypeBuilder<SoundOffNotice>& t) {
  t.Doc("Shows a notice (a button to the sound option) while the stored sound volume is 0.");
  t.Field("notice", &SoundOffNotice::notice, "Shown while the sound is off; hidden once it is turned up.").Required();
}

}  // namespace game
