/*
 * Runs raw bytes through the loaders and checks what comes back, using __builtin_trap to turn a
 * broken promise into a crash the fuzzer or replay test notices. Scene and Image work from memory;
 * Prefs, Scenario and Sound go through one shared scratch folder, clearing it before they write
 * and again when done. Refused input is a normal outcome, so only a result that contradicts itself
 * traps.
 */
#include "fuzz_inputs.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenario.h"
#include "platform/content/images.h"
#include "platform/content/prefs.h"
#include "platform/content/wav.h"
#include "platform/services/audio.h"
#include "testing/test_world.h"

namespace fuzz {

namespace {
// One folder per process, emptied after every input.
const std::filesystem::path& Scratch() {
  // Made on the first call and kept for the process, so targets that use it must run one at a
  // time.
  static const std::filesystem::path dir = platform::MakeTempDir("fuzz");
  return dir;
}

void Clear(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
}

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a caller opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

void Scene(const std::uint8_t* data, std::size_t size) {
  platform::TestWorld t;
  // The explicit size keeps zero bytes inside the input; the result is ignored because the frames
  // run either way.
  t.Load(std::string(reinterpret_cast<const char*>(data), size));
  t.Frames(2);
}

void Prefs(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = Scratch();
  Clear(dir);
  Write(dir / "prefs.json", data, size);
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.dataDir = dir;
  // Declared outside the block because the first world is gone before the second opens the same
  // folder.
  bool keptOut = false;
  {
    platform::TestWorld t(o);
    platform::Prefs& p = t.world.prefs();
    for (const auto& [key, v] : p.Entries()) (void)p.GetString(key);
    p.SetInt("FuzzedKey", 12345);
    t.Frames(1);
    keptOut = p.KeptOut();
  }
  // Whatever the file held, what the game saved over it reads back whole.
  platform::TestWorld again(o);
  if (!keptOut && (again.world.prefs().GetInt("FuzzedKey") != 12345 || again.Logged("damaged"))) __builtin_trap();
  Clear(dir);
}

void Scenario(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = Scratch();
  Clear(dir);
  Write(dir / "fuzz.json", data, size);
  app::ScenarioOptions o;
  o.file = dir / "fuzz.json";
  o.dataDir = dir / "data";
  o.assetDir = platform::TestWorld::DefaultOptions().assetDir;
  app::RunScenario(o);
  Clear(dir);
}

void Image(const std::uint8_t* data, std::size_t size) {
  platform::Picture p = platform::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size));
  if (p.Empty()) return;
  // Four bytes per pixel: a 3 x 2 picture must hold exactly 24.
  if (p.width > platform::kMaxPictureSide || p.height > platform::kMaxPictureSide ||
      p.pixels.size() != static_cast<std::size_t>(p.width) * p.height * 4)
    __builtin_trap();
  platform::Picture again = platform::DecodePng(platform::EncodePng(p));
  if (again.width != p.width || again.height != p.height || again.pixels != p.pixels) __builtin_trap();
}

void Sound(const std::uint8_t* data, std::size_t size) {
  std::string error;
  if (auto wav = platform::ParseWav(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
    // Bytes per sample frame: 2 channels at 16 bits give 4, and the data must be a whole number of
    // these.
    const std::size_t frame = static_cast<std::size_t>(wav->channels * wav->bitsPerSample / 8);
    if (wav->samples.size() != wav->dataBytes || wav->dataBytes % frame != 0 || !(wav->Seconds() > 0)) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  const std::filesystem::path& dir = Scratch();
  Clear(dir);
  std::filesystem::create_directories(dir / "sounds");
  // Written even when the parser refused the bytes, so the audio source meets bad files too.
  Write(dir / "sounds" / "fuzz.wav", data, size);
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.assetDir = dir;
  {
    platform::TestWorld t(o);
    t.Load(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "clip": "fuzz", "loop": true, "playOnCreate": true}]}]})");
    t.Frames(3);
  }
  Clear(dir);
}

}  // namespace fuzz
