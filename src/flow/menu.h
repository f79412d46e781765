#pragma once
// Menu: the menu screen. Keeps one of its main, options, credits and
// save/load panels shown at a time, starts a new game or continues a slot
// through LoadScene's progress bar, shows the clock, and applies the stored
// options at its first frame and whenever the options panel is confirmed.
#include <string>
#include <vector>

#include "flow/loaders.h"
#include "platform/core/script.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"

namespace game {

// Slot numbers the trigger keys ("NmN" + slot + index) keep apart.
inline constexpr int kMaxSaveSlots = 10;

class Menu : public platform::Script {
 public:
  platform::Ref<platform::Image> Obvod, Obvod2;
  platform::Ref<LoadScene> _LoadScene;
  platform::Ref<platform::Entity> MenuParentObject;
  platform::Ref<platform::Entity> FoneLoad;
  platform::Ref<platform::Entity> LoadParentObject;
  platform::Ref<platform::Entity> OptionsParentObject, CreditsParentObject, SaveLoadParentObject;
  platform::Ref<platform::Slider> SliderSound, SliderGraph, SliderResolut;
  platform::Ref<platform::Text> TextTime;
  platform::Ref<platform::AudioSource> _AudioSource;
  std::string UnderLineClip;
  std::string ClickClip;
  std::vector<platform::Ref<platform::Text>> ButtonsSaved;

  void OnStart() override;
  void OnFrame() override;

  void OnLoadLevel();
  void OnLoadGame(int slot);
  void OnOptions();
  void SaveOptions();
  void OnCredits();
  void OnExitCredits();
  void OnSaveLoad();
  void ExitSaveLoad();
  void OnExit();
  void OnObvodka(platform::Ref<platform::Entity> target);
  void OnObvodka2(platform::Ref<platform::Entity> target);

  // Plays a clip from the start on the menu's audio source.
  void Play(const std::string& clip);
  void Click() { Play(ClickClip); }
  // The highlight frame back on the first button.
  void ResetObvod();

  static void Describe(platform::TypeBuilder<Menu>& t);

 private:
  void HideAllPanels();
  void StartLoading();
  static void Rules(const Menu& m, std::vector<std::string>& faults);
};

// "Saved: " and the stored date and time of the slot's save.
std::string SavedLabel(platform::World& world, int slot);
// The clock as the menu shows it: hour and minute without padding (9:5).
std::string ClockText(int hour, int minute);
// Slot numbers of the buttons that call `method` on `target` with a number.
std::vector<int> BoundSlots(const platform::Component& target, const std::string& method);

}  // namespace game
