/*
 * Drives the menu screen from button handlers that swap panels, play the click and pass choices on
 * through the preferences. A new game and a continued one take the same path: hide the panels,
 * show the loading picture, store "Load" (and the slot in "NmSav"), then start LoadScene's
 * routine. Options travel from the sliders to the preferences and are applied from there, at the
 * start as well as on confirming. Most references may be unwired, and the helpers skip those.
 */
#include "flow/menu.h"

#include "flow/screen_options.h"
#include "platform/content/prefs.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace game {

namespace {
void Show(const platform::Ref<platform::Entity>& o, bool on) {
  if (o) o->SetActive(on);
}

void MoveTo(const platform::Ref<platform::Image>& frame, platform::vec2 at) {
  if (!frame) return;
  if (auto rect = frame->entity().GetComponent<platform::UiRect>()) rect->anchoredPosition = at;
}

// A target that is missing or has no UiRect gives (0, 0), the same place ResetObvod uses.
platform::vec2 AnchoredPositionOf(const platform::Ref<platform::Entity>& target) {
  auto rect = target ? target->GetComponent<platform::UiRect>() : platform::Ref<platform::UiRect>();
  return rect ? rect->anchoredPosition : platform::vec2(0);
}
}  // namespace

std::string SavedLabel(platform::World& world, int slot) {
  return "Saved: " + world.prefs().GetString(platform::SlotKey("TimeSave", slot));
}

std::string ClockText(int hour, int minute) { return std::to_string(hour) + ":" + std::to_string(minute); }

// Bindings whose argument is not a number are left out; two buttons for one slot give that slot
// twice.
std::vector<int> BoundSlots(const platform::Component& target, const std::string& method) {
  std::vector<int> slots;
  for (auto* button : target.world().FindComponents<platform::Button>(true))
    for (const auto& b : button->onClick.Bindings())
      if (b.target.get() == &target && b.method && b.method->name == method && b.arg.value.IsNumber())
        slots.push_back(static_cast<int>(b.arg.value.AsInt()));
  return slots;
}

// A label is rewritten only where the slot's "Saved" is not 0; the others keep the text they have
// in the scene. The sliders take the stored values, but the options are applied from the
// preferences, so that works without any slider wired.
void Menu::OnStart() {
  platform::Prefs& prefs = world().prefs();
  for (size_t i = 0; i < ButtonsSaved.size(); ++i)
    if (prefs.GetInt(platform::SlotKey("Saved", static_cast<int>(i))) != 0 && ButtonsSaved[i])
      ButtonsSaved[i]->text = SavedLabel(world(), static_cast<int>(i));
  if (SliderSound) SliderSound->SetValue(prefs.GetFloat("SliderSound"));
  if (SliderGraph) SliderGraph->SetValue(prefs.GetFloat("SliderGraph"));
  if (SliderResolut) SliderResolut->SetValue(prefs.GetFloat("SliderResolut"));
  ApplyStoredOptions(world());
}

void Menu::OnFrame() {
  if (!TextTime) return;
  std::tm now = world().app().LocalTime();
  TextTime->text = ClockText(now.tm_hour, now.tm_min);
}

void Menu::Play(const std::string& clip) {
  if (!_AudioSource) return;
  _AudioSource->clip = clip;
  _AudioSource->Play();
}

void Menu::ResetObvod() { MoveTo(Obvod, {0, 0}); }

// The loading panel and its background are not in this list; StartLoading shows them once these
// are gone.
void Menu::HideAllPanels() {
  for (auto* panel : {&MenuParentObject, &SaveLoadParentObject, &CreditsParentObject, &OptionsParentObject})
    Show(*panel, false);
}

// Only prepares the screen and raises isLoading; the caller starts _Start afterwards. That order
// matters because _Start lowers the flag at its end, and a flag raised later could stay up.
void Menu::StartLoading() {
  Show(LoadParentObject, true);
  Show(FoneLoad, true);
  if (!_LoadScene) {
    Log("Menu: no LoadScene wired; cannot start the game");
    return;
  }
  _LoadScene->isLoading = true;
}

void Menu::OnLoadLevel() {
  Click();
  HideAllPanels();
  StartLoading();
  // 0 marks a new game, where OnLoadGame stores 1; it is written before the routine starts, so the
  // load begins with the right mark.
  world().prefs().SetInt("Load", 0);
  if (_LoadScene) _LoadScene->StartRoutine(_LoadScene->_Start());
}

// The slot must have a label and lie below kMaxSaveSlots. With three labels, slot 2 passes and
// slot 3 is refused with a log line. The checks come before anything is hidden or stored, so a
// refused or empty slot leaves the menu as it was.
void Menu::OnLoadGame(int slot) {
  if (slot < 0 || slot >= kMaxSaveSlots || slot >= static_cast<int>(ButtonsSaved.size())) {
    Log("Refused to continue from slot ", slot, ": the menu has ", ButtonsSaved.size(), " slot buttons");
    return;
  }
  platform::Prefs& prefs = world().prefs();
  if (prefs.GetInt(platform::SlotKey("Saved", slot)) == 0) return;  // an empty slot does nothing
  HideAllPanels();
  prefs.SetInt("Load", 1);
  prefs.SetInt("NmSav", slot);
  Click();
  StartLoading();
  if (_LoadScene) _LoadScene->StartRoutine(_LoadScene->_Start());
}

void Menu::OnOptions() {
  Click();
  Show(MenuParentObject, false);
  Show(OptionsParentObject, true);
}

