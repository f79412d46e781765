/*
 * Builds a world, prepares it and loads its first scene, collecting content faults along the way
 * instead of stopping at them. The world is handed over once the scene has loaded; otherwise it is
 * destroyed on return, and the faults, scene and asset folder kept in the result let ReportStart
 * explain the failure. The caller's hook runs after the other settings, so it can override them.
 */
#include "app/start.h"

#include <cstdio>

#include "game_types.h"
#include "platform/content/files.h"
#include "platform/services/ads.h"

namespace app {

namespace {

constexpr const char* kAdSettings = "ad_settings.json";

void UseShippedAdSettings(platform::World& world, std::vector<platform::ContentFault>& faults) {
  std::optional<std::string> text = platform::ReadWholeAsset(world.Options().assetDir / kAdSettings);
  // Reading fills a local copy of the current settings, so a file that fails halfway leaves the
  // provider as it was.
  platform::Ads::Settings settings = world.ads().Config();
  std::string error = "missing or unreadable";
  if (text && platform::Ads::ReadSettings(*text, settings, error)) {
    world.ads().Configure(settings);
    return;
  }
  faults.push_back({kAdSettings, "", "", error + "; the advertising provider keeps its own settings"});
  // ReportStart skips the faults when the log was echoed, so this one must reach the log too.
  world.log.Line("Content fault: " + faults.back().ToString());
}

}  // namespace

Started OpenWorld(const StartOptions& options) {
  Started out;
  out.echoed = options.world.echoLog;
  out.assetDir = options.world.assetDir;
  auto world = std::make_unique<platform::World>(game::GameTypes(), options.world);
  std::string error;
  if (!options.logFile.empty() && !world->log.WriteTo(options.logFile, error))
    std::fprintf(stderr, "cronehouse: %s\n", error.c_str());
  // A broken build list is reported, but a scene file can still be played.
  world->scenes().LoadBuildList(&out.faults);
  if (options.shippedAdSettings) UseShippedAdSettings(*world, out.faults);
  if (options.directStart || options.practice) game::MarkDirectStart(*world, options.practice);
  if (options.beforeScene) options.beforeScene(*world);

  std::string scene = options.scene;
  // With an empty build list the name stays empty and neither load below runs.
  if (scene.empty() && !world->scenes().BuildList().empty()) scene = world->scenes().BuildList().front().name;
  out.scene = scene;
  bool loaded = false;
  if (scene.ends_with(".json")) {
    std::filesystem::path file = scene;
    std::error_code ec;
    // With an error code a failed lookup gives false instead of throwing, and the asset folder is
    // tried next.
    if (!std::filesystem::is_regular_file(file, ec)) file = options.world.assetDir / scene;
    out.scene = file.string();
    loaded = world->scenes().LoadFile(out.scene, &out.faults);
  } else if (!scene.empty()) {
    loaded = world->scenes().LoadNow(scene, &out.faults);
  }
  if (loaded) out.world = std::move(world);
  return out;
}

bool ReportStart(const Started& started, const std::string& prefix) {
  if (!started.echoed)
    for (const auto& f : started.faults) std::fprintf(stderr, "%s%s\n", prefix.c_str(), f.ToString().c_str());
  if (started.world) return true;
  std::string assets = started.assetDir.string();
  if (started.scene.empty())
    std::fprintf(stderr, "%sno scene to start: the build list under %s names none\n", prefix.c_str(), assets.c_str());
  else
    std::fprintf(stderr, "%scannot load scene '%s' from %s\n", prefix.c_str(), started.scene.c_str(), assets.c_str());
  return false;
}

}  // namespace app
