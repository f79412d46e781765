/*
 * Plays a scenario file against a freshly opened world and turns the outcome into an exit code.
 * The file is checked in full at its top level before a folder or world is made. Preferences, ads
 * and the window are set up in a callback handed to OpenWorld, which reports back through local
 * variables that are examined once OpenWorld returns. After that the steps run in order until one
 * throws. The scratch folder is declared before the world, so it is removed only after the world
 * is destroyed.
 */
#include "app/scenario.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "app/frame_stats.h"
#include "app/scenario_runner.h"
#include "app/start.h"
#include "app/state_hash.h"
#include "platform/content/files.h"
#include "platform/core/json_value.h"
#include "platform/core/world.h"
#include "platform/services/application.h"

namespace app {

using platform::Value;

namespace {

// A folder made with mkdtemp for one run; removed when the run ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    // mkdtemp writes the folder's real name over the six X's in place, so it needs a writable
    // string. On failure `path` stays empty, which RunScenario tests.
    std::string pattern = (std::filesystem::temp_directory_path() / "cronehouse-scenario-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    // The error_code form keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The file's own keys: a misspelt one, or a value of the wrong kind, would
// otherwise run a different scenario than its author meant.
std::string HeaderProblem(const Value& doc) {
  static const char* const kKeys[] = {"scene", "seed", "prefs", "ads", "steps", "expect_failure"};
  for (const auto& [key, value] : doc.AsObject()) {
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return "unknown key \"" + key + "\"";
  }
  if (doc.Has("scene") && !doc["scene"].IsString()) return "scene must be a scene file's name, got " + doc["scene"].ToString();
  if (doc.Has("seed")) {
    const Value& seed = doc["seed"];
    // A seed of 1.5 is refused because floor gives 1. The range check also keeps RunScenario's
    // later cast to unsigned well defined.
    const double n = seed.IsNumber() ? seed.AsNumber() : -1;
    if (!seed.IsNumber() || n < 0 || n > 4294967295.0 || n != std::floor(n))
      return "seed must be a whole number from 0 to 4294967295, got " + seed.ToString();
  }
  for (const char* key : {"prefs", "ads"})
    if (doc.Has(key) && !doc[key].IsObject()) return std::string(key) + " must be an object, got " + doc[key].ToString();
  if (doc.Has("expect_failure") && !doc["expect_failure"].IsString())
    return "expect_failure must be a string, got " + doc["expect_failure"].ToString();
  return {};
}

}  // namespace

// Returns 0 when every step passes, 1 when a step fails, and 2 when the scenario could not be
// started.
int RunScenario(const ScenarioOptions& options) {
  auto text = platform::ReadWholeFile(options.file);
  if (!text) {
    std::fprintf(stderr, "cannot read scenario %s\n", options.file.c_str());
    return 2;
  }
  std::string error;
  auto doc = platform::ParseJson(*text, &error);
  if (!doc || !doc->IsObject() || !(*doc)["steps"].IsArray()) {
    std::fprintf(stderr, "%s: not a scenario (%s)\n", options.file.c_str(), error.empty() ? "needs a \"steps\" list" : error.c_str());
    return 2;
  }
  if (std::string why = HeaderProblem(*doc); !why.empty()) {
    std::fprintf(stderr, "%s: not a scenario (%s)\n", options.file.c_str(), why.c_str());
    return 2;
  }
  // Without a named folder each run starts in an empty one of its own, so
  // stored keys of an earlier run cannot leak in and the player's own data
  // is never touched. Only a folder made here is removed again.
  std::optional<ScratchFolder> scratch;
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    scratch.emplace();
    if (scratch->path.empty()) {
      std::fprintf(stderr, "cannot make a temporary data folder for the scenario\n");
      return 2;
    }
    dataDir = scratch->path;
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
  }

