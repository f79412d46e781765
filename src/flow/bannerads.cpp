#include "flow/bannerads.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"

namespace game {

using platform::Ads;

void bannerads::ShowBanner() { world().ads().ShowBanner(Ads::BannerPosition::Top); }

void bannerads::OnStart() { ShowBanner(); }

void bannerads::OnFrame() {
  if (!world().ads().BannerAvailable()) ShowBanner();
}

void bannerads::Showinterstial() { StartRoutine(InterstitialRoutine()); }

void bannerads::Showreward() { StartRoutine(RewardedRoutine()); }

platform::Routine bannerads::InterstitialRoutine() {
  while (!world().ads().InterstitialAvailable()) co_await platform::NextFrame();
  platform::Ref<bannerads> self = platform::RefTo(this);
  world().ads().ShowInterstitial([self](const std::string& advertiser) {
    if (self) self->InterstitialClosed(advertiser);
  });
}

platform::Routine bannerads::RewardedRoutine() {
  while (!world().ads().RewardedVideoAvailable()) co_await platform::NextFrame();
  platform::Ref<bannerads> self = platform::RefTo(this);
  world().ads().ShowRewardedVideo([self](bool completed, const std::string& advertiser) {
    if (self) self->CompleteMethod(completed, advertiser);
  });
}

void bannerads::InterstitialClosed(const std::string& advertiser) {
  Log("Interstitial closed from: ", advertiser, " -> Resume Game ");
}

void bannerads::CompleteMethod(bool completed, const std::string& advertiser) {
  Log("Closed rewarded from: ", advertiser, " -> Completed ", completed);
}

void bannerads::Describe(platform::TypeBuilder<bannerads>& t) {
  t.Doc("Banner at the top while in the scene; interstitial and rewarded requests that poll each frame.");
  t.Method("Showinterstial", &bannerads::Showinterstial);
  t.Method("Showreward", &bannerads::Showreward);
}

}  // namespace game
