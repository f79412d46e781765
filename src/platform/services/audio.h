#pragma once
// Audio sources and clips. Clips are WAV files under assets/sounds, named
// without the extension ("door_creak"); their lengths come from the files, so
// "playing" lasts exactly as long as the clip (times pitch) even headless.
// The window attaches an AudioBackend (OpenAL) that makes them audible.
//
// The mix: every source plays on a bus ("effects", "voice", "ambience",
// "music"), each with its level (BusLevel) under the one listener volume the
// player sets. While a source marked `ducks` plays (a stinger), the beds
// (ambience and music, the ducking sources left out) fall to kDuckLevel and
// come back after it. ReverbZone boxes name the room's reverb; the zones
// around the listener (the main camera) are crossfaded across their borders.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class World;

// A source's pitch is played within these: 0 or less plays at the lowest
// rate (a clip never stands still and so never ends), more at the highest.
constexpr float kMinPitch = 0.01f, kMaxPitch = 8.f;
// The rate a pitch plays at, headless and in the window alike.
float PlayRate(float pitch);

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnCreate = false;
  float spatialBlend = 1;  // 0: flat 2D, 1: positioned at the object
  bool mute = false;
  std::string bus = "effects";  // "effects", "voice", "ambience" or "music"
  bool ducks = false;           // lowers the beds while it plays (stingers)

  void Play();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  void Stop();
  bool IsPlaying() const;
  float PlayingTime() const { return playTime_; }
  // Its bus level times the ducking now: what the mix scales `volume` by.
  float MixGain() const { return mixGain_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  float playTime_ = 0;   // seconds into the main clip
  unsigned long long voice_ = 0;
  float mixGain_ = 1;
  struct OneShot { std::string clip; float remaining; unsigned long long voice; };
  std::vector<OneShot> oneShots_;
};

// A box (centred on its object, axis-aligned, `size` across) whose reverb
// the listener hears inside it: "room", "hall", "basement" or "outdoors".
// Within `blend` of its border it crossfades with what lies beyond.
class ReverbZone : public Component {
 public:
  std::string preset = "room";
  vec3 size{4, 3, 4};
  float blend = 1;
  // Its share at `p`: 1 deeper than blend/2 inside, 0.5 on the border, 0 beyond blend/2 outside.
  float WeightAt(const vec3& p) const;
};

struct ReverbWeight {
  std::string preset;
  float weight = 0;
};

// What the window's sound output implements.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual unsigned long long Start(const std::string& clipPath, const AudioSource& source, bool oneShot, float volumeScale) = 0;
  virtual void Stop(unsigned long long voice) = 0;
  virtual void Update(const std::vector<const AudioSource*>& sources, float listenerVolume) = 0;
  // The reverb around the listener, at most two presets whose weights sum to 1 (none: dry).
  virtual void SetRoom(const std::vector<ReverbWeight>&) {}
};

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  float listenerVolume = 1;  // the global listener volume (0..1)
  bool paused = false;
  // Told of every clip a source starts (Play and PlayOneShot), for captions.
  std::function<void(const AudioSource& source, const std::string& clip)> onClipStarted;

  // Length in seconds of a clip; 0 (with one log line) when it does not exist.
  float ClipLength(const std::string& clip);
  bool HasClip(const std::string& clip) const;
  std::string ClipPath(const std::string& clip) const;
  void SetBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* Backend() const { return backend_; }
  void Update(float dt);  // frame step 6 (scaled time, like the game's sounds)

  static constexpr float kDuckLevel = 0.35f;
  static float BusLevel(const std::string& bus);
  // The beds' level now (1, or down toward kDuckLevel under a stinger).
  float Duck() const { return duck_; }
  // The reverb the listener hears: the two strongest zones around it.
  const std::vector<ReverbWeight>& Room() const { return room_; }
  // The strongest of them ("" outside every zone).
  std::string ZoneInForce() const { return room_.empty() ? std::string() : room_.front().preset; }

 private:
  friend class AudioSource;
  World& world_;
  AudioBackend* backend_ = nullptr;
  std::map<std::string, float, std::less<>> lengths_;
  std::vector<std::string> missingReported_;
  std::vector<const AudioSource*> live_;  // handed to the backend each frame
  float duck_ = 1;
  std::vector<ReverbWeight> room_;
  void FindRoom();
};

}  // namespace platform
