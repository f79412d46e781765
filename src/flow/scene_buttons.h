#pragma once
// Buttons of the menu scenes. `main` changes stage, each time asking the
// scene's bannerads for an interstitial as soon as one is ready; `UI` quits,
// returns to the menu from the tips panel and opens the store and privacy
// pages, whose addresses are the "links" of assets/build.json. Where no
// browser could be opened (a desktop without one), `linkNote` shows the
// address instead, so the tap is not lost on the player.
#include <string>

#include "flow/bannerads.h"
#include "platform/core/script.h"
#include "platform/services/ui.h"

namespace game {

class main : public platform::Script {
 public:
  platform::Ref<bannerads> ads;

  void mains();
  void Stage1();
  void Stage2();
  void Stage3();
  void Stage4();
  void game();

  static void Describe(platform::TypeBuilder<main>& t);

 private:
  void AskForInterstitial();
};

class UI : public platform::Script {
 public:
  platform::Ref<platform::Text> linkNote;

  void OnQuit();
  void OnTipsContinue(platform::Ref<platform::Entity> panel);
  void RateUs() { OpenLink("RateUs"); }
  void MoreApps() { OpenLink("MoreApps"); }
  void privacy() { OpenLink("privacy"); }

  static void Describe(platform::TypeBuilder<UI>& t);

 private:
  void OpenLink(const std::string& name);
};

// The address a build list gives for a link name ("" when it has none).
std::string LinkAddress(const std::string& buildListText, const std::string& name);
// What the link note says when `address` could not be opened.
std::string LinkNoteText(const std::string& address);

}  // namespace game
