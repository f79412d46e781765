#include "flow/bannerads.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"

namespace game {

using platform::Ads;

namespace {

// The service keeps a callback past the scene that asked (an advertisement
// still up while the next scene loads): the line still goes to the log then.
std::string ClosedLine(const std::string& advertiser) {
  return platform::Cat("Interstitial closed from: ", advertiser, " -> Resume Game ");
}
std::string RewardedLine(bool completed, const std::string& advertiser) {
  return platform::Cat("Closed rewarded from: ", advertiser, " -> Completed ", completed);
}

}  // namespace

void bannerads::ShowBanner() { world().ads().ShowBanner(Ads::BannerPosition::Top); }

void bannerads::OnStart() { ShowBanner(); }

void bannerads::OnFrame() {
  if (!world().ads().BannerAvailable()) ShowBanner();
}

void bannerads::Showinterstial() { Request(interstitials_, &bannerads::InterstitialReady, &bannerads::ShowInterstitialNow); }

void bannerads::Showreward() { Request(rewarded_, &bannerads::RewardedReady, &bannerads::ShowRewardedNow); }

void bannerads::Request(Waiting& w, Ready ready, Show show) {
  if (!w.polling) w.count = 0;  // no routine alive: earlier requests ended with it
  ++w.count;
  if (!w.polling) {
    StartRoutine(Serve(w, ready, show));  // asks at once, then each frame
    return;
  }
  // The routine asked last frame; this request asks now, as a routine of its
  // own would.
  if ((this->*ready)()) {
    --w.count;
    (this->*show)();
  }
}

platform::Routine bannerads::Serve(Waiting& w, Ready ready, Show show) {
  w.polling = true;
  // Runs however the routine ends: served, or cut short by hiding the object.
  struct Ended {
    Waiting& w;
    ~Ended() { w = Waiting{}; }
  } ended{w};
  while (w.count > 0) {
    if ((this->*ready)()) {
      --w.count;
      (this->*show)();  // the service is busy now: the next request waits its turn
      continue;
    }
    co_await platform::NextFrame();
  }
}

bool bannerads::InterstitialReady() const { return world().ads().InterstitialAvailable(); }
bool bannerads::RewardedReady() const { return world().ads().RewardedVideoAvailable(); }

void bannerads::ShowInterstitialNow() {
  platform::Ref<bannerads> self = platform::RefTo(this);
  platform::Log& log = world().log;  // the service belongs to this world and calls back inside its frame
  world().ads().ShowInterstitial([self, &log](const std::string& advertiser) {
    if (self) self->InterstitialClosed(advertiser);
    else log.Line(ClosedLine(advertiser));
  });
}

void bannerads::ShowRewardedNow() {
  platform::Ref<bannerads> self = platform::RefTo(this);
  platform::Log& log = world().log;
  world().ads().ShowRewardedVideo([self, &log](bool completed, const std::string& advertiser) {
    if (self) self->CompleteMethod(completed, advertiser);
    else log.Line(RewardedLine(completed, advertiser));
  });
}

void bannerads::InterstitialClosed(const std::string& advertiser) { Log(ClosedLine(advertiser)); }

void bannerads::CompleteMethod(bool completed, const std::string& advertiser) { Log(RewardedLine(completed, advertiser)); }

void bannerads::Describe(platform::TypeBuilder<bannerads>& t) {
  t.Doc("Banner at the top while in the scene; interstitial and rewarded requests that poll each frame.");
  t.Method("Showinterstial", &bannerads::Showinterstial);
  t.Method("Showreward", &bannerads::Showreward);
}

}  // namespace game
