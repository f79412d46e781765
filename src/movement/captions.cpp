/*
 * Turns the audio service's clip-started notices into caption text on a single line widget. The
 * clip table is loaded once on creation; while enabled, each started clip is filtered, looked up,
 * given a direction and shown, and the frame update clears it when its time is up. The widget's
 * own text is the state: empty means nothing is showing.
 */
#include "movement/captions.h"

#include "movement/comfort.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/audio.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"

namespace game {

using namespace platform;

// If the file cannot be read or parsed the table stays empty, so every lookup gives "" and no
// caption appears.
void Captions::OnCreate() {
  const auto path = world().Options().assetDir / "captions.json";
  const auto text = ReadWholeAsset(path);
  std::string error;
  const auto table = text ? ParseJson(*text, &error) : std::nullopt;
  if (!table || !table->IsObject()) {
    Log("Captions: cannot read " + path.string() + (error.empty() ? "" : " (" + error + ")"));
    return;
  }
  for (const auto& [clip, caption] : table->AsObject())
    if (caption.IsString()) table_[clip] = caption.AsString();
}

// The service holds one callback, and this assignment replaces whatever was set. It captures this,
// which is why OnDisable has to clear it.
void Captions::OnEnable() {
  world().audio().onClipStarted = [this](const AudioSource& s, const std::string& clip) { Heard(s, clip); };
}

void Captions::OnDisable() {
  world().audio().onClipStarted = nullptr;
  if (line) line->text.clear();
}

std::string Captions::CaptionFor(const std::string& clip) const {
  auto it = table_.find(clip);
  return it == table_.end() ? std::string() : it->second;
}

// Compares the offsets along the camera's forward and right axes and names the larger. With ahead
// 1 and right -3 the squared distance is 10, beyond kNearby, and the sideways part wins, so
// "[Footsteps]" becomes "[Footsteps, left]". A tie counts as ahead or behind. Without a camera, or
// for a mostly non-spatial source, the caption stays plain.
std::string Captions::Placed(const std::string& caption, const AudioSource& source) {
  Camera* camera = MainCamera(world());
  if (!camera || source.spatialBlend < 0.5f) return caption;
  const Transform& eye = camera->transform();
  const vec3 to = source.transform().Position() - eye.Position();
  const float ahead = glm::dot(to, eye.Forward()), right = glm::dot(to, eye.Right());
  if (ahead * ahead + right * right < kNearby * kNearby) return caption;
  const char* side = std::abs(ahead) >= std::abs(right) ? (ahead > 0 ? "ahead" : "behind") : (right > 0 ? "right" : "left");
  const bool bracketed = !caption.empty() && caption.back() == ']';
  return caption.substr(0, caption.size() - (bracketed ? 1 : 0)) + ", " + side + (bracketed ? "]" : "");
}

void Captions::Heard(const AudioSource& source, const std::string& clip) {
  if (!line || !ReadComfort(world().prefs()).captions) return;
  // Walks up through the parents, so a source on a child of the player is skipped as well.
  for (const Transform* t = &source.transform(); t; t = t->Parent())
    if (t->entity().HasTag("Player")) return;  // the player's own sounds
  const std::string caption = CaptionFor(clip);
  if (caption.empty()) return;
  // A newer sound replaces the caption on screen, and the timer restarts for it.
  line->text = Placed(caption, source);
  shownFor_ = 0;
}

void Captions::OnFrame() {
  if (!line || line->text.empty()) return;
  shownFor_ += time().deltaTime;
  // The setting is read again here, so switching captions off removes a showing one at the next
  // frame.
  if (shownFor_ >= holdSeconds || !ReadComfort(world().prefs()).captions) line->text.clear();
}

void Captions::Describe(TypeBuilder<Captions>& t) {
  t.Doc("Shows a caption (from assets/captions.json) for the sounds a player should notice, while the "
        "\"ComfortCaptions\" setting is on.");
  t.Field("line", &Captions::line, "The caption's Text widget, at the bottom centre.").Required();
  t.Field("holdSeconds", &Captions::holdSeconds, "How long a caption stays after its sound starts.");
}

}  // namespace game
