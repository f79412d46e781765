#pragma once
// Reads PCM WAV files (8 or 16 bit, mono or stereo) for the sound output.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct WavData {
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  std::vector<std::uint8_t> samples;  // interleaved, as stored in the file
  float Seconds() const;
};

// Nullopt with a reason in `error` for anything that is not plain PCM.
std::optional<WavData> ParseWav(std::string_view bytes, std::string& error);
std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error);

}  // namespace desktop
