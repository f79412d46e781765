/*
 * Scales the volume of the listed scare clips and the opacity of two kinds of picture, every
 * frame, by a share of their authored values. OnFrame picks the shares from the comfort setting
 * and passes them to Apply, which walks the world's sound sources, player bodies and ghosts. The
 * first value seen of each is kept in sounds_ or pictures_, so a share of 1 brings it back.
 */
#include "scares/scare_tone_down.h"

#include <algorithm>
#include <string_view>

#include "movement/comfort.h"
#include "movement/first_person_controller.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/audio.h"
#include "platform/services/ui.h"
#include "scares/floating_ghost.h"

namespace game {

namespace {
constexpr std::string_view kScareClips[] = {"scream",       "laugh",         "enemy_attack", "enemy_growl",
                                            "falling_body", "ghost_whisper", "door_slam",    "glass_break"};

// The value as authored, remembered the first time the thing is seen.
template <class T, class A> float& AuthoredValue(std::vector<A>& list, const platform::Ref<T>& what, float now) {
  auto it = std::find_if(list.begin(), list.end(), [&](const A& a) { return a.what.get() == what.get(); });
  if (it == list.end()) it = list.insert(list.end(), A{what, now});
  // The reference points into the vector and a later insert can invalidate it, so callers use it
  // at once.
  return it->value;
}
}  // namespace

bool IsScareClip(const std::string& clip) {
  return std::find(std::begin(kScareClips), std::end(kScareClips), clip) != std::end(kScareClips);
}

void ScareToneDown::Picture(const platform::Ref<platform::Image>& image, float share) {
  if (!image) return;
  image->color.a = AuthoredValue(pictures_, image, image->color.a) * share;
}

void ScareToneDown::Apply(float soundShare, float pictureShare) {
  // Entries whose object is gone are dropped first; otherwise the lists would grow with each scene
  // and never become empty again.
  std::erase_if(sounds_, [](const auto& a) { return !a.what; });
  std::erase_if(pictures_, [](const auto& a) { return !a.what; });
  for (auto* source : world().FindComponents<platform::AudioSource>(true)) {
    if (!IsScareClip(source->clip)) continue;
    auto ref = std::static_pointer_cast<platform::AudioSource>(source->shared_from_this());
    // Multiplying the remembered value, not the current one, keeps the result steady: 0.8 gives
    // 0.28 on every frame instead of shrinking to 0.098 on the second.
    source->volume = AuthoredValue(sounds_, platform::Ref<platform::AudioSource>(ref), source->volume) * soundShare;
  }
  for (auto* body : world().FindComponents<FirstPersonController>(true)) Picture(body->image, pictureShare);
  for (auto* ghost : world().FindComponents<FloatingGhost>(true))
    if (ghost->blackOut) Picture(ghost->blackOut->GetComponent<platform::Image>(), pictureShare);
}

void ScareToneDown::OnFrame() {
  const bool gentle = ReadComfort(world().prefs()).reducedScares;
  // Once something is listed, Apply keeps running with shares of 1 after the setting goes off,
  // which is what restores the authored values.
  if (!gentle && sounds_.empty() && pictures_.empty()) return;  // nothing was ever toned down
  Apply(gentle ? kToneDownSound : 1, gentle ? kToneDownPicture : 1);
}

void ScareToneDown::Describe(platform::TypeBuilder<ScareToneDown>& t) {
  t.Doc("While \"ComfortReducedScares\" is on: scare sounds quieter, the capture's blood and black-out flashes "
        "dimmed; no time changes.");
}

}  // namespace game