// With no volume stored and the slider still at 0, the volume is not written; moved to 0.4, it is.
// Once the key exists each confirmation writes it, so the player can go back to 0 later.
void Menu::SaveOptions() {
  ResetObvod();
  platform::Prefs& prefs = world().prefs();
  // Applied untouched at the first run, the volume is not yet the player's
  // choice: left unstored, captions keep standing in for the silent game.
  if (SliderSound && (prefs.HasKey("SliderSound") || SliderSound->Value() != prefs.GetFloat("SliderSound")))
    prefs.SetFloat("SliderSound", SliderSound->Value());
  if (SliderGraph) prefs.SetFloat("SliderGraph", SliderGraph->Value());
  if (SliderResolut) prefs.SetFloat("SliderResolut", SliderResolut->Value());
  // Must follow the writes above, since it is the stored values that get applied, not the sliders.
  ApplyStoredOptions(world());
  Click();
  Show(OptionsParentObject, false);
  Show(MenuParentObject, true);
}

void Menu::OnCredits() {
  Click();
  Show(MenuParentObject, false);
  Show(CreditsParentObject, true);
}

void Menu::OnExitCredits() {
  ResetObvod();
  Click();
  Show(CreditsParentObject, false);
  Show(MenuParentObject, true);
}

void Menu::OnSaveLoad() {
  Click();
  Show(MenuParentObject, false);
  Show(SaveLoadParentObject, true);
}

void Menu::ExitSaveLoad() {
  Click();
  Show(SaveLoadParentObject, false);
  Show(MenuParentObject, true);
}

void Menu::OnExit() {
  Click();
  world().app().Quit();
}

void Menu::OnObvodka(platform::Ref<platform::Entity> target) {
  MoveTo(Obvod, AnchoredPositionOf(target));
  Play(UnderLineClip);
}

void Menu::OnObvodka2(platform::Ref<platform::Entity> target) {
  MoveTo(Obvod2, AnchoredPositionOf(target));
  Play(UnderLineClip);
}

// Checks the wiring against the same limits OnLoadGame applies at run time: with three labels, a
// button that passes 3 is reported. Faults are added to the list, and one bad button does not stop
// the search for others.
void Menu::Rules(const Menu& m, std::vector<std::string>& faults) {
  int slots = static_cast<int>(m.ButtonsSaved.size());
  // Slot and trigger index are joined without a separator, so slot 11 with index 1 and slot 1 with
  // index 11 would both give "NmN111".
  if (slots > kMaxSaveSlots)
    faults.push_back(std::to_string(slots) + " save slots; slot keys keep at most " + std::to_string(kMaxSaveSlots) + " apart");
  for (int s : BoundSlots(m, "OnLoadGame"))
    if (s < 0 || s >= slots || s >= kMaxSaveSlots)
      faults.push_back("a button continues slot " + std::to_string(s) + ", but ButtonsSaved has " + std::to_string(slots) + " labels");
}

void Menu::Describe(platform::TypeBuilder<Menu>& t) {
  t.Doc("The menu screen: panels, options, new game and continue, the clock.");
  t.Field("Obvod", &Menu::Obvod, "Highlight frame moved by OnObvodka.");
  t.Field("Obvod2", &Menu::Obvod2, "Highlight frame moved by OnObvodka2.");
  t.Field("_LoadScene", &Menu::_LoadScene, "The LoadScene that starts a game.").Required();
  t.Field("MenuParentObject", &Menu::MenuParentObject, "The main panel.").Required();
  t.Field("FoneLoad", &Menu::FoneLoad, "The loading background.");
  t.Field("LoadParentObject", &Menu::LoadParentObject, "The loading panel with the progress bar.");
  t.Field("OptionsParentObject", &Menu::OptionsParentObject, "The options panel.");
  t.Field("CreditsParentObject", &Menu::CreditsParentObject, "The credits panel.");
  t.Field("SaveLoadParentObject", &Menu::SaveLoadParentObject, "The save/load panel.");
  t.Field("SliderSound", &Menu::SliderSound, "Sound volume slider.");
  t.Field("SliderGraph", &Menu::SliderGraph, "Graphics quality slider.");
  t.Field("SliderResolut", &Menu::SliderResolut, "Resolution slider (0..3).");
  t.Field("TextTime", &Menu::TextTime, "Label showing the local time.");
  t.Field("_AudioSource", &Menu::_AudioSource, "Plays the menu's sounds.");
  t.Field("UnderLineClip", &Menu::UnderLineClip, "Sound of a highlight frame moving.").Names(platform::AssetKind::Sound);
  t.Field("ClickClip", &Menu::ClickClip, "Sound of a button press.").Names(platform::AssetKind::Sound);
  t.Field("ButtonsSaved", &Menu::ButtonsSaved, "One label per save slot, in slot order.");
  t.Method("OnLoadLevel", &Menu::OnLoadLevel);
  // Rules looks for bindings by this name, so the two strings must change together.
  t.Method("OnLoadGame", &Menu::OnLoadGame);
  t.Method("OnOptions", &Menu::OnOptions);
  t.Method("SaveOptions", &Menu::SaveOptions);
  t.Method("OnCredits", &Menu::OnCredits);
  t.Method("OnExitCredits", &Menu::OnExitCredits);
  t.Method("OnSaveLoad", &Menu::OnSaveLoad);
  t.Method("ExitSaveLoad", &Menu::ExitSaveLoad);
  t.Method("OnExit", &Menu::OnExit);
  t.Method("OnObvodka", &Menu::OnObvodka);
  t.Method("OnObvodka2", &Menu::OnObvodka2);
  t.Check(&Menu::Rules);
}

}  // namespace game
