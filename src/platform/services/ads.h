#pragma once
// Ads: the advertising mediation service the game talks to, one per world.
//
// There is no ad network on the desktop: a built-in test provider serves test
// advertisements so that consent, banner, interstitials and rewarded videos
// can be played and tested. Its rules:
// - Nothing is served before Initialize(). A banner asked for before then is
//   forgotten (the game asks again while BannerAvailable() is false).
// - After Initialize(), and again after each interstitial or video closes,
//   the next one becomes available `loadSeconds` of real time later (time
//   scale 0 does not hold it up: the game asks while paused). With `fill` off
//   nothing ever becomes available.
// - A shown interstitial or video stays up until the player closes it (the
//   window's close button, Close() from a scenario or test) or, when
//   `autoCloseSeconds` > 0, until that much real time has passed. Its
//   callback runs at the start of the frame after it closed; a video closed
//   before `videoSeconds` counts as not completed.
// - A network's frequency cap: with `capSeconds` > 0 an interstitial is
//   available at most once in that much real time, counted from the moment
//   the last one was shown. 0, the default, caps nothing; the shipped game's
//   settings (assets/ad_settings.json, ReadSettings) set one.
// - The consent answer is the service's own: it is kept in "ads.json" in the
//   data folder (in memory without one), never in the preferences store. A
//   write that fails is tried again (and once more when the world goes);
//   meanwhile an older, different answer on disk is moved aside, so that a
//   withdrawn consent can never come back at the next start.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class World;

class Ads {
 public:
  struct Settings {
    bool fill = true;
    float loadSeconds = 1.f;
    float autoCloseSeconds = 0.f;  // 0: only the player closes an advertisement
    float videoSeconds = 5.f;      // a rewarded video watched this long is completed
    std::string advertiser = "TestAds";
    float capSeconds = 0.f;  // 0: no frequency cap on interstitials
  };
  // Settings over `base` from a JSON object of the fields above (any left
  // out keep their value); false, with the reason, for a malformed one.
  static bool ReadSettings(std::string_view json, Settings& base, std::string& error);
  enum class BannerPosition { Top, Bottom };
  enum class Showing { None, Interstitial, RewardedVideo };
  using ClosedCallback = std::function<void(const std::string& advertiser)>;
  using CompletedCallback = std::function<void(bool completed, const std::string& advertiser)>;

  explicit Ads(World& world);
  ~Ads();

  void Initialize();
  bool Initialized() const { return initialized_; }
  bool ConsentRecorded() const { return consent_.has_value(); }
  std::optional<bool> Consent() const { return consent_; }
  void RecordConsent(bool personalised);
  // The recorded answer is not on disk yet (its write is being retried).
  bool ConsentPending() const { return pending_; }

  // The banner's size adapts to the screen width.
  void ShowBanner(BannerPosition position);
  bool BannerAvailable() const { return bannerShown_; }
  BannerPosition Banner() const { return bannerPosition_; }

  bool InterstitialAvailable() const { return Ready() && capLeft_ <= 0; }
  void ShowInterstitial(ClosedCallback closed);
  bool RewardedVideoAvailable() const { return Ready(); }
  void ShowRewardedVideo(CompletedCallback completed);

  Showing Current() const { return showing_; }
  // The player closes what is shown (nothing happens when nothing is).
  void Close();

  void Configure(const Settings& s) { settings_ = s; }
  const Settings& Config() const { return settings_; }

  // Each frame, before the scripts run, with the real (unscaled) delta.
  void Update(float realSeconds);

 private:
  bool Ready() const { return initialized_ && settings_.fill && showing_ == Showing::None && loadLeft_ <= 0; }
  void StartLoading() { loadLeft_ = settings_.loadSeconds; }
  void LoadConsent();
  bool StoreConsent();
  static constexpr float kMaxRetrySeconds = 30.f;

  World& world_;
  Settings settings_;
  bool initialized_ = false;
  std::optional<bool> consent_;
  bool keepConsentFile_ = false;  // ads.json is there but unreadable, or could not be set aside
  std::optional<bool> onDisk_;    // what ads.json holds, as far as this world knows
  bool pending_ = false;
  int failures_ = 0;
  float retryIn_ = 0;
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Top;
  Showing showing_ = Showing::None;
  float loadLeft_ = 0, shownFor_ = 0;
  float capLeft_ = 0;  // real seconds before the frequency cap lets the next interstitial through
  bool closing_ = false;
  ClosedCallback closed_;
  CompletedCallback completed_;
};

}  // namespace platform
