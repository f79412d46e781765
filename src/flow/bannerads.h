#pragma once
// bannerads: the scene's advertising helper. Keeps the banner up at the top
// and serves interstitial and rewarded-video requests with routines that poll
// frame by frame (so a request made while the game is paused, time scale 0,
// is served during the pause). A request lives as long as this object is
// shown: hiding it or changing scene ends every routine still waiting.
#include <string>

#include "platform/core/script.h"

namespace game {

class bannerads : public platform::Script {
 public:
  void OnStart() override;
  void OnFrame() override;

  // Starts an interstitial request; other scripts and stage buttons call it.
  void Showinterstial();
  // Starts a rewarded-video request (nothing in the game asks for one yet).
  void Showreward();
  // The service's callbacks: log lines only, the game is not touched.
  void InterstitialClosed(const std::string& advertiser);
  void CompleteMethod(bool completed, const std::string& advertiser);

  static void Describe(platform::TypeBuilder<bannerads>& t);

 private:
  platform::Routine InterstitialRoutine();
  platform::Routine RewardedRoutine();
  void ShowBanner();
};

}  // namespace game
