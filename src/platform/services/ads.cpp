#include "platform/services/ads.h"

#include <exception>

#include "platform/services/application.h"
#include "platform/content/files.h"
#include "platform/core/json_value.h"
#include "platform/core/world.h"

namespace platform {

namespace {
constexpr const char* kConsentFile = "ads.json";
constexpr double kMaxSettingSeconds = 24 * 3600;
}  // namespace

bool Ads::ReadSettings(std::string_view json, Settings& base, std::string& error) {
  std::optional<Value> doc = ParseJson(std::string(json), &error);
  if (!doc) return false;
  if (!doc->IsObject()) {
    error = "expected an object of advertising settings";
    return false;
  }
  Settings s = base;
  for (const auto& [key, v] : doc->AsObject()) {
    float* seconds = key == "loadSeconds"        ? &s.loadSeconds
                     : key == "autoCloseSeconds" ? &s.autoCloseSeconds
                     : key == "videoSeconds"     ? &s.videoSeconds
                     : key == "capSeconds"       ? &s.capSeconds
                                                 : nullptr;
    if (seconds) {
      if (!v.IsNumber() || !(v.AsNumber() >= 0 && v.AsNumber() <= kMaxSettingSeconds)) {
        error = key + " takes seconds from 0 to " + std::to_string(static_cast<int>(kMaxSettingSeconds));
        return false;
      }
      *seconds = static_cast<float>(v.AsNumber());
    } else if (key == "fill" && v.IsBool()) {
      s.fill = v.AsBool();
    } else if (key == "advertiser" && v.IsString()) {
      s.advertiser = v.AsString();
    } else {
      error = "unknown or mistyped advertising setting '" + key + "'";
      return false;
    }
  }
  base = s;
  return true;
}

Ads::Ads(World& world) : world_(world) { LoadConsent(); }

void Ads::LoadConsent() {
  const std::filesystem::path dir = world_.app().DataDir();
  if (dir.empty()) return;
  const std::filesystem::path file = dir / kConsentFile;
  FileRead read = ReadFile(file, 1 << 20);
  if (read.status == FileRead::Status::Missing) return;
  if (read.status == FileRead::Status::Failed) {
    // Something is there that cannot be read: ask again, but leave it alone.
    keepConsentFile_ = true;
    world_.log.Line(std::string("Ads: ") + kConsentFile + " is unreadable; consent will be asked again (" + read.error +
                    "; it is left as it is)");
    return;
  }
  std::string error;
  std::optional<Value> doc = ParseJson(read.bytes, &error);
  if (doc && doc->IsObject() && (*doc)["personalised"].IsBool()) {
    consent_ = (*doc)["personalised"].AsBool();
    return;
  }
  // Asking again is the safe answer to a damaged file; the file itself is
  // kept for whoever wants to know what happened.
  std::string said;
  if (!SetAsideDamaged(file, said)) keepConsentFile_ = true;
  world_.log.Line(std::string("Ads: ") + kConsentFile + " is unreadable; consent will be asked again (" +
                  (error.empty() ? std::string("expected {\"personalised\": true or false}") : error) + "; " + said + ")");
}

void Ads::RecordConsent(bool personalised) {
  consent_ = personalised;
  if (world_.app().DataDir().empty()) return;
  if (keepConsentFile_) {
    world_.log.Line(std::string("Ads: the consent answer is kept for this session only; ") + kConsentFile +
                    " is left as it was found");
    return;
  }
  Value::Object doc{{"personalised", personalised}};
  if (!world_.app().WriteBytes(kConsentFile, Value(doc).ToString()))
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
  if (!InterstitialAvailable()) return;
  showing_ = Showing::Interstitial;
  shownFor_ = 0;
  capLeft_ = settings_.capSeconds;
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
  if (capLeft_ > 0) capLeft_ -= realSeconds;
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
