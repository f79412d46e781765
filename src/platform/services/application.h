#pragma once
// Room services/ — input, UI widgets and events, audio, animation graphs and
// clip players, tween, camera effects, the advertising service, application
// services (this header) and the render description: services beside each
// other. Each may include core/, content/ files and images, and another
// service's public header, never another room's internals.
//
// Application services: quitting, opening links, the data folder, screen and
// quality settings, the local clock. The window reads the requested settings
// each frame and applies them; headless runs just keep them.
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/images.h"

namespace platform {

class World;
class ImageEffectRenderer;

// The edges of the screen that the HUD keeps clear of (a notch, rounded
// corners, system bars), in pixels from each side.
struct ScreenInsets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

struct Resolution {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
};

class Application {
 public:
  explicit Application(World& world);

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Opens an http(s) address in the browser: the address is passed to
  // xdg-open as one argument of a spawned process, never through a shell.
  // Anything that is not an http(s) or market address is refused and logged,
  // and so is an address asked for while no press is being handled: a scene
  // cannot send the player to a page he did not tap. The opener runs on its
  // own and the frames go on: when it finds no browser, `failed` runs at a
  // later frame (false is returned when the address cannot be handed over
  // at all).
  bool OpenURL(const std::string& address, std::function<void()> failed = {});
  // Reaps openers that have finished and reports those that found no
  // browser; each frame.
  void Update();
  // While one lives, a press of the player's is being handled (a button's
  // click, a slider's drag, a key the window turns into a press).
  class PressScope {
   public:
    explicit PressScope(Application& app) : app_(app) { ++app_.presses_; }
    ~PressScope() { --app_.presses_; }
    PressScope(const PressScope&) = delete;
    PressScope& operator=(const PressScope&) = delete;

   private:
    Application& app_;
  };
  const std::vector<std::string>& OpenedAddresses() const { return opened_; }
  const std::string* LastOpenedAddress() const { return opened_.empty() ? nullptr : &opened_.back(); }
  void SetOpenEnabled(bool on) { launch_ = on; }  // headless runs only record

  // Integer settings a launch option fixes for this run only (the mode of a
  // level started from the command line): the game reads them before the
  // preferences store, and they never reach it. A hold lasts until released.
  void HoldForRun(const std::string& key, int value) { held_[key] = value; }
  std::optional<int> HeldForRun(std::string_view key) const {
    auto it = held_.find(key);
    return it == held_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  void ReleaseHold(std::string_view key) {
    if (auto it = held_.find(key); it != held_.end()) held_.erase(it);
  }

  // Data folder (saves, photographs); empty when the world keeps nothing on disk.
  std::filesystem::path DataDir() const;
  std::optional<std::string> ReadBytes(const std::string& name) const;
  bool WriteBytes(const std::string& name, const std::string& bytes);

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h) { screenWidth_ = w; screenHeight_ = h; }  // by the window
  // Set by the window each frame: the display's unusable edges plus the
  // player's margin. UI laid out at the top of a canvas stays inside; a
  // top-level rectangle stretched over the whole canvas (a backdrop, a fade)
  // still covers the whole screen.
  const ScreenInsets& SafeInsets() const { return safeInsets_; }
  void SetSafeInsets(const ScreenInsets& insets) { safeInsets_ = insets; }
  void SetResolution(int width, int height, bool fullScreen);
  const Resolution& RequestedResolution() const { return resolution_; }
  // The mode the screen is in: the window sets it each frame after applying
  // a request; without a window requests are only recorded, so it stays at
  // the start-up mode.
  const Resolution& ResolutionInForce() const { return inForce_; }
  void SetResolutionInForce(const Resolution& r) { inForce_ = r; }
  int QualityLevel() const { return quality_; }
  void SetQualityLevel(int level);

  // Screen capture: the whole screen as RGB rows from the top, at the screen
  // size. The window installs a reader of the picture it has just drawn (the
  // frame is drawn before the end-of-frame routines run, so a routine that
  // waits for the end of the frame captures that frame). Without a window the
  // screen reads black.
  using ScreenReader = std::function<Picture()>;
  void SetScreenReader(ScreenReader reader) { screenReader_ = std::move(reader); }
  Picture CaptureScreen() const;

  // Full-screen image effects (image_effect.h): the window's renderer
  // installs itself; without one effects are unsupported. Held weakly, so a
  // renderer that goes first leaves nothing dangling and never has to reach
  // back into a world that may be going too.
  void SetImageEffects(std::weak_ptr<ImageEffectRenderer> renderer) { imageEffects_ = std::move(renderer); }
  std::shared_ptr<ImageEffectRenderer> ImageEffects() const { return imageEffects_.lock(); }

  // Local date and time as "MM/DD/YYYY HH:MM:SS" (24-hour clock).
  std::string NowText() const;
  // The local clock broken down (the menu's hour and minute); tests fix the
  // moment with SetClock.
  std::tm LocalTime() const;
  void SetClock(std::function<std::time_t()> now) { clock_ = std::move(now); }

 private:
  World& world_;
  bool quitRequested_ = false;
  bool launch_ = false;
  int presses_ = 0;  // PressScopes alive
  struct Opener {
    int pid;
    std::string address;
    std::function<void()> failed;
  };
  std::vector<Opener> openers_;  // xdg-open processes still running
  std::vector<std::string> opened_;
  std::map<std::string, int, std::less<>> held_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  ScreenInsets safeInsets_;
  Resolution resolution_;
  Resolution inForce_;
  int quality_ = 1;
  ScreenReader screenReader_;
  std::function<std::time_t()> clock_;
  std::weak_ptr<ImageEffectRenderer> imageEffects_;
};

}  // namespace platform
