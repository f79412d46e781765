#include "desktop/openal_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <AL/efx-presets.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/content/wav.h"
#include "platform/core/object.h"

namespace desktop {

namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }

ALenum Format(const platform::WavData& w) {
  if (w.channels == 1) return w.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return w.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

float GainOf(const platform::AudioSource& s, float volumeScale) {
  return s.mute ? 0.f : std::max(0.f, s.volume * volumeScale * s.MixGain());
}

// The rooms' reverbs, by the name a ReverbZone gives.
struct Preset {
  const char* name;
  EFXEAXREVERBPROPERTIES properties;
};
const Preset kPresets[] = {
    {"room", EFX_REVERB_PRESET_LIVINGROOM},
    {"hall", EFX_REVERB_PRESET_HALLWAY},
    {"basement", EFX_REVERB_PRESET_STONEROOM},
    {"outdoors", EFX_REVERB_PRESET_FOREST},
};
const EFXEAXREVERBPROPERTIES* PresetNamed(const std::string& name) {
  for (const Preset& p : kPresets)
    if (name == p.name) return &p.properties;
  return nullptr;
}

void LoadReverb(ALuint effect, const EFXEAXREVERBPROPERTIES& r) {
  alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
  alEffectf(effect, AL_EAXREVERB_DENSITY, r.flDensity);
  alEffectf(effect, AL_EAXREVERB_DIFFUSION, r.flDiffusion);
  alEffectf(effect, AL_EAXREVERB_GAIN, r.flGain);
  alEffectf(effect, AL_EAXREVERB_GAINHF, r.flGainHF);
  alEffectf(effect, AL_EAXREVERB_GAINLF, r.flGainLF);
  alEffectf(effect, AL_EAXREVERB_DECAY_TIME, r.flDecayTime);
  alEffectf(effect, AL_EAXREVERB_DECAY_HFRATIO, r.flDecayHFRatio);
  alEffectf(effect, AL_EAXREVERB_DECAY_LFRATIO, r.flDecayLFRatio);
  alEffectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
  alEffectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
  alEffectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, r.flReflectionsPan);
  alEffectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
  alEffectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
  alEffectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, r.flLateReverbPan);
  alEffectf(effect, AL_EAXREVERB_ECHO_TIME, r.flEchoTime);
  alEffectf(effect, AL_EAXREVERB_ECHO_DEPTH, r.flEchoDepth);
  alEffectf(effect, AL_EAXREVERB_MODULATION_TIME, r.flModulationTime);
  alEffectf(effect, AL_EAXREVERB_MODULATION_DEPTH, r.flModulationDepth);
  alEffectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
  alEffectf(effect, AL_EAXREVERB_HFREFERENCE, r.flHFReference);
  alEffectf(effect, AL_EAXREVERB_LFREFERENCE, r.flLFReference);
  alEffectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
  alEffecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
}

constexpr int kMostWalls = 3;
constexpr float kWallGain = 0.5f;    // each wall between: quieter by this
constexpr float kWallGainHF = 0.1f;  // and its highs (above some 5 kHz: the shelf EFX gives) by this
constexpr float kMuffleEase = 0.25f; // of the way to the new muffling each frame (no clicks)

// Left-handed world to OpenAL's right-handed space.
void Mirror(const platform::vec3& v, ALfloat out[3]) {
  // Negating z alone flips handedness: (1, 2, 3) becomes (1, 2, -3). Positions and directions both
  // go through here, so left and right stay consistent.
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
// While opening the device, ALSA and OpenAL Soft print their own complaints
// (nine lines when there is no sound card); the player gets our one line
// instead, so the process's error stream is parked on /dev/null meanwhile.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered belongs to the real error stream, so it is flushed before the switch.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // Redirects only when the original was saved; otherwise it could not be put back.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Anything still buffered from the quiet period must go out before the real stream returns, or
    // it would appear there after all.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

bool OpenAlOutput::MakeContext(std::vector<int> attributes, std::string& error) {
  // The mixer is sized by these: voices for what the game plays at once and
  // two effect sends, the reverbs of the two rooms a border crossfades
  // (OpenAL Soft 1.19 still keeps room for 256 sources whatever is asked).
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL has no effect sends and refuses a context that names them.
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices, 0});
#else
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices,
                                       ALC_MAX_AUXILIARY_SENDS, 2, 0});
#endif
  context_ = alcCreateContext(Dev(device_), attributes.data());
  if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
    error = "cannot create an OpenAL context";
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  MakeEffects();
  return true;
}

