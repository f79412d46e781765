#pragma once
// Save slots. LoadSave puts the player at the continued slot's position (or
// at ZeroPosition for a fresh start) and saves into a slot when a save
// button is pressed: position, date and time, the used-up triggers, what
// the player carries (load_save_carried.h) and the locks undone
// (load_save_opened.h), all written to disk together at
// once; a save the disk refused reads "Not saved" on its label (the player is
// told why on screen). A level may offer its slots on more than one screen
// (the Escape menu, the pause panel): every slot label of the scene, its own
// and each Menu's, shows the slot's save. LoadButt shows the menu's continue
// text once any slot was ever saved.
#include <vector>

#include "flow/menu.h"
#include "flow/saved_triggers.h"
#include "platform/core/script.h"
#include "platform/services/ui.h"

namespace game {

inline constexpr const char* kNotSavedLabel = "Not saved";

class LoadSave : public platform::Script {
 public:
  platform::Ref<platform::Transform> Player;
  platform::Ref<platform::Entity> _CaptueCamera;  // the photo camera; not read by the game
  platform::vec3 ZeroPosition{0};
  std::vector<platform::Ref<platform::Text>> ButtonsSaved;
  platform::Ref<SavedTriggers> _SavedTriggers;
  platform::Ref<Menu> _Menu;  // found on the main camera's object

  void OnStart() override;
  void OnFrame() override;  // the first one: what the continued slot's player carried comes back
  void PlayerSaved(int numSaved);

  static void Describe(platform::TypeBuilder<LoadSave>& t);

 private:
  static void Rules(const LoadSave& s, std::vector<std::string>& faults);
  int restoreSlot_ = -1;  // the continued slot, until its carried things are back
};

class LoadButt : public platform::Script {
 public:
  platform::Ref<platform::Entity> TextLoad;

  void OnStart() override;
  static void Describe(platform::TypeBuilder<LoadButt>& t);
};

}  // namespace game
