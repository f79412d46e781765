#pragma once
// Advertising buttons of a scene. Gdpr asks for consent on the first run
// only (the ad service keeps the answer) and initialises the service once it
// is answered; WatchVideo asks the scene's bannerads for an interstitial.
#include "flow/bannerads.h"
#include "platform/core/script.h"

namespace game {

class Gdpr : public platform::Script {
 public:
  platform::Ref<platform::Entity> GDPRmenu;

  void OnStart() override;
  void Personalized() { Answer(true); }
  void NotPersonalized() { Answer(false); }

  static void Describe(platform::TypeBuilder<Gdpr>& t);

 private:
  void Answer(bool personalised);
};

class WatchVideo : public platform::Script {
 public:
  platform::Ref<bannerads> ads;

  void OnWatchVideo();
  static void Describe(platform::TypeBuilder<WatchVideo>& t);
};

}  // namespace game