void OpenAlOutput::MakeEffects() {
  ALCint sends = 0;
  alcGetIntegerv(Dev(device_), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
  if (!alcIsExtensionPresent(Dev(device_), "ALC_EXT_EFX") || sends < 2) return;
  alGetError();
  alGenAuxiliaryEffectSlots(2, slots_);
  alGenEffects(2, effects_);
  for (ALuint slot : slots_) alAuxiliaryEffectSlotf(slot, AL_EFFECTSLOT_GAIN, 0.f);
  efx_ = alGetError() == AL_NO_ERROR;
}

float OpenAlOutput::MuffleFor(int walls) { return std::pow(kWallGainHF, float(std::clamp(walls, 0, kMostWalls))); }

void OpenAlOutput::SetRoom(const std::vector<platform::ReverbWeight>& room) {
  if (!efx_) return;
  float gain[2] = {0, 0};
  // A preset that stays keeps its slot, so a crossfade never swaps a reverb mid-tail.
  std::vector<const platform::ReverbWeight*> unplaced;
  for (const platform::ReverbWeight& r : room) {
    if (!PresetNamed(r.preset)) continue;
    int at = slotPreset_[0] == r.preset ? 0 : slotPreset_[1] == r.preset ? 1 : -1;
    if (at >= 0) gain[at] = r.weight;
    else unplaced.push_back(&r);
  }
  for (const platform::ReverbWeight* r : unplaced) {
    const int at = gain[0] == 0 ? 0 : 1;
    if (gain[at] != 0) continue;
    LoadReverb(effects_[at], *PresetNamed(r->preset));
    alAuxiliaryEffectSloti(slots_[at], AL_EFFECTSLOT_EFFECT, ALint(effects_[at]));
    slotPreset_[at] = r->preset;
    gain[at] = r->weight;
  }
  for (int i = 0; i < 2; ++i) alAuxiliaryEffectSlotf(slots_[i], AL_EFFECTSLOT_GAIN, gain[i]);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& error) {
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
  QuietStderr quiet;
  out->device_ = alcOpenDevice(nullptr);
  if (!out->device_) {
    error = "no sound device";
    return nullptr;
  }
  if (!out->MakeContext({}, error)) return nullptr;
  return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback extension";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  std::unique_ptr<OpenAlOutput> out(new OpenAlOutput());
  out->loopback_ = true;
  out->device_ = open ? open(nullptr) : nullptr;
  if (!out->device_) {
    error = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  if (!out->MakeContext({ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                         ALC_FREQUENCY, sampleRate},
                        error))
    return nullptr;
  return out;
}

OpenAlOutput::~OpenAlOutput() {
  if (context_) {
    for (auto& [id, v] : voices_) Release(v);
    if (efx_) {
      alDeleteAuxiliaryEffectSlots(2, slots_);
      alDeleteEffects(2, effects_);
    }
    for (auto& [path, buffer] : buffers_)
      if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_) alcCloseDevice(Dev(device_));
}

std::string OpenAlOutput::DeviceName() const {
  const ALCchar* name = alcGetString(Dev(device_), ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

unsigned OpenAlOutput::Buffer(const std::string& clipPath) {
  auto it = buffers_.find(clipPath);
  if (it != buffers_.end()) return it->second;
  std::string error;
  ALuint buffer = 0;
  if (auto wav = platform::ReadWav(clipPath, error)) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, Format(*wav), wav->samples.data(), ALsizei(wav->samples.size()), wav->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  buffers_[clipPath] = buffer;
  return buffer;
}

void OpenAlOutput::Release(Voice& v) {
  alDeleteSources(1, &v.source);
  if (v.filter) alDeleteFilters(1, &v.filter);
}

void OpenAlOutput::Configure(Voice& v, const platform::AudioSource& s, int walls) {
  bool flat = s.spatialBlend < 0.5f;
  ALfloat pos[3] = {0, 0, 0};
  if (!flat) Mirror(s.transform().Position(), pos);
  if (v.filter) {
    const float target = MuffleFor(flat ? 0 : walls);
    v.muffle = v.muffle < 0 ? target : v.muffle + (target - v.muffle) * kMuffleEase;
    // The walls' loss in level follows their loss in highs: gain = gainHF^(log kWallGain / log kWallGainHF).
    const float gain = std::pow(v.muffle, std::log(kWallGain) / std::log(kWallGainHF));
    alFilterf(v.filter, AL_LOWPASS_GAIN, gain);
    alFilterf(v.filter, AL_LOWPASS_GAINHF, v.muffle);
    alSourcei(v.source, AL_DIRECT_FILTER, ALint(v.filter));
    for (int i = 0; i < 2; ++i) alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, ALint(slots_[i]), i, ALint(v.filter));
  }
  alSourcei(v.source, AL_SOURCE_RELATIVE, flat ? AL_TRUE : AL_FALSE);
  alSourcefv(v.source, AL_POSITION, pos);
  alSourcef(v.source, AL_GAIN, GainOf(s, v.volumeScale));
  alSourcef(v.source, AL_PITCH, platform::PlayRate(s.pitch));
  alSourcei(v.source, AL_LOOPING, !v.oneShot && s.loop ? AL_TRUE : AL_FALSE);
}

unsigned long long OpenAlOutput::Start(const std::string& clipPath, const platform::AudioSource& source, bool oneShot,
                                       float volumeScale) {
  ALuint buffer = Buffer(clipPath);
  if (!buffer || !FreeVoiceFor(GainOf(source, volumeScale))) return 0;
  Voice v;
  alGetError();  // an earlier call's error must not read as this one's
  alGenSources(1, &v.source);
  if (alGetError() != AL_NO_ERROR) {  // the library has fewer voices than asked for
    ++overflows_;
    return 0;
  }
  v.owner = &source;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  alSourcei(v.source, AL_BUFFER, ALint(buffer));
  alSourcef(v.source, AL_REFERENCE_DISTANCE, 1.f);
  alSourcef(v.source, AL_MAX_DISTANCE, 50.f);
  if (efx_) {
    alGenFilters(1, &v.filter);
    alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    if (alGetError() != AL_NO_ERROR) v.filter = 0;
  }
  Configure(v, source, Walls(source));
  if (!suspended_) alSourcePlay(v.source);
  else alSourcePause(v.source);  // starts where it is when the window comes back
  unsigned long long id = nextVoice_++;
  voices_[id] = v;
  return id;
}

void OpenAlOutput::ReapFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) {
      ++it;
      continue;
    }
    Release(it->second);
    it = voices_.erase(it);
  }
}

