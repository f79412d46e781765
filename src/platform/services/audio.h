#pragma once
// Audio sources and clips. Clips are WAV files under assets/sounds, named
// without the extension ("door_creak"); their lengths come from the files, so
// "playing" lasts exactly as long as the clip (times pitch) even headless.
// The window attaches an AudioBackend (OpenAL) that makes them audible.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

  void Play();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  void Stop();
  bool IsPlaying() const;
  float PlayingTime() const { return playTime_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  float playTime_ = 0;   // seconds into the main clip
  unsigned long long voice_ = 0;
  struct OneShot { std::string clip; float remaining; unsigned long long voice; };
  std::vector<OneShot> oneShots_;
};

// What the window's sound output implements.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual unsigned long long Start(const std::string& clipPath, const AudioSource& source, bool oneShot, float volumeScale) = 0;
  virtual void Stop(unsigned long long voice) = 0;
  virtual void Update(const std::vector<const AudioSource*>& sources, float listenerVolume) = 0;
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

 private:
  friend class AudioSource;
  World& world_;
  AudioBackend* backend_ = nullptr;
  std::map<std::string, float, std::less<>> lengths_;
  std::vector<std::string> missingReported_;
  std::vector<const AudioSource*> live_;  // handed to the backend each frame
};

}  // namespace platform
