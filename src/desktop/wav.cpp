/*
 * Walks a WAV file's chunks in order and copies out the samples of the first data chunk. ReadWav
 * loads the bytes and passes them to ParseWav, which must meet the format chunk first because the
 * channel count and sample size decide where the data is cut. A failure at either stage returns an
 * empty result and leaves its reason in the error string.
 */
#include "desktop/wav.h"

#include <cstring>

#include "platform/content/files.h"

namespace desktop {

namespace {
// Uses memcpy because a chunk may start at an offset that is not a multiple of four, where reading
// through a cast pointer would be misaligned.
std::uint32_t U32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
std::uint16_t U16(const char* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
}  // namespace

// Counts whole frames, then divides by the rate: 176400 bytes of 16-bit stereo are 44100 frames,
// or 1 second at 44100 Hz.
float WavData::Seconds() const {
  int frame = channels * bitsPerSample / 8;
  return frame > 0 && sampleRate > 0 ? float(samples.size() / static_cast<size_t>(frame)) / float(sampleRate) : 0.f;
}

std::optional<WavData> ParseWav(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavData wav;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    std::string_view id = bytes.substr(pos, 4);
    std::uint32_t size = U32(bytes.data() + pos + 4);
    pos += 8;
    if (size > bytes.size() - pos) {
      if (id != "data") {
        error = "chunk '" + std::string(id) + "' runs past the end of the file";
        return std::nullopt;
      }
      size = static_cast<std::uint32_t>(bytes.size() - pos);  // a truncated data chunk still plays
    }
    const char* body = bytes.data() + pos;
    if (id == "fmt ") {
      if (size < 16) {
        error = "format chunk too short";
        return std::nullopt;
      }
      std::uint16_t format = U16(body);
      wav.channels = U16(body + 2);
      wav.sampleRate = static_cast<int>(U32(body + 4));
      wav.bitsPerSample = U16(body + 14);
      // 0xFFFE (extensible) carries plain PCM in its sub-format for these sizes.
      if (format != 1 && format != 0xFFFE) {
        error = "compressed WAV (format " + std::to_string(format) + ") is not supported";
        return std::nullopt;
      }
      if ((wav.channels != 1 && wav.channels != 2) || (wav.bitsPerSample != 8 && wav.bitsPerSample != 16) ||
          wav.sampleRate <= 0) {
        error = "unsupported layout: " + std::to_string(wav.channels) + " channels, " +
                std::to_string(wav.bitsPerSample) + " bits, " + std::to_string(wav.sampleRate) + " Hz";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      size_t frame = static_cast<size_t>(wav.channels * wav.bitsPerSample / 8);
      // Drops a trailing partial frame: with 4-byte frames, 4098 bytes keep 4096. The format
      // checks leave a frame of at least 1 byte, so the remainder cannot divide by zero.
      size_t usable = size - size % frame;
      wav.samples.assign(body, body + usable);
      return wav;
    }
    // Odd-sized chunks carry a pad byte, so size 5 advances by 6.
    pos += size + (size & 1);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error) {
  platform::FileRead read = platform::ReadAsset(file);
  if (read.status != platform::FileRead::Status::Ok) {
    error = read.error;
    return std::nullopt;
  }
  return ParseWav(read.bytes, error);
}

}  // namespace desktop