bool OpenAlOutput::FreeVoiceFor(float gain) {
  // Each frame's Update reaps finished voices; between frames only a full
  // set needs asking which have ended.
  if (voices_.size() < kVoiceLimit) return true;
  ReapFinished();
  if (voices_.size() < kVoiceLimit) return true;
  ++overflows_;
  // Voices are kept in start order, so the first of the quietest is the oldest.
  auto quietest = voices_.end();
  ALfloat lowest = 0;
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    ALfloat g = 0;
    alGetSourcef(it->second.source, AL_GAIN, &g);
    if (quietest == voices_.end() || g < lowest) {
      quietest = it;
      lowest = g;
    }
  }
  if (quietest == voices_.end() || gain < lowest) return false;
  Stop(quietest->first);
  return true;
}

void OpenAlOutput::Stop(unsigned long long voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  Release(it->second);
  voices_.erase(it);
}

void OpenAlOutput::Update(const std::vector<const platform::AudioSource*>& sources, float listenerVolume) {
  alListenerf(AL_GAIN, std::clamp(listenerVolume, 0.f, 1.f) * std::clamp(masterVolume_, 0.f, 1.f));
  ReapFinished();
  // One wall count per source and frame, however many of its sounds play.
  std::vector<std::pair<const platform::AudioSource*, int>> walls;
  for (auto& [id, v] : voices_) {
    // Only sources the engine reports as live are touched: a voice's owner
    // pointer is never followed unless it is in this frame's list.
    if (std::find(sources.begin(), sources.end(), v.owner) == sources.end()) continue;
    auto known = std::find_if(walls.begin(), walls.end(), [&](const auto& w) { return w.first == v.owner; });
    if (known == walls.end()) known = walls.insert(walls.end(), {v.owner, Walls(*v.owner)});
    Configure(v, *v.owner, known->second);
  }
}

int OpenAlOutput::Walls(const platform::AudioSource& s) const {
  if (!efx_ || !wallCounter_ || s.spatialBlend < 0.5f) return 0;
  return wallCounter_(listener_, s);
}

void OpenAlOutput::SetListener(const platform::vec3& position, const platform::vec3& forward, const platform::vec3& up) {
  ALfloat pos[3], orientation[6];
  listener_ = position;
  Mirror(position, pos);
  Mirror(forward, orientation);
  Mirror(up, orientation + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlOutput::SetSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  for (auto& [id, v] : voices_) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Only playing sources are paused, so one that has already finished stays stopped for Update
    // to collect and is not replayed on resume.
    if (suspended && state == AL_PLAYING) alSourcePause(v.source);
    if (!suspended && state == AL_PAUSED) alSourcePlay(v.source);
  }
}

// Empty unless this is a loopback output and frames is positive. Each call advances the mix.
std::vector<std::int16_t> OpenAlOutput::Render(int frames) {
  std::vector<std::int16_t> out;
  if (!loopback_ || frames <= 0) return out;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Dev(device_), "alcRenderSamplesSOFT"));
  if (!render) return out;
  // One frame holds a left and a right sample, so 256 frames need 512 values.
  out.resize(static_cast<size_t>(frames) * 2);
  render(Dev(device_), out.data(), frames);
  return out;
}

}  // namespace desktop
