#pragma once
// Sound clips as WAV files: plain PCM, 8 or 16 bit, mono or stereo, at a rate
// the sound output plays. Anything else is refused with the reason, so a clip
// the window could not play is a content fault, never silence or a sound
// that never ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kMinWavRate = 1000, kMaxWavRate = 192000;  // samples a second
constexpr std::size_t kMaxWavBytes = std::size_t(64) << 20;  // of samples: 6 min of 16-bit stereo at 48 kHz

constexpr const char* kNoSuchWav = "no such file";

struct WavData {
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::size_t dataBytes = 0;          // of whole frames, as the file holds them
  std::vector<std::uint8_t> samples;  // interleaved, as stored in the file (empty from ReadWavHeader)
  float Seconds() const;
};

// Nullopt with a reason in `error` for anything the output cannot play
// (kNoSuchWav when the file is not there at all).
std::optional<WavData> ParseWav(std::string_view bytes, std::string& error);
std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error);
// ParseWav's checks without copying the samples.
std::optional<WavData> ParseWavHeader(std::string_view bytes, std::string& error);
std::optional<WavData> ReadWavHeader(const std::filesystem::path& file, std::string& error);

}  // namespace platform
