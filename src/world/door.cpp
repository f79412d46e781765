/*
 * Casts a ray each frame and, when Q goes down on an object with the right tag, plays the next
 * clip together with the door sound. The num field picks between the open and the close clip and
 * changes only on an accepted press, so ignored presses do not upset the order.
 */
#include "world/door.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"

namespace game {

void Door::OnFrame() {
  // Cleared first, so no hit from an earlier frame is carried into this one.
  hit = {};
  if (!world().physics().Raycast(transform().Position(), transform().Forward(), hit, RayDistance) || !hit.collider)
    return;
  // Relies on the return above: the tag is read through the collider, which must exist by now.
  if (!hit.collider->entity().HasTag(NameTagLock) || !world().input().GetKeyDown("Q") || _Animation->IsPlaying())
    return;
  _Animation->clip = num == 0 ? animationOpenClip : animationCloseClip;
  _Animation->Play();
  _AudioSource->clip = audioClipLock;
  _AudioSource->Play();
  // Alternates between 0 and 1: from 0 the sum is 1, which is kept; from 1 it is 2, which wraps to
  // 0.
  num = num + 1 > 1 ? 0 : num + 1;
}

void Door::Describe(platform::TypeBuilder<Door>& t) {
  t.Doc("A door toggled by the Q key while this object's ray hits an object tagged NameTagLock.");
  t.Field("_AudioSource", &Door::_AudioSource, "Plays the door sound.").Required();
  t.Field("audioClipLock", &Door::audioClipLock, "The sound of each accepted press.").Names(platform::AssetKind::Sound);
  t.Field("_Animation", &Door::_Animation, "Plays the open and close clips.").Required();
  t.Field("animationOpenClip", &Door::animationOpenClip, "Clip of the opening press.");
  t.Field("animationCloseClip", &Door::animationCloseClip, "Clip of the closing press.");
  t.Field("RayDistance", &Door::RayDistance, "Reach of the ray.");
  t.Field("NameTagLock", &Door::NameTagLock, "The tag the hit object must carry.");
  t.Field("num", &Door::num, "Set by code: 0 when the next press opens, 1 when it closes.").State();
}

}  // namespace game
