/*
 * Keeps the time of every sound source and works out the mix, with or without a backend to make it
 * audible. Play and PlayOneShot take a clip's length from ClipLength and a voice number from the
 * backend, 0 standing for no voice. Update then advances the clocks of enabled sources, drops what
 * has ended, moves the duck level, sets the gains and finds the reverb before passing the results
 * on. Whether a source is playing is decided by these clocks, never by asking the backend.
 */
#include "platform/services/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/content/asset_paths.h"
#include "platform/content/wav.h"
#include "platform/core/world.h"
#include "platform/services/render.h"

namespace platform {

namespace {
// Length of a clip from its header, or -1 (with the reason) when the output
// could not play it or it leads out of the assets folder.
float WavLength(const std::filesystem::path& assetDir, const std::string& path, std::string& error) {
  // OutsideFolder's text doubles as the verdict: an empty string lets the header be read, anything
  // else is the reason for refusing.
  if (error = OutsideFolder(assetDir, path); !error.empty()) return -1;
  std::optional<WavData> wav = ReadWavHeader(path, error);
  return wav ? wav->Seconds() : -1;
}
}  // namespace

// The comparison is written so that a NaN pitch fails it and gets the lowest rate. The result is
// always above 0, which PlayOneShot relies on when it divides by it.
float PlayRate(float pitch) { return pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch; }

AudioSystem::AudioSystem(World& world) : world_(world) {}
AudioSystem::~AudioSystem() = default;

std::string AudioSystem::ClipPath(const std::string& clip) const {
  return (world_.Options().assetDir / "sounds" / (clip + ".wav")).string();
}

bool AudioSystem::HasClip(const std::string& clip) const {
  std::string error;
  // Reads the header on each call and neither caches nor logs, so asking about a clip leaves no
  // trace, unlike ClipLength.
  return !clip.empty() && clip.find('/') == std::string::npos && WavLength(world_.Options().assetDir, ClipPath(clip), error) >= 0;
}

float AudioSystem::ClipLength(const std::string& clip) {
  auto it = lengths_.find(clip);
  if (it != lengths_.end()) return it->second;
  std::string error;
  float len = clip.empty() || clip.find('/') != std::string::npos ? -1 : WavLength(world_.Options().assetDir, ClipPath(clip), error);
  if (len < 0) {
    if (std::find(missingReported_.begin(), missingReported_.end(), clip) == missingReported_.end()) {
      missingReported_.push_back(clip);
      const bool missing = error.empty() || error == kNoSuchWav;
      world_.log.Line("Sound clip '" + clip + "' " +
                      (missing ? "not found under assets/sounds" : "under assets/sounds cannot be played (" + error + ")"));
    }
    len = 0;
  }
  // Failures are cached as 0 as well, so a clip that could not be read is not tried again during
  // the life of this system.
  lengths_[clip] = len;
  return len;
}

void AudioSource::Play() {
  AudioSystem& a = world().audio();
  // Restarting replaces only the main clip's voice; one-shots already sounding run on.
  if (playing_ && a.Backend()) a.Backend()->Stop(voice_);
  // A clip of length 0, which includes a missing one, never counts as playing, so no voice starts
  // and onClipStarted stays silent.
  playing_ = !clip.empty() && a.ClipLength(clip) > 0;
  playTime_ = 0;
  voice_ = playing_ && a.Backend() ? a.Backend()->Start(a.ClipPath(clip), *this, false, 1) : 0;
  if (playing_ && a.onClipStarted) a.onClipStarted(*this, clip);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  AudioSystem& a = world().audio();
  float len = a.ClipLength(clipName);
  if (len <= 0) return;
  unsigned long long v = a.Backend() ? a.Backend()->Start(a.ClipPath(clipName), *this, true, volumeScale) : 0;
  // The time left is fixed at the pitch of this moment: a 2 second clip at pitch 2 gets 1 second.
  // Update therefore takes plain dt off it, and later pitch changes do not alter it.
  oneShots_.push_back(OneShot{clipName, len / PlayRate(pitch), v});
  if (a.onClipStarted) a.onClipStarted(*this, clipName);
}

void AudioSource::Stop() {
  AudioSystem& a = world().audio();
  if (a.Backend()) {
    if (voice_) a.Backend()->Stop(voice_);
    for (auto& s : oneShots_)
      if (s.voice) a.Backend()->Stop(s.voice);
  }
  playing_ = false;
  voice_ = 0;
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const { return playing_ || !oneShots_.empty(); }

void AudioSource::OnEnable() {
  if (playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

namespace {
struct Bus {
  const char* name;
  float level;
  bool bed;  // ducked under stingers
};
constexpr Bus kBuses[] = {
    {"effects", 1.0f, false},
    {"voice", 1.0f, false},
    {"ambience", 0.8f, true},
    {"music", 0.7f, true},
};
const Bus& BusOf(const std::string& name) {
  for (const Bus& b : kBuses)
    if (name == b.name) return b;
  // An unknown bus name falls back to the first entry, so "effects" has to stay at the head of the
  // table.
  return kBuses[0];
}
constexpr float kDuckFallSeconds = 0.15f;  // from 1 down to kDuckLevel
constexpr float kDuckRiseSeconds = 1.5f;   // and back
}  // namespace

float AudioSystem::BusLevel(const std::string& bus) { return BusOf(bus).level; }

float ReverbZone::WeightAt(const vec3& p) const {
  const vec3 local = p - transform().Position();
  float depth = 1e9f;  // distance inside the nearest face (negative outside)
  // The smallest margin over the three axes decides. With size 4, 3, 4 and a point 1.75 along x
  // from the centre, depth is 0.25, and a blend of 1 gives a weight of 0.75.
  for (int axis = 0; axis < 3; ++axis) depth = std::min(depth, size[axis] * 0.5f - std::abs(local[axis]));
  // A blend of 0 makes a hard border and keeps the division below from dividing by zero.
  if (blend <= 0) return depth >= 0 ? 1.f : 0.f;
  return std::clamp(0.5f + depth / blend, 0.f, 1.f);
}

void AudioSystem::FindRoom() {
  room_.clear();
  // The main camera, found without building a list each frame.
  const Camera* camera = nullptr;
  world_.ForEachComponent<Camera>([&](Camera& c) {
    if (!camera && c.isMain && c.Enabled()) camera = &c;
  });
  if (!camera) return;
  const vec3 listener = camera->transform().Position();
  world_.ForEachComponent<ReverbZone>([&](ReverbZone& zone) {
    if (!zone.Enabled()) return;
    const float w = zone.WeightAt(listener);
    if (w <= 0) return;
    for (ReverbWeight& r : room_)
      if (r.preset == zone.preset) {
        // Zones sharing a preset count once, at their strongest weight, so overlapping boxes of
        // one kind do not add up.
        r.weight = std::max(r.weight, w);
        return;
      }
    room_.push_back({zone.preset, w});
  });
  // The stable sort keeps equally strong presets in the order they were found, so the pair chosen
  // does not flicker between frames while that order holds.
  std::stable_sort(room_.begin(), room_.end(), [](const ReverbWeight& a, const ReverbWeight& b) { return a.weight > b.weight; });
  if (room_.size() > 2) room_.resize(2);
  float sum = 0;
  for (const ReverbWeight& r : room_) sum += r.weight;
  // Rescales what is left to a sum of 1: weights 1 and 0.5 become 0.67 and 0.33. Zero weights were
  // dropped above, so sum is positive whenever there is anything to divide.
  for (ReverbWeight& r : room_) r.weight /= sum;
}

void AudioSystem::Update(float dt) {
  std::vector<const AudioSource*>& live = live_;
  live.clear();
  bool stinger = false;
  world_.ForEachComponent<AudioSource>([&](AudioSource& source) {
    AudioSource* s = &source;
    if (!s->Enabled()) return;
    // The main clip's clock runs in clip seconds, so it is scaled by the rate and can be compared
    // with the unscaled length.
    float step = dt * PlayRate(s->pitch);
    if (s->playing_) {
      s->playTime_ += step;
      float len = ClipLength(s->clip);
      if (s->playTime_ >= len) {
        // fmod keeps the overshoot, so a loop does not drift: 2.1 seconds into a 2 second clip
        // continues at 0.1.
        if (s->loop && len > 0) s->playTime_ = std::fmod(s->playTime_, len);
        else {
          s->playing_ = false;
          if (backend_ && s->voice_) backend_->Stop(s->voice_);
          s->voice_ = 0;
        }
      }
    }
    for (auto& o : s->oneShots_) o.remaining -= dt;
    std::erase_if(s->oneShots_, [](const AudioSource::OneShot& o) { return o.remaining <= 0; });
    stinger = stinger || (s->ducks && s->IsPlaying());
    live.push_back(s);
  });
  const float span = 1 - kDuckLevel;
  // Moves in a straight line and stops at the limits. A frame of 0.03 seconds lowers the level by
  // 0.03 x 0.65 / 0.15 = 0.13, so five such frames reach the floor.
  duck_ = stinger ? std::max(kDuckLevel, duck_ - dt * span / kDuckFallSeconds)
                  : std::min(1.f, duck_ + dt * span / kDuckRiseSeconds);
  // Gains need a second pass, because whether a stinger plays is known only after all sources were
  // visited. Fully ducked music gets 0.7 x 0.35 = 0.245, while a ducking source on that bus keeps
  // 0.7.
  for (const AudioSource* s : live) {
    const Bus& bus = BusOf(s->bus);
    const_cast<AudioSource*>(s)->mixGain_ = bus.level * (bus.bed && !s->ducks ? duck_ : 1.f);
  }
  FindRoom();
  if (backend_) {
    backend_->SetRoom(room_);
    // Pausing only sends volume 0; the clocks above still advance by whatever dt is passed in.
    backend_->Update(live, paused ? 0.f : listenerVolume);
  }
}

}  // namespace platform
