#pragma once
// The one way a world is opened from the command line: headless play, the
// window and scenarios all come through here, so the build list, the
// direct-start rule and scene names are handled the same everywhere.
//
// A scene ending in ".json" is a scene file: as given when it exists, else
// under the asset folder. Any other scene is a name from the build list; an
// empty one means the first scene of the list.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/scene_manager.h"
#include "platform/core/world.h"

namespace app {

struct StartOptions {
  std::string scene;
  // The level starts as if the loading screen had started it (a scene named
  // on the command line, or practice); scenarios state their own preferences.
  bool directStart = false;
  bool practice = false;
  // The advertising provider plays by the shipped game's settings
  // (assets/ad_settings.json: a network's frequency cap); scenarios and
  // tests keep the provider's own, which cap nothing.
  bool shippedAdSettings = false;
  platform::WorldOptions world;
  // The log is written here as well, from the world's first line (play; a
  // scenario keeps its log in memory).
  std::filesystem::path logFile;
  // Runs after the build list is read and before the scene loads (a window
  // attaches its sound, a scenario sets its preferences).
  std::function<void(platform::World&)> beforeScene;
};

struct Started {
  std::unique_ptr<platform::World> world;  // null when the scene did not load
  std::string scene;                       // the scene asked for, as resolved
  std::filesystem::path assetDir;
  // Every fault of the build list and of the scene, each also logged.
  std::vector<platform::ContentFault> faults;
  bool echoed = false;  // the log went to stdout, faults included
};

Started OpenWorld(const StartOptions& options);

// Prints each fault (unless the log already echoed it), then why the world
// did not open (when it did not), to stderr with `prefix`. Returns true when
// the world opened.
bool ReportStart(const Started& started, const std::string& prefix);

}  // namespace app
