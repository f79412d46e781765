#include "desktop/lifecycle.h"

#include <string>

#include "desktop/frame_renderer.h"
#include "desktop/input_feeder.h"
#include "desktop/openal_output.h"
#include "platform/content/prefs.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace desktop {

Lifecycle::Lifecycle(platform::World& world, OpenAlOutput* sound, InputFeeder* input, FrameRenderer* renderer)
    : world_(world), sound_(sound), input_(input), renderer_(renderer) {}

// Re-evaluates at once, so turning this off while the window is unfocused resumes the game, unless
// it is in the background.
void Lifecycle::SetPauseOnFocusLoss(bool pause) {
  pauseOnFocusLoss_ = pause;
  Update();
}

bool Lifecycle::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: background_ = true; break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
    case SDL_APP_TERMINATING:
      // The system is ending the game: no further frame will write them.
      world_.prefs().SaveIfChanged();
      return true;
    case SDL_APP_LOWMEMORY: {
      int dropped = renderer_ ? renderer_->DropCachedTextures() : 0;
      world_.log.Line("Low memory: dropped " + std::to_string(dropped) + " cached textures");
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
#ifdef __EMSCRIPTEN__
        // In a browser a hidden tab is the page's background.
        case SDL_WINDOWEVENT_HIDDEN: background_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: background_ = false; break;
#else
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
#endif
        default: return false;
      }
      break;
    default: return false;
  }
  Update();
  return true;
}

void Lifecycle::Update() {
  // Background pauses regardless of the setting. Regaining focus while still minimised keeps the
  // pause, since either flag is enough.
  bool pause = background_ || (pauseOnFocusLoss_ && (unfocused_ || minimised_));
  if (pause == paused_) return;
  paused_ = pause;
  if (sound_) sound_->SetSuspended(pause);
  if (!pause) return;
  // Key releases made while another window has focus may never arrive, which would leave keys held
  // after resuming.
  if (input_) input_->ReleaseAll();
  // Written now, not at the end of a frame: no frame may come before the
  // system ends the app.
  world_.prefs().SaveIfChanged();
}

}  // namespace desktop
