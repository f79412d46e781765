/*
 * Adds the flow scripts to the type registry, pairing each C++ class with a name string.
 * RegisterGameTypes calls this next to the other subsystems' entry points, and GameTypes runs that
 * once to build the shared registry.
 */
#include "flow/bannerads.h"
#include "flow/consent.h"
#include "flow/control_hints.h"
#include "flow/level_scripts.h"
#include "flow/load_save.h"
#include "flow/loaders.h"
#include "flow/menu.h"
#include "flow/menu_notes.h"
#include "flow/on_menu.h"
#include "flow/saved_triggers.h"
#include "flow/scene_buttons.h"
#include "flow/screen_options_panel.h"
#include "platform/core/registry.h"

namespace game {

void RegisterFlowTypes(platform::TypeRegistry& r) {
  // The string is written out by hand beside the class, so renaming a class leaves its registered
  // name as it was until the string changes too.
  r.Register<bannerads>("bannerads");
  r.Register<main>("main");
  r.Register<UI>("UI");
  r.Register<Intro>("Intro");
  r.Register<LoadingScreen>("LoadingScreen");
  r.Register<LoadScene>("LoadScene");
  r.Register<Menu>("Menu");
  r.Register<OnMenu>("OnMenu");
  r.Register<ObjectiveLabel>("ObjectiveLabel");
  r.Register<SoundOffNotice>("SoundOffNotice");
  r.Register<PassingNote>("PassingNote");
  r.Register<GameManager>("GameManager");
  r.Register<LevelEndTrigger>("LevelEndTrigger");
  r.Register<SavedTriggers>("SavedTriggers");
  r.Register<LoadSave>("LoadSave");
  r.Register<LoadButt>("LoadButt");
  r.Register<PrefSetTrigger>("PrefSetTrigger");
  r.Register<WatchVideo>("WatchVideo");
  r.Register<Gdpr>("Gdpr");
  r.Register<ControlHints>("ControlHints");
  r.Register<OptionValue>("OptionValue");
  r.Register<OptionToggle>("OptionToggle");
  r.Register<OptionGroups>("OptionGroups");
}

}  // namespace game
