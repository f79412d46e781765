#include "desktop/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "desktop/wav.h"
#include "platform/core/object.h"

namespace desktop {

namespace {
ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }

ALenum Format(const WavData& w) {
  if (w.channels == 1) return w.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return w.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

float GainOf(const platform::AudioSource& s, float volumeScale) {
  return s.mute ? 0.f : std::max(0.f, s.volume * volumeScale);
}

// Left-handed world to OpenAL's right-handed space.
void Mirror(const platform::vec3& v, ALfloat out[3]) {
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
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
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
  // no effect sends, since it uses no effects (OpenAL Soft 1.19 still keeps
  // room for 256 sources whatever is asked; the sends it does drop).
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL has no effect sends and refuses a context that names them.
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices, 0});
#else
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices,
                                       ALC_MAX_AUXILIARY_SENDS, 0, 0});
#endif
  context_ = alcCreateContext(Dev(device_), attributes.data());
  if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
    error = "cannot create an OpenAL context";
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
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
    for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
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
  if (auto wav = ReadWav(clipPath, error)) {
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

void OpenAlOutput::Configure(const Voice& v, const platform::AudioSource& s) const {
  bool flat = s.spatialBlend < 0.5f;
  ALfloat pos[3] = {0, 0, 0};
  if (!flat) Mirror(s.transform().Position(), pos);
  alSourcei(v.source, AL_SOURCE_RELATIVE, flat ? AL_TRUE : AL_FALSE);
  alSourcefv(v.source, AL_POSITION, pos);
  alSourcef(v.source, AL_GAIN, GainOf(s, v.volumeScale));
  alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.f));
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
  Configure(v, source);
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
    alDeleteSources(1, &it->second.source);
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
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlOutput::Update(const std::vector<const platform::AudioSource*>& sources, float listenerVolume) {
  alListenerf(AL_GAIN, std::clamp(listenerVolume, 0.f, 1.f) * std::clamp(masterVolume_, 0.f, 1.f));
  ReapFinished();
  for (auto& [id, v] : voices_) {
    // Only sources the engine reports as live are touched: a voice's owner
    // pointer is never followed unless it is in this frame's list.
    if (std::find(sources.begin(), sources.end(), v.owner) != sources.end()) Configure(v, *v.owner);
  }
}

void OpenAlOutput::SetListener(const platform::vec3& position, const platform::vec3& forward, const platform::vec3& up) {
  ALfloat pos[3], orientation[6];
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
    if (suspended && state == AL_PLAYING) alSourcePause(v.source);
    if (!suspended && state == AL_PAUSED) alSourcePlay(v.source);
  }
}

std::vector<std::int16_t> OpenAlOutput::Render(int frames) {
  std::vector<std::int16_t> out;
  if (!loopback_ || frames <= 0) return out;
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Dev(device_), "alcRenderSamplesSOFT"));
  if (!render) return out;
  out.resize(static_cast<size_t>(frames) * 2);
  render(Dev(device_), out.data(), frames);
  return out;
}

}  // namespace desktop
