#include "platform/services/ads.h"

#include <exception>

#include "platform/services/application.h"
#include "platform/core/json_value.h"
#include "platform/core/world.h"

namespace platform {

namespace {
constexpr const char* kConsentFile = "ads.json";
}

Ads::Ads(World& world) : world_(world) { LoadConsent(); }

void Ads::LoadConsent() {
  std::optional<std::string> bytes = world_.app().ReadBytes(kConsentFile);
  if (!bytes) return;
  std::string error;
  std::optional<Value> doc = ParseJson(*bytes, &error);
  if (doc && doc->IsObject() && (*doc)["personalised"].IsBool()) {
    consent_ = (*doc)["personalised"].AsBool();
  } else {
    // Asking again is the safe answer to a damaged file.
    world_.log.Line(std::string("Ads: ") + kConsentFile + " is unreadable; consent will be asked again");
  }
}

void Ads::RecordConsent(bool personalised) {
  consent_ = personalised;
  Value::Object doc{{"personalised", personalised}};
  if (!world_.app().DataDir().empty() && !world_.app().WriteBytes(kConsentFile, Value(doc).ToString()))
    world_.log.Line(std::string("Ads: cannot store the consent answer in ") + kConsentFile);
}

void Ads::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  StartLoading();
}

void Ads::ShowBanner(BannerPosition position) {
  if (!initialized_ || !settings_.fill) return;
  bannerShown_ = true;
  bannerPosition_ = position;
}

void Ads::ShowInterstitial(ClosedCallback closed) {
  if (!Ready()) return;
  showing_ = Showing::Interstitial;
  shownFor_ = 0;
  closed_ = std::move(closed);
}

void Ads::ShowRewardedVideo(CompletedCallback completed) {
  if (!Ready()) return;
  showing_ = Showing::RewardedVideo;
  shownFor_ = 0;
  completed_ = std::move(completed);
}

void Ads::Close() {
  if (showing_ != Showing::None) closing_ = true;
}

void Ads::Update(float realSeconds) {
  if (showing_ == Showing::None) {
    if (initialized_ && loadLeft_ > 0) loadLeft_ -= realSeconds;
    return;
  }
  if (!closing_) {
    shownFor_ += realSeconds;
    if (settings_.autoCloseSeconds > 0 && shownFor_ >= settings_.autoCloseSeconds) closing_ = true;
    if (!closing_) return;
  }
  const Showing was = showing_;
  const bool completed = shownFor_ >= settings_.videoSeconds;
  ClosedCallback closed = std::move(closed_);
  CompletedCallback done = std::move(completed_);
  showing_ = Showing::None;
  closing_ = false;
  closed_ = nullptr;
  completed_ = nullptr;
  StartLoading();
  try {
    if (was == Showing::Interstitial && closed) closed(settings_.advertiser);
    if (was == Showing::RewardedVideo && done) done(completed, settings_.advertiser);
  } catch (const std::exception& e) {
    world_.log.Line(std::string("Ads: the closed callback failed: ") + e.what());
  }
}

}  // namespace platform
