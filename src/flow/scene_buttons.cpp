/*
 * Handles the taps of the menu scenes: stage buttons load a scene by name and ask the wired
 * bannerads script for an interstitial, while the utility buttons quit, leave the tips or open a
 * web page. A page's address is looked up in build.json on each tap, and the outcome ends up in
 * the note widget when the page could not be opened.
 */
#include "flow/scene_buttons.h"

#include "platform/content/files.h"
#include "platform/content/scene_manager.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace game {

// An empty ads reference costs only the interstitial: the caller's scene change goes ahead and the
// log tells why nothing was asked for.
void main::AskForInterstitial() {
  if (ads) ads->Showinterstial();
  else Log("main: no bannerads wired; no interstitial asked for");
}

// The order differs on purpose: the start button asks first, the others
// after asking for their scene. Either way the request lives on `ads`.
void main::mains() {
  AskForInterstitial();
  world().scenes().LoadScene("Start");
}
void main::Stage1() {
  world().scenes().LoadScene("Stage1");
  AskForInterstitial();
}
void main::Stage2() {
  world().scenes().LoadScene("Stage2");
  AskForInterstitial();
}
void main::Stage3() {
  world().scenes().LoadScene("Stage3");
  AskForInterstitial();
}
void main::Stage4() {
  world().scenes().LoadScene("Stage4");
  AskForInterstitial();
}
void main::game() {
  world().scenes().LoadScene("MainMenu");
  AskForInterstitial();
}

void main::Describe(platform::TypeBuilder<main>& t) {
  t.Doc("Stage-select buttons: each loads its scene and asks for an interstitial.");
  t.Field("ads", &main::ads, "The scene's bannerads script.").Required();
  t.Method("mains", &main::mains);
  t.Method("Stage1", &main::Stage1);
  t.Method("Stage2", &main::Stage2);
  t.Method("Stage3", &main::Stage3);
  t.Method("Stage4", &main::Stage4);
  t.Method("game", &main::game);
}

void UI::OnQuit() { world().app().Quit(); }

// Picks the scene by number, where the stage buttons use names. The panel may be empty; it is
// hidden only if there is one.
void UI::OnTipsContinue(platform::Ref<platform::Entity> panel) {
  world().scenes().LoadScene(1);
  if (panel) panel->SetActive(false);
}

// Text that does not parse and an entry that is not a string both give "", so the caller has a
// single failure to test.
std::string LinkAddress(const std::string& buildListText, const std::string& name) {
  std::string error;
  auto doc = platform::ParseJson(buildListText, &error);
  if (!doc) return {};
  const platform::Value& link = (*doc)["links"][name];
  return link.IsString() ? link.AsString() : std::string();
}

std::string LinkNoteText(const std::string& address) {
  return address.empty() ? "This page is not available." : "No browser could be opened. The page is at " + address;
}

void UI::OpenLink(const std::string& name) {
  auto text = platform::ReadWholeAsset(world().Options().assetDir / "build.json");
  std::string address = text ? LinkAddress(*text, name) : std::string();
  if (address.empty()) {
    Log("No address for ", name, " in the build list's links");
  } else if (world().app().OpenURL(address, [note = linkNote, address] {
               // The callback keeps its own copies of the note reference and the address, so it
               // does not rely on this function's locals still existing when it runs.
               if (note) note->text = LinkNoteText(address);
             })) {  // refuses anything but http(s) and store addresses
    if (linkNote) linkNote->text.clear();
    return;
  }
  // Reached both without an address and when OpenURL declined it; LinkNoteText words the two cases
  // differently.
  if (linkNote) linkNote->text = LinkNoteText(address);
}

void UI::Describe(platform::TypeBuilder<UI>& t) {
  t.Doc("Main-menu utility buttons: quit, back from the tips, store and privacy pages.");
  t.Field("linkNote", &UI::linkNote, "Shows a page's address when no browser could open it.");
  t.Method("OnQuit", &UI::OnQuit);
  t.Method("OnTipsContinue", &UI::OnTipsContinue);
  t.Method("RateUs", &UI::RateUs);
  t.Method("MoreApps", &UI::MoreApps);
  t.Method("privacy", &UI::privacy);
}

}  // namespace game
