/*
 * Watches one sound frame by frame and starts a second one when the first begins.
 */
#include "scares/stinger.h"

#include "platform/core/registry.h"
#include "platform/services/audio.h"

namespace game {

void Stinger::OnFrame() {
  if (!cue) return;  // the scare's object is gone once it has played
  const bool playing = cue->IsPlaying();
  // Only the step from silent to playing counts: silent, playing, playing, silent, playing starts
  // the stinger twice.
  if (playing && !cueWasPlaying_) stinger->Play();
  cueWasPlaying_ = playing;
}

void Stinger::Describe(platform::TypeBuilder<Stinger>& t) {
  t.Doc("Plays a stinger the moment a scare's own sound starts.");
  t.Field("cue", &Stinger::cue, "The scare's sound.").Required();
  t.Field("stinger", &Stinger::stinger, "The stinger, on the music bus.").Required();
}

}  // namespace game
