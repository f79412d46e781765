/*
 * Holds back the ad service until the user's consent is known, and lets a button ask for an
 * interstitial. Gdpr initialises the service either at start, from a recorded answer, or in
 * Answer, straight after the choice.
 */
#include "flow/consent.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"

namespace game {

void Gdpr::OnStart() {
  platform::Ads& ads = world().ads();
  bool answered = ads.ConsentRecorded();
  if (answered) ads.Initialize();
  // The panel is also switched off here when an answer exists, whatever state the scene left it
  // in.
  if (GDPRmenu) GDPRmenu->SetActive(!answered);
}

void Gdpr::Answer(bool personalised) {
  if (GDPRmenu) GDPRmenu->SetActive(false);
  // The choice is recorded before the service starts, the same order a later run follows.
  world().ads().RecordConsent(personalised);
  world().ads().Initialize();
}

void Gdpr::Describe(platform::TypeBuilder<Gdpr>& t) {
  t.Doc("The consent panel: shown until the user answers, once; the answer initialises the ad service.");
  t.Field("GDPRmenu", &Gdpr::GDPRmenu, "The consent panel with its two answer buttons.").Required();
  t.Method("Personalized", &Gdpr::Personalized);
  t.Method("NotPersonalized", &Gdpr::NotPersonalized);
}

void WatchVideo::OnWatchVideo() {
  if (ads) ads->Showinterstial();
}

void WatchVideo::Describe(platform::TypeBuilder<WatchVideo>& t) {
  t.Doc("A button that asks the scene's bannerads for an interstitial.");
  t.Field("ads", &WatchVideo::ads, "The scene's bannerads script.").Required();
  t.Method("OnWatchVideo", &WatchVideo::OnWatchVideo);
}

}  // namespace game
