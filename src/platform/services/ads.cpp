/*
 * Keeps two separate things for a world: the consent answer with its copy on disk, and the one
 * advertisement that may be on screen. The constructor reads the stored answer; RecordConsent
 * replaces it, and a write that fails stays pending for Update and the destructor to repeat. The
 * show calls and Close only set fields. Update does the rest once a frame: it counts the timers
 * down, ends the advertisement, starts the next load and runs the callback.
 */
#include "platform/services/ads.h"

#include <algorithm>
#include <exception>

#include "platform/services/application.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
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
  // Work on a copy, so that a bad key met after some good ones leaves `base` untouched.
  Settings s = base;
  for (const auto& [key, v] : doc->AsObject()) {
    float* seconds = key == "loadSeconds"        ? &s.loadSeconds
                     : key == "autoCloseSeconds" ? &s.autoCloseSeconds
                     : key == "videoSeconds"     ? &s.videoSeconds
                     : key == "capSeconds"       ? &s.capSeconds
                                                 : nullptr;
    if (seconds) {
      // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
      // too.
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
  if (world_.prefs().Folder().MayWrite()) RemoveLeftoverTemporaries(file);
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
    // Both are set, so that StoreConsent can later tell whether a new answer differs from the one
    // on disk.
    consent_ = onDisk_ = (*doc)["personalised"].AsBool();
    return;
  }
  // Asking again is the safe answer to a damaged file; the file itself is
  // kept for whoever wants to know what happened.
  std::string said = "it is left as it is for the copy of the game that holds the folder";
  // The order matters: without the right to write, the damaged file is not touched and `said`
  // keeps its default text. Once the file is set aside, keepConsentFile_ stays false and
  // RecordConsent may write a new one.
  if (!world_.prefs().Folder().MayWrite() || !SetAsideDamaged(file, read.bytes, said)) keepConsentFile_ = true;
  world_.log.Line(std::string("Ads: ") + kConsentFile + " is unreadable; consent will be asked again (" +
                  (error.empty() ? std::string("expected {\"personalised\": true or false}") : error) + "; " + said + ")");
}

void Ads::RecordConsent(bool personalised) {
  consent_ = personalised;
  if (world_.app().DataDir().empty()) return;
  DataFolder& folder = world_.prefs().Folder();
  if (keepConsentFile_ || !folder.MayWrite()) {
    world_.log.Line(std::string("Ads: the consent answer is kept for this session only; ") + kConsentFile +
                    " is left as it was found");
    folder.Tell("Your advertising choice holds for this session only: it cannot be saved");
    return;
  }
  // A new answer starts its own count, so its first failure again waits only half a second and
  // again deals with the older answer on disk.
  failures_ = 0;
  StoreConsent();
}

// Needs consent_ to be set. That holds for the retries as well, since pending_ becomes true only
// in here, after RecordConsent has stored an answer.
bool Ads::StoreConsent() {
  pending_ = false;
  Value::Object doc{{"personalised", *consent_}};
  if (world_.app().WriteBytes(kConsentFile, Value(doc).ToString())) {
    onDisk_ = consent_;
    return true;
  }
  pending_ = true;
  // The wait doubles with each failure: 0.5, 1, 2, 4, 8, 16, then 30 seconds, where 32 meets the
  // limit. The exponent stops at 10 so that the shift cannot overflow however long the failures go
  // on.
  retryIn_ = std::min(kMaxRetrySeconds, 0.5f * float(1 << std::min(failures_, 10)));
  // Only the first failure for an answer goes on to the log and the move aside; repeats just wait
  // for the next try.
  if (failures_++ > 0) return false;
  world_.log.Line(std::string("Ads: cannot store the consent answer in ") + kConsentFile + "; will try again");
  // The answer on disk must not outlive the one that replaced it: moved
  // aside (a rename needs no room on a full disk), the next start asks again.
  if (!onDisk_ || *onDisk_ == *consent_) return false;
  const std::filesystem::path file = world_.app().DataDir() / kConsentFile;
  const std::string aside = MoveAside(file, "old");
  if (aside.empty()) {
    world_.log.Line(std::string("Ads: the earlier consent answer in ") + kConsentFile + " could not be moved aside either");
    world_.prefs().Folder().Tell("Your advertising choice could not be saved: the earlier one is still on disk");
    return false;
  }
  onDisk_.reset();
  world_.log.Line(std::string("Ads: the earlier consent answer was moved aside as ") + aside +
                  " so that it is not used; consent will be asked again if this one cannot be stored");
  world_.prefs().Folder().Tell("Your advertising choice could not be saved yet: if it stays so, it is asked again at the next start");
  return false;
}

Ads::~Ads() {
  if (pending_) StoreConsent();
}

void Ads::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  StartLoading();
}

// A banner needs no loading time and is independent of the advertisement on screen.
void Ads::ShowBanner(BannerPosition position) {
  if (!initialized_ || !settings_.fill) return;
  bannerShown_ = true;
  bannerPosition_ = position;
}

// When none is available the callback is dropped without being called. The cap starts here, not at
// closing: with capSeconds 60 and loadSeconds 1, one closed after 10 seconds has its successor
// loaded at 11 but available at 60.
void Ads::ShowInterstitial(ClosedCallback closed) {
  if (!InterstitialAvailable()) return;
  showing_ = Showing::Interstitial;
  shownFor_ = 0;
  capLeft_ = settings_.capSeconds;
  closed_ = std::move(closed);
}

// Videos neither wait for the interstitial cap nor start it.
void Ads::ShowRewardedVideo(CompletedCallback completed) {
  if (!Ready()) return;
  showing_ = Showing::RewardedVideo;
  shownFor_ = 0;
  completed_ = std::move(completed);
}

void Ads::Close() {
  // The flag is left alone when nothing is shown, or it would close the next advertisement in its
  // first Update.
  if (showing_ != Showing::None) closing_ = true;
}

void Ads::Update(float realSeconds) {
  if (capLeft_ > 0) capLeft_ -= realSeconds;
  // The countdown runs only while a write is pending; a failed StoreConsent sets retryIn_ afresh.
  if (pending_ && (retryIn_ -= realSeconds) <= 0) StoreConsent();
  if (showing_ == Showing::None) {
    if (initialized_ && loadLeft_ > 0) loadLeft_ -= realSeconds;
    return;
  }
  if (!closing_) {
    // After Close() this step is skipped, so the closing frame's time does not count towards
    // videoSeconds.
    shownFor_ += realSeconds;
    if (settings_.autoCloseSeconds > 0 && shownFor_ >= settings_.autoCloseSeconds) closing_ = true;
    if (!closing_) return;
  }
  // Take everything out and reset the state before calling back: the callback may itself show an
  // advertisement (possible at once when loadSeconds is 0), and a later reset would wipe it out.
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
