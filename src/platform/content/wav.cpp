/*
 * Checks WAV bytes and turns them into a WavData, or gives the reason for refusing them. The four
 * public functions differ only in whether they start from a file or from bytes and whether they
 * copy the samples; all end in Parse, which walks the chunks and leaves the format chunk to
 * FormatProblem. The format chunk has to come before the data chunk, since the frame size is
 * worked out from it.
 */
#include "platform/content/wav.h"

#include <cstring>

#include "platform/content/files.h"

namespace platform {

namespace {
// Copies the bytes because a chunk can start at an address not aligned for the type. The caller
// must make sure that four bytes are there.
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

// The extensible format's sub-format GUID for integer PCM (its first two
// bytes are the format code; the rest is the same for every code).
constexpr char kPcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, '\x80', 0, 0, '\xAA', 0, '\x38', '\x9B', 0x71};

// Returns an empty string when the format is accepted. It fills wav as it goes, so after a problem
// wav is half set and must be dropped, as Parse does.
std::string FormatProblem(const char* body, std::uint32_t size, WavData& wav) {
  if (size < 16) return "format chunk too short";
  std::uint16_t format = U16(body);
  const std::uint32_t rate = U32(body + 4);
  wav.channels = U16(body + 2);
  wav.bitsPerSample = U16(body + 14);
  // The extensible format keeps the real code in a GUID at byte 24, hence the need for 40 bytes.
  // Once it proves to be integer PCM it is treated as format 1.
  if (format == 0xFFFE) {
    if (size < 40) return "extensible format chunk too short";
    if (std::memcmp(body + 24, kPcmGuid, 16) != 0) return "extensible WAV whose samples are not integer PCM is not supported";
    format = 1;
  }
  if (format != 1) return "compressed or floating-point WAV (format " + std::to_string(format) + ") is not supported";
  // These limits also keep the frame size between 1 and 4 bytes, so Parse never divides by zero.
  if ((wav.channels != 1 && wav.channels != 2) || (wav.bitsPerSample != 8 && wav.bitsPerSample != 16) ||
      rate < kMinWavRate || rate > kMaxWavRate)
    return "unsupported layout: " + std::to_string(wav.channels) + " channels, " + std::to_string(wav.bitsPerSample) +
           " bits, " + std::to_string(rate) + " Hz (clips are mono or stereo, 8 or 16 bits, " +
           std::to_string(kMinWavRate) + " to " + std::to_string(kMaxWavRate) + " Hz)";
  wav.sampleRate = static_cast<int>(rate);
  return {};
}

std::optional<WavData> Parse(std::string_view bytes, std::string& error, bool withSamples) {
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
    // Compared with the bytes left rather than by adding size to pos, so a huge declared size
    // cannot overflow the sum.
    if (size > bytes.size() - pos) {
      if (id != "data") {
        error = "chunk '" + std::string(id) + "' runs past the end of the file";
        return std::nullopt;
      }
      size = static_cast<std::uint32_t>(bytes.size() - pos);  // a truncated data chunk still plays
    }
    const char* body = bytes.data() + pos;
    if (id == "fmt ") {
      if (error = FormatProblem(body, size, wav); !error.empty()) return std::nullopt;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      // Measured after the cut above, so a truncated file is judged by the bytes it really has.
      if (size > kMaxWavBytes) {
        error = "holds " + std::to_string(size) + " bytes of samples, more than " + std::to_string(kMaxWavBytes);
        return std::nullopt;
      }
      size_t frame = static_cast<size_t>(wav.channels * wav.bitsPerSample / 8);
      // Drops a partial frame at the end: 10 bytes of 16-bit stereo, at 4 bytes a frame, count as
      // 8.
      wav.dataBytes = size - size % frame;
      if (wav.dataBytes == 0) {
        error = "holds no samples";
        return std::nullopt;
      }
      if (withSamples) wav.samples.assign(body, body + wav.dataBytes);
      // The first data chunk ends the walk; whatever follows it is not looked at.
      return wav;
    }
    // Chunks are padded to an even length that size leaves out, so a 5-byte chunk moves pos by 6.
    pos += size + (size & 1);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<WavData> Read(const std::filesystem::path& file, std::string& error, bool withSamples) {
  FileRead read = ReadAsset(file, kMaxWavBytes + (std::size_t(1) << 20));  // the samples and room for the chunks around them
  if (read.status != FileRead::Status::Ok) {
    error = read.status == FileRead::Status::Missing ? kNoSuchWav : read.error;
    return std::nullopt;
  }
  return Parse(read.bytes, error, withSamples);
}
}  // namespace

float WavData::Seconds() const {
  // For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second. A zero frame
  // or rate gives 0 instead of a division by zero.
  int frame = channels * bitsPerSample / 8;
  return frame > 0 && sampleRate > 0 ? float(dataBytes / static_cast<size_t>(frame)) / float(sampleRate) : 0.f;
}

std::optional<WavData> ParseWav(std::string_view bytes, std::string& error) { return Parse(bytes, error, true); }
std::optional<WavData> ReadWav(const std::filesystem::path& file, std::string& error) { return Read(file, error, true); }
std::optional<WavData> ParseWavHeader(std::string_view bytes, std::string& error) { return Parse(bytes, error, false); }
std::optional<WavData> ReadWavHeader(const std::filesystem::path& file, std::string& error) { return Read(file, error, false); }

}  // namespace platform
