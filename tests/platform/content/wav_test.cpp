/*
 * Builds WAV files in memory, byte by byte, and checks which ones ParseWav accepts and which it
 * refuses with a fitting reason. Two little writers append integers to a string, and the chunk and
 * format builders use them to make pieces that the tests join in whatever order a case needs
 * before wrapping them in the RIFF header. Refusals are matched by a piece of the error text, so
 * rewording a parser message can fail a test here. The last test reads real clips from the asset
 * folder instead.
 */
#include "platform/content/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace platform {
namespace {

// Copies the integer's bytes in host order. WAV fields are little-endian, so the built files are
// right only on a little-endian machine.
void Put32(std::string& s, std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::string& s, std::uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }

// The id must have at least four characters, since exactly four are copied. The size field counts
// the body without its padding: "odd" is recorded as 3 but takes 4 bytes after the 8-byte chunk
// header.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  Put32(s, static_cast<std::uint32_t>(body.size()));
  s += body;
  if (body.size() & 1) s += '\0';
  return s;
}

std::string Format(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  std::string f;
  Put16(f, format);
  Put16(f, channels);
  Put32(f, rate);
  // Bytes per second, computed in 32-bit unsigned arithmetic: 44100 x 1 x 16 / 8 = 88200. A huge
  // rate wraps silently, which one of the refusal cases relies on.
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(f, bits);
  return Chunk("fmt ", f);
}

std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8 bytes of id and size but counts "WAVE", hence the 4.
  Put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

// Mono 16-bit in the extensible format, its samples of the sub-format `code`
// (1: integer PCM, 3: IEEE float).
std::string Extensible(std::uint16_t code) {
  std::string f = Format(0xFFFE, 1, 44100, 16).substr(8);  // the plain chunk's 16 bytes
  // The number of extension bytes that follow: 2 + 4 + 2 + 14 = 22, for a chunk body of 40 bytes
  // in all.
  Put16(f, 22);
  Put16(f, 16);
  Put32(f, 4);
  Put16(f, code);
  // The explicit length is needed because the literal begins with a zero byte, at which a plain C
  // string would end.
  f += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  return Riff(Chunk("fmt ", f) + Chunk("data", "xxxx"));
}

TEST(Wav, ReadsPlainPcmLayouts) {
  // Seconds follow from the byte count: 22000 Hz x 2 channels x 1 byte is 44000 bytes a second, so
  // 11000 bytes last 0.25 s.
  struct Case { std::uint16_t channels, bits; std::uint32_t rate; size_t bytes; float seconds; };
  for (const Case& c : {Case{1, 16, 44100, 88200, 1.0f}, Case{2, 8, 22000, 11000, 0.25f}, Case{2, 16, 8000, 32000, 1.0f}}) {
    std::string file = Riff(Format(1, c.channels, c.rate, c.bits) + Chunk("data", std::string(c.bytes, '\x01')));
    std::string error;
    auto wav = ParseWav(file, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, c.channels);
    EXPECT_EQ(wav->bitsPerSample, c.bits);
    EXPECT_EQ(wav->sampleRate, int(c.rate));
    EXPECT_FLOAT_EQ(wav->Seconds(), c.seconds);
  }
}

TEST(Wav, ReadsIntegerPcmInTheExtensibleFormat) {
  std::string error;
  auto wav = ParseWav(Extensible(1), error);
  ASSERT_TRUE(wav) << error;
  // The samples are counted in bytes: "xxxx" is two 16-bit samples.
  EXPECT_EQ(wav->samples.size(), 4u);
}

TEST(Wav, SkipsUnknownChunksWithTheirPadding) {
  // The 3-byte body is followed by a pad byte. A parser that stepped by the stated size alone
  // would read the next id one byte early and miss the data chunk.
  std::string file = Riff(Format(1, 1, 1000, 16) + Chunk("LIST", "odd") + Chunk("data", std::string(10, '\0')));
  std::string error;
  auto wav = ParseWav(file, error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->samples.size(), 10u);
}

TEST(Wav, TruncatedDataPlaysWhatIsThereInWholeFrames) {
  std::string file = Riff(Format(1, 2, 1000, 16) + Chunk("data", std::string(400, '\0')));
  // Leaves 197 of the 400 bytes the header still promises. A stereo 16-bit frame is 4 bytes, so 49
  // whole frames, 196 bytes, remain.
  file.resize(file.size() - 203);  // cut mid-frame
  std::string error;
  auto wav = ParseWav(file, error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->samples.size() % 4, 0u);
  EXPECT_EQ(wav->samples.size(), 196u);
}

TEST(Wav, RefusesWhatItCannotPlay) {
  struct Case { std::string bytes; std::string reason; };
  const Case cases[] = {
      {"not a wav file at all", "RIFF"},
      {Riff(Format(2, 1, 44100, 4) + Chunk("data", "xx")), "compressed"},
      {Riff(Format(1, 6, 44100, 16) + Chunk("data", "xx")), "unsupported"},
      {Riff(Format(1, 1, 44100, 24) + Chunk("data", "xx")), "unsupported"},
      {Riff(Chunk("data", "xxxx") + Format(1, 1, 44100, 16)), "before the format"},
      {Riff(Format(1, 1, 44100, 16)), "no data"},
      {Riff(Format(1, 0, 44100, 16) + Chunk("data", "xx")), "0 channels"},
      {Riff(Format(1, 8, 44100, 16) + Chunk("data", "xx")), "8 channels"},
      {Riff(Format(1, 1, 44100, 0) + Chunk("data", "xx")), "0 bits"},
      {Riff(Format(3, 1, 44100, 32) + Chunk("data", "xxxx")), "floating-point WAV (format 3)"},
      {Riff(Format(1, 1, 0, 16) + Chunk("data", "xx")), "0 Hz"},
      {Riff(Format(1, 1, 2000000000, 16) + Chunk("data", "xx")), "2000000000 Hz"},
      {Riff(Format(1, 2, 1073741824, 16) + Chunk("data", "xxxx")), "1073741824 Hz"},  // rate x block wraps to 0
      {Riff(Format(1, 1, 44100, 16) + Chunk("data", "")), "holds no samples"},
      {Riff(Format(1, 2, 44100, 16) + Chunk("data", "xx")), "holds no samples"},  // less than one frame
      {Extensible(3), "not integer PCM"},
      {Riff(Format(1, 1, 44100, 16) + Chunk("data", std::string(kMaxWavBytes + 2, '\0'))), "more than 67108864"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWav(c.bytes, error));
    // Checking the reason as well as the refusal shows that a case failed for its own fault and
    // not for some other one.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(Wav, TheGamesOwnClipsAreMono16Bit) {
  std::filesystem::path dir = std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "sounds";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The comparison is exact, so a clip ending in ".WAV" is passed over, as are clips in
    // subfolders.
    if (entry.path().extension() != ".wav") continue;
    std::string error;
    auto wav = ReadWav(entry.path(), error);
    ASSERT_TRUE(wav) << entry.path() << ": " << error;
    EXPECT_EQ(wav->channels, 1) << entry.path() << " would not be positioned in 3D";
    EXPECT_GT(wav->Seconds(), 0.f) << entry.path();
    ++checked;
  }
  // Without this, a folder holding no clips would pass with nothing checked.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace platform
