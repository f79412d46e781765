#include "movement/captions.h"

#include <cmath>

#include "movement/comfort.h"
#include "platform/content/asset_paths.h"
#include "platform/content/prefs.h"
#include "platform/core/json_value.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/audio.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"

namespace game {

using namespace platform;

namespace {
struct Kind {
  const char* name;
  Color colour;
};
constexpr Kind kKinds[] = {
    {"effect", {1, 1, 0.85f, 1}},
    {"voice", {1, 0.72f, 0.45f, 1}},
    {"music", {0.6f, 0.85f, 1, 1}},
};
constexpr int kFontSizes[] = {20, 26, 34};
constexpr float kLineHeight = 1.45f;  // of the font size
}  // namespace

std::string CaptionDirection(vec3 forward, vec3 offset) {
  const float ahead = forward.x * offset.x + forward.z * offset.z;
  const float right = forward.z * offset.x - forward.x * offset.z;  // y up, z forward: x is to the right
  if (std::abs(ahead) >= std::abs(right)) return ahead >= 0 ? "ahead" : "behind";
  return right >= 0 ? "right" : "left";
}

std::string CaptionLine(const Caption& c, const std::string& direction) {
  std::string text = c.text;
  if (!direction.empty()) {
    if (!text.empty() && text.back() == ']') text.insert(text.size() - 1, ", " + direction);
    else text += " (" + direction + ")";
  }
  return c.source.empty() ? text : c.source + ": " + text;
}

bool CaptionColour(const std::string& kind, Color& colour) {
  for (const Kind& k : kKinds)
    if (kind == k.name) {
      colour = k.colour;
      return true;
    }
  return false;
}

int CaptionFontSize(float captionSize) {
  const long i = std::lround(captionSize);
  return kFontSizes[i < 0 ? 0 : i > 2 ? 2 : i];
}

void Captions::OnCreate() {
  const auto path = world().Options().assetDir / "captions.json";
  const auto text = ReadWholeAssetInside(world().Options().assetDir, path);
  std::string error;
  const auto table = text ? ParseJson(*text, &error) : std::nullopt;
  if (!table || !table->IsObject()) {
    Log("Captions: cannot read " + path.string() + (error.empty() ? "" : " (" + error + ")"));
    return;
  }
  for (const auto& [clip, entry] : table->AsObject()) {
    Caption c;
    if (entry.IsString()) c.text = entry.AsString();
    if (entry.IsObject()) {
      if (entry["text"].IsString()) c.text = entry["text"].AsString();
      if (entry["kind"].IsString()) c.kind = entry["kind"].AsString();
      if (entry["source"].IsString()) c.source = entry["source"].AsString();
    }
    if (!c.text.empty()) table_[clip] = c;
  }
}

void Captions::OnEnable() {
  world().audio().onClipStarted = [this](const AudioSource& s, const std::string& clip) { Heard(s, clip); };
}

void Captions::OnDisable() {
  world().audio().onClipStarted = nullptr;
  Clear();
}

void Captions::Clear() {
  if (line) line->text.clear();
  if (box) box->SetEnabled(false);
}

Caption Captions::CaptionFor(const std::string& clip) const {
  auto it = table_.find(clip);
  return it == table_.end() ? Caption{} : it->second;
}

void Captions::Heard(const AudioSource& source, const std::string& clip) {
  const Comfort comfort = ReadComfort(world().prefs());
  if (!line || !comfort.captions) return;
  for (const Transform* t = &source.transform(); t; t = t->Parent())
    if (t->entity().HasTag("Player")) return;  // the player's own sounds
  const Caption caption = CaptionFor(clip);
  if (caption.text.empty()) return;
  std::string direction;
  const Camera* listener = MainCamera(world());
  if (listener && source.spatialBlend >= 0.5f) {
    const vec3 offset = source.transform().Position() - listener->transform().Position();
    if (offset.x * offset.x + offset.z * offset.z > 1) direction = CaptionDirection(listener->transform().Forward(), offset);
  }
  line->text = CaptionLine(caption, direction);
  CaptionColour(caption.kind, line->color);
  line->fontSize = CaptionFontSize(comfort.captionSize);
  if (auto rect = line->entity().GetComponent<UiRect>()) rect->sizeDelta.y = float(line->fontSize) * kLineHeight;
  if (box) {
    box->color.a = comfort.captionBox;
    box->SetEnabled(comfort.captionBox > 0);
    auto from = line->entity().GetComponent<UiRect>();
    auto to = box->entity().GetComponent<UiRect>();
    if (from && to) to->sizeDelta.y = from->sizeDelta.y;
  }
  shownFor_ = 0;
}

void Captions::OnFrame() {
  if (!line || line->text.empty()) return;
  shownFor_ += time().deltaTime;
  if (shownFor_ >= holdSeconds || !ReadComfort(world().prefs()).captions) Clear();
}

void Captions::Describe(TypeBuilder<Captions>& t) {
  t.Doc("Shows a caption (from assets/captions.json) for the sounds a player should notice, while the "
        "\"ComfortCaptions\" setting is on.");
  t.Field("line", &Captions::line, "The caption's Text widget, at the bottom centre.").Required();
  t.Field("box", &Captions::box, "An Image behind the line, sized like it, or empty.");
  t.Field("holdSeconds", &Captions::holdSeconds, "How long a caption stays after its sound starts.");
}

}  // namespace game
