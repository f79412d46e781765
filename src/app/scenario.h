#pragma once
// Acceptance scenarios: a scene, preferences, and steps of input, waiting and
// expectations (the steps: scenario_steps.cpp). The first failed expectation ends the run
// with its frame and game time printed.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class World;
}

namespace app {

struct ScenarioOptions {
  std::filesystem::path file;
  // Empty: the run gets a fresh temporary folder, removed afterwards. A named
  // folder is used as it is and nothing in it is ever deleted.
  std::filesystem::path dataDir;
  std::filesystem::path assetDir;
  bool progress = false;
  unsigned seed = 1;
  bool seedGiven = false;
  // With --window: given the world, returns what to call after each frame.
  std::function<std::function<void()>(platform::World&)> present;
  bool stats = false;  // --stats: frame statistics after the verdict
  bool hash = false;           // --hash: print the state hash of every frame, folded, at the end
  bool absolutePaths = false;  // --absolute-paths: screenshot steps may name absolute paths
};

// Runs the scenario headless; returns the process exit code (0 passed,
// 1 an expectation failed, 2 the scenario file itself is bad).
int RunScenario(const ScenarioOptions& options);

}  // namespace app
