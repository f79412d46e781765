#pragma once
// The game's sound through OpenAL Soft: implements platform::AudioBackend.
// Clips are the WAV files the engine names (decoded once, kept as buffers);
// each playing sound is one OpenAL source that follows its AudioSource:
// position at the object (or flat, listener-relative, when spatialBlend is
// below 0.5), volume, mute, pitch and loop. The listener follows the main
// camera and its gain is AudioSystem::listenerVolume.
//
// World coordinates are left-handed (+Z forward) and OpenAL's right-handed
// (-Z forward), so z is mirrored for the listener and every source alike.
//
// At most kVoiceLimit sounds are mixed at once (every clip of the game is
// mono; the House, the busiest level, loops 7 sources and adds a few
// one-shots). A sound started past that takes the voice of the quietest one
// playing, the oldest among equals, unless it is quieter still and stays
// silent itself; either way Overflows() counts it.
//
// Walls and rooms (OpenAL Soft's EFX): a positional sound goes through a
// low-pass whose cut grows with the walls the WallCounter finds between it
// and the listener, and every sound feeds two reverb slots holding the
// presets of the room around the listener (AudioSystem::Room), each at its
// weight, so a border crossfades. Without EFX the sound plays dry.
//
// With no sound device Open() fails and the game carries on silent.
// OpenLoopback() renders into memory instead of a device
// (ALC_SOFT_loopback): deterministic output for tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/core/math.h"

namespace desktop {

class OpenAlOutput : public platform::AudioBackend {
 public:
  // Null with a reason when no device can be opened.
  static std::unique_ptr<OpenAlOutput> Open(std::string& error);
  static std::unique_ptr<OpenAlOutput> OpenLoopback(int sampleRate, std::string& error);
  ~OpenAlOutput() override;
  OpenAlOutput(const OpenAlOutput&) = delete;

  static constexpr int kMonoVoices = 32;
  static constexpr int kStereoVoices = 4;
  static constexpr size_t kVoiceLimit = kMonoVoices + kStereoVoices;

  unsigned long long Start(const std::string& clipPath, const platform::AudioSource& source, bool oneShot,
                           float volumeScale) override;
  void Stop(unsigned long long voice) override;
  void Update(const std::vector<const platform::AudioSource*>& sources, float listenerVolume) override;
  void SetRoom(const std::vector<platform::ReverbWeight>& room) override;

  // Walls between the listener and a positional source; none when unset.
  using WallCounter = std::function<int(const platform::vec3& listener, const platform::AudioSource& source)>;
  void SetWallCounter(WallCounter counter) { wallCounter_ = std::move(counter); }
  // The direct path's high-frequency gain (1: clear) of a low-pass for this many walls.
  static float MuffleFor(int walls);
  bool HasEffects() const { return efx_; }

  // The listener's pose (the main camera), in world coordinates.
  void SetListener(const platform::vec3& position, const platform::vec3& forward, const platform::vec3& up);
  // The player's master volume (0..1), on top of the game's listener volume.
  void SetMasterVolume(float v) { masterVolume_ = v; }
  // Holds every sound where it is (window minimised or unfocused) and resumes.
  void SetSuspended(bool suspended);
  bool Suspended() const { return suspended_; }
  size_t VoiceCount() const { return voices_.size(); }
  // Sounds that found every voice taken: cut short or never started.
  size_t Overflows() const { return overflows_; }
  std::string DeviceName() const;

  // Loopback only: the next `frames` stereo 16-bit frames of the mix.
  std::vector<std::int16_t> Render(int frames);

 private:
  struct Voice {
    unsigned source = 0;
    const platform::AudioSource* owner = nullptr;
    bool oneShot = false;
    float volumeScale = 1;
    unsigned filter = 0;
    float muffle = -1;  // the low-pass's high-frequency gain now; -1 before the first frame
  };
  OpenAlOutput() = default;
  bool MakeContext(std::vector<int> attributes, std::string& error);
  unsigned Buffer(const std::string& clipPath);
  void ReapFinished();
  // Room for one more voice, for a sound of `gain` (see the rule above).
  bool FreeVoiceFor(float gain);
  void Configure(Voice& v, const platform::AudioSource& s, int walls);
  void MakeEffects();
  int Walls(const platform::AudioSource& s) const;
  void Release(Voice& v);

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  bool suspended_ = false;
  float masterVolume_ = 1;
  std::map<std::string, unsigned> buffers_;  // 0: unreadable clip
  std::map<unsigned long long, Voice> voices_;
  unsigned long long nextVoice_ = 1;
  size_t overflows_ = 0;
  bool efx_ = false;
  unsigned slots_[2] = {0, 0}, effects_[2] = {0, 0};
  std::string slotPreset_[2];
  platform::vec3 listener_{0};
  WallCounter wallCounter_;
};

}  // namespace desktop
