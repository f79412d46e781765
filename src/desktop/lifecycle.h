#pragma once
// What a phone's system does to a running game, and its desktop likeness.
//
// Going to the background (SDL_APP_WILLENTERBACKGROUND / DIDENTERBACKGROUND)
// pauses the game: the world stops stepping, every sound is held, held keys
// and fingers are let go, and the preferences are written at once, since a
// phone may end a background app without another word. Coming back
// (WILLENTERFOREGROUND / DIDENTERFOREGROUND) resumes where it was: the time
// away is not game time. On a desktop, losing focus or being minimised does
// the same, except in runs that must keep going (--frames captures). When
// the system ends the app (SDL_APP_TERMINATING) the preferences are written
// at once too. A low-memory warning (SDL_APP_LOWMEMORY) frees the
// renderer's cached textures and logs how many.
//
// The window loop hands every SDL event to Handle on its own thread (the
// window asks SDL not to block that loop on Android's pause, so the events
// arrive there in time), skips its frame while Paused(), and waits.
#include <SDL.h>

namespace platform {
class World;
}

namespace desktop {

class OpenAlOutput;
class InputFeeder;
class FrameRenderer;

class Lifecycle {
 public:
  // sound, input and renderer may be null (silent runs, tests).
  Lifecycle(platform::World& world, OpenAlOutput* sound, InputFeeder* input, FrameRenderer* renderer);

  // Focus loss and minimising pause unless told otherwise here.
  void SetPauseOnFocusLoss(bool pause);
  // Takes the lifecycle events; false for every other event.
  bool Handle(const SDL_Event& e);
  bool Paused() const { return paused_; }
  bool InBackground() const { return background_; }

 private:
  void Update();

  platform::World& world_;
  OpenAlOutput* sound_;
  InputFeeder* input_;
  FrameRenderer* renderer_;
  bool pauseOnFocusLoss_ = true;
  bool background_ = false, unfocused_ = false, minimised_ = false;
  bool paused_ = false;
};

}  // namespace desktop
