/*
 * Restores a continued save slot when the level starts and writes one when a save button is
 * pressed. OnStart sets this object's position and leaves the slot number in `restoreSlot_`; the
 * first OnFrame uses it to give back opened locks and carried things. PlayerSaved checks the slot,
 * gathers everything into the preferences, writes them to disk once and then updates the labels.
 * LoadButt depends on the "Sav" key that PlayerSaved sets.
 */
#include "flow/load_save.h"

#include "flow/load_save_carried.h"
#include "flow/load_save_opened.h"

#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/render.h"
#include "player/player_controller.h"

namespace game {

namespace {

// Null when no transform is wired or its object has no PlayerController; callers then skip the
// locks and carried things.
PlayerController* PlayerOf(const platform::Ref<platform::Transform>& player) {
  return player ? player->entity().GetComponent<PlayerController>().get() : nullptr;
}

// Every label of `slot` in the scene: those of each LoadSave and each Menu.
void ShowSlotSaved(platform::World& world, int slot, const std::string& text) {
  auto label = [&](const std::vector<platform::Ref<platform::Text>>& labels) {
    // Lists may differ in length: for slot 2, a Menu with two labels is passed over.
    if (slot < static_cast<int>(labels.size()) && labels[static_cast<size_t>(slot)])
      labels[static_cast<size_t>(slot)]->text = text;
  };
  for (LoadSave* s : world.FindComponents<LoadSave>(true)) label(s->ButtonsSaved);
  for (Menu* m : world.FindComponents<Menu>(true)) label(m->ButtonsSaved);
}

}  // namespace

void LoadSave::OnStart() {
  if (platform::Camera* cam = platform::MainCamera(world())) _Menu = cam->entity().GetComponent<Menu>();
  platform::Prefs& prefs = world().prefs();
  // Labels of slots without a save keep the text the scene gave them.
  for (size_t i = 0; i < ButtonsSaved.size(); ++i)
    if (prefs.GetInt(platform::SlotKey("Saved", static_cast<int>(i))) != 0 && ButtonsSaved[i])
      ButtonsSaved[i]->text = SavedLabel(world(), static_cast<int>(i));
  int s = prefs.GetInt("NmSav");
  // Anything but 1 is a fresh start: `restoreSlot_` stays -1, so OnFrame restores nothing.
  if (prefs.GetInt("Load") != 1) {
    transform().SetPosition(ZeroPosition);
    return;
  }
  // A stored slot the level has no label for was never saved here: a fresh start, not the origin.
  if (s < 0 || s >= static_cast<int>(ButtonsSaved.size()) || s >= kMaxSaveSlots) {
    Log("Refused to restore slot ", s, ": the level has ", ButtonsSaved.size(), " slots; starting fresh");
    transform().SetPosition(ZeroPosition);
    return;
  }
  transform().SetPosition({prefs.GetFloat(platform::SlotKey("LoadX", s)), prefs.GetFloat(platform::SlotKey("LoadY", s)),
                           prefs.GetFloat(platform::SlotKey("LoadZ", s))});
  if (s >= 0 && s < kMaxSaveSlots) restoreSlot_ = s;
}

void LoadSave::OnFrame() {
  if (restoreSlot_ < 0) return;
  if (PlayerController* player = PlayerOf(Player)) {
    RestoreOpened(*player, restoreSlot_);
    RestoreCarried(*player, restoreSlot_);
  }
  // Cleared even when no player was found, so the restore is tried in one frame only.
  restoreSlot_ = -1;
}

void LoadSave::PlayerSaved(int n) {
  // A slot the keys cannot hold apart, or one the level has no record or
  // label for, would write into another slot's keys: refuse it whole.
  std::string problem = !_SavedTriggers ? std::string("no SavedTriggers wired") : _SavedTriggers->SlotProblem(n);
  // An empty `problem` means that the slot has passed so far. With three labels, slots 0 to 2 pass
  // and 3 is refused before any key is written.
  if (problem.empty() && n >= static_cast<int>(ButtonsSaved.size()))
    problem = "the level has " + std::to_string(ButtonsSaved.size()) + " slot labels";
  if (!problem.empty()) {
    Log("Refused to save into slot ", n, ": ", problem);
    return;
  }
  if (_Menu) _Menu->Click();
  platform::Prefs& prefs = world().prefs();
  platform::vec3 at = Player ? Player->Position() : transform().Position();
  prefs.SetFloat(platform::SlotKey("LoadX", n), at.x);
  prefs.SetFloat(platform::SlotKey("LoadY", n), at.y);
  prefs.SetFloat(platform::SlotKey("LoadZ", n), at.z);
  prefs.SetString(platform::SlotKey("TimeSave", n), world().app().NowText());
  prefs.SetInt(platform::SlotKey("Saved", n), 1);
  // LoadButt asks only whether this key exists, so its value does not matter there.
  prefs.SetInt("Sav", 1);
  // Cannot be null here: an unwired reference has already set `problem` and returned.
  SavedTriggers& triggers = *_SavedTriggers;
  // Flags are only raised here, never lowered. If the second of three trigger objects is gone,
  // flags[1] becomes 1 and the other two keep their values.
  auto& flags = triggers._NumsSaveds[static_cast<size_t>(n)].SaveTrig;
  for (size_t i = 0; i < triggers.TriggerObjects.size(); ++i)
    if (!triggers.TriggerObjects[i]) flags[i] = 1;  // destroyed, or never assigned
  triggers.SaveNums(n);
  if (PlayerController* player = PlayerOf(Player)) {
    SaveCarried(*player, n);
    SaveOpened(*player, n);
  }
  // Written now, so that the labels tell what the disk took.
  const bool kept = prefs.SaveIfChanged();
  // This has to follow the disk write, because its result decides between the slot's label and
  // "Not saved".
  ShowSlotSaved(world(), n, kept ? SavedLabel(world(), n) : kNotSavedLabel);
}

void LoadSave::Rules(const LoadSave& s, std::vector<std::string>& faults) {
  int labels = static_cast<int>(s.ButtonsSaved.size());
  // Without a SavedTriggers the count is 0, so every bound save button is reported. With three
  // labels and two records, a button for slot 2 is reported too, since 2 >= 2.
  int records = s._SavedTriggers ? static_cast<int>(s._SavedTriggers->_NumsSaveds.size()) : 0;
  if (labels > kMaxSaveSlots)
    faults.push_back(std::to_string(labels) + " save slots; slot keys keep at most " + std::to_string(kMaxSaveSlots) + " apart");
  for (int slot : BoundSlots(s, "PlayerSaved"))
    if (slot < 0 || slot >= labels || slot >= records || slot >= kMaxSaveSlots)
      faults.push_back("a button saves into slot " + std::to_string(slot) + ", but there are " + std::to_string(labels) +
                       " ButtonsSaved labels and " + std::to_string(records) + " SavedTriggers records");
}

void LoadSave::Describe(platform::TypeBuilder<LoadSave>& t) {
  t.Doc("Saves the player's position and the used-up triggers into a slot; restores the continued slot's position.");
  t.Field("Player", &LoadSave::Player, "The player's transform, whose position is saved.").Required();
  t.Field("_CaptueCamera", &LoadSave::_CaptueCamera, "The photo camera; not read.");
  t.Field("ZeroPosition", &LoadSave::ZeroPosition, "Where a fresh start puts this object.");
  t.Field("ButtonsSaved", &LoadSave::ButtonsSaved, "One label per slot, in slot order.");
  t.Field("_SavedTriggers", &LoadSave::_SavedTriggers, "The level's SavedTriggers.").Required();
  t.Method("PlayerSaved", &LoadSave::PlayerSaved);
  t.Check(&LoadSave::Rules);
}

void LoadButt::OnStart() {
  if (world().prefs().HasKey("Sav") && TextLoad) TextLoad->SetActive(true);
}

void LoadButt::Describe(platform::TypeBuilder<LoadButt>& t) {
  t.Doc("Shows the continue text once any slot was ever saved.");
  t.Field("TextLoad", &LoadButt::TextLoad, "Hidden until a save exists.").Required();
}

}  // namespace game
