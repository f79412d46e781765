#pragma once
// bannerads: the scene's advertising helper. Keeps the banner up at the top
// and serves interstitial and rewarded-video requests with routines that poll
// frame by frame (so a request made while the game is paused, time scale 0,
// is served during the pause). A request lives as long as this object is
// shown: hiding it or changing scene ends every request still waiting.
//
// Every request is its own: two made before an interstitial is ready both
// show one, in turn. One routine per kind polls for all the waiting requests
// of that kind, so a thousand pause presses without an advertisement cost
// one poll a frame, not a thousand.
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
  struct Waiting {
    int count = 0;         // requests not yet served
    bool polling = false;  // a routine is polling for them
  };
  using Ready = bool (bannerads::*)() const;
  using Show = void (bannerads::*)();
  void Request(Waiting& w, Ready ready, Show show);
  platform::Routine Serve(Waiting& w, Ready ready, Show show);
  bool InterstitialReady() const;
  bool RewardedReady() const;
  void ShowInterstitialNow();
  void ShowRewardedNow();
  void ShowBanner();

  Waiting interstitials_, rewarded_;
};

}  // namespace game