  std::string name = options.file.filename().string();
  StartOptions start;
  start.world.dataDir = dataDir;
  start.world.assetDir = options.assetDir;
  start.world.echoLog = options.progress;
  // --seed wins over the file's seed, and 1 is the last resort: with "seed": 7 in the file,
  // "--seed 1" still gives 1.
  start.world.seed = options.seedGiven ? options.seed : (*doc)["seed"].IsNumber() ? static_cast<unsigned>((*doc)["seed"].AsNumber()) : 1u;
  if ((*doc)["scene"].IsString()) start.scene = (*doc)["scene"].AsString();
  // A scenario's scene is content: a path inside the assets folder.
  if (std::string why = platform::PathProblem(start.scene); !start.scene.empty() && !why.empty()) {
    std::fprintf(stderr, "%s: scene: %s (scene files are inside the assets folder)\n", name.c_str(), why.c_str());
    return 2;
  }
  std::function<void()> afterFrame;
  // Starts true so that a run without a window does not count as a failed one.
  bool presented = true;
  std::string setupError;
  // Exceptions are caught here and kept as text, so they do not unwind through OpenWorld; the run
  // is then refused below.
  start.beforeScene = [&](platform::World& w) {
    try {
      if (doc->Has("prefs")) SetPrefs(w, (*doc)["prefs"]);
      if (doc->Has("ads")) SetAds(w, (*doc)["ads"]);
    } catch (const Failure& f) {
      setupError = f.message;
    } catch (const std::exception& e) {
      setupError = std::string("bad \"prefs\" or \"ads\": ") + e.what();
    }
    // An empty function from `present` means there is no window; a valid one becomes the hook run
    // after frames.
    if (options.present) presented = static_cast<bool>(afterFrame = options.present(w));
  };
  Started started = OpenWorld(start);
  if (!presented) return 2;
  if (!setupError.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), setupError.c_str());
    return 2;
  }
  // Stricter than headless play: any fault at all stops the run, even when ReportStart accepts the
  // start.
  if (!ReportStart(started, name + ": ") || !started.faults.empty()) {
    std::fprintf(stderr, "%s: scene \"%s\" did not load cleanly\n", name.c_str(), started.scene.c_str());
    return 2;
  }
  platform::World& world = *started.world;
  Runner runner(world, options);
  StateHash hash;
  if (options.hash) {
    // Dates of saves and the menu's clock are state too: when hashing, the
    // wall clock is the run's own (a fixed moment plus the game's real time).
    world.app().SetClock([&world] { return std::time_t(1798000000) + static_cast<std::time_t>(world.time.unscaledTime); });
    // The window's hook is moved into the new one and runs first, then the frame is hashed.
    // `after` is empty in a run without a window. This wrapping has to come before the hook is
    // handed to the runner, which empties `afterFrame`.
    afterFrame = [after = std::move(afterFrame), &hash, &world] {
      if (after) after();
      hash.AddFrame(world);
    };
  }
  runner.SetAfterFrame(std::move(afterFrame));
  FrameStats stats(world, options.stats);
  auto printHash = [&] {
    if (options.hash) std::printf("state hash %s over %lld frames\n", hash.Text().c_str(), hash.Frames());
  };

  try {
    const auto& steps = (*doc)["steps"].AsArray();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (options.progress) std::printf("step %zu/%zu: %s\n", i + 1, steps.size(), steps[i].ToString().c_str());
      RunStep(runner, steps[i]);
    }
  } catch (const Failure& f) {
    // The frame statistics and the hash are printed on failure too, covering the frames up to the
    // failed step.
    std::printf("FAIL %s at frame %lld, game time %.2f s: %s\n", name.c_str(), world.time.frameCount, world.time.time, f.message.c_str());
    stats.Print();
    printHash();
    return 1;
  } catch (const std::exception& e) {
    // Other exceptions are reported as a bad step, yet still return 1, because the run had already
    // begun.
    std::printf("FAIL %s at frame %lld, game time %.2f s: bad step: %s\n", name.c_str(), world.time.frameCount, world.time.time, e.what());
    stats.Print();
    printHash();
    return 1;
  }
  std::printf("PASS %s: %zu steps, %d expectations, %lld frames, %.2f s of game time\n", name.c_str(),
              (*doc)["steps"].AsArray().size(), runner.Expectations(), world.time.frameCount, world.time.time);
  stats.Print();
  printHash();
  return 0;
}

}  // namespace app
