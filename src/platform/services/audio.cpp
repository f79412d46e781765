#include "platform/services/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/content/asset_paths.h"
#include "platform/content/wav.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Length of a clip from its header, or -1 (with the reason) when the output
// could not play it or it leads out of the assets folder.
float WavLength(const std::filesystem::path& assetDir, const std::string& path, std::string& error) {
  if (error = OutsideFolder(assetDir, path); !error.empty()) return -1;
  std::optional<WavData> wav = ReadWavHeader(path, error);
  return wav ? wav->Seconds() : -1;
}
}  // namespace

float PlayRate(float pitch) { return pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch; }

AudioSystem::AudioSystem(World& world) : world_(world) {}
AudioSystem::~AudioSystem() = default;

std::string AudioSystem::ClipPath(const std::string& clip) const {
  return (world_.Options().assetDir / "sounds" / (clip + ".wav")).string();
}

bool AudioSystem::HasClip(const std::string& clip) const {
  std::string error;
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
  lengths_[clip] = len;
  return len;
}

void AudioSource::Play() {
  AudioSystem& a = world().audio();
  if (playing_ && a.Backend()) a.Backend()->Stop(voice_);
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

void AudioSystem::Update(float dt) {
  std::vector<const AudioSource*>& live = live_;
  live.clear();
  world_.ForEachComponent<AudioSource>([&](AudioSource& source) {
    AudioSource* s = &source;
    if (!s->Enabled()) return;
    float step = dt * PlayRate(s->pitch);
    if (s->playing_) {
      s->playTime_ += step;
      float len = ClipLength(s->clip);
      if (s->playTime_ >= len) {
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
    live.push_back(s);
  });
  if (backend_) backend_->Update(live, paused ? 0.f : listenerVolume);
}

}  // namespace platform
