// cronehouse: play in a window, run headless, check content, describe types,
// run acceptance scenarios.
#include <chrono>
#include <thread>
#include <cstdio>

#include "app/frame_stats.h"
#include "app/options.h"
#include "app/scenario.h"
#include "app/start.h"
#include "game_types.h"
#include "platform/services/application.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/content/scene_manager.h"
#include "platform/content/script_usage.h"
#include "platform/core/text.h"
#include "platform/core/world.h"
#ifdef CRONEHOUSE_HAS_DESKTOP
#include "desktop/package_files.h"
#include "desktop/scenario_window.h"
#include "desktop/window_app.h"
#endif

namespace {

int Describe(const std::string& name) {
  const platform::TypeInfo* t = game::GameTypes().Find(name);
  if (!t) {
    std::fprintf(stderr, "no type '%s'; known types:\n", name.c_str());
    for (const auto* k : game::GameTypes().All()) std::fprintf(stderr, "  %s\n", k->name.c_str());
    return 1;
  }
  std::printf("%s%s%s\n", t->name.c_str(), t->base ? (" : " + t->base->name).c_str() : "", t->doc.empty() ? "" : (" — " + t->doc).c_str());
  std::vector<const platform::TypeInfo*> chain;
  for (const platform::TypeInfo* k = t; k; k = k->base) chain.insert(chain.begin(), k);
  std::printf("fields:\n");
  for (const auto* k : chain)
    for (const auto& f : k->fields) {
      // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict
      // overlap for a literal added to a temporary string.
      std::string range;
      if (f.HasRange()) {
        range = "(";
        range += platform::ToText(f.lo);
        range += " to ";
        range += platform::ToText(f.hi);
        range += ") ";
      }
      std::printf("  %-28s %-22s = %-12s %s%s%s%s\n", f.name.c_str(), f.typeName.c_str(), f.defaultValue.ToString().c_str(),
                  f.required ? "(required) " : "", f.state ? "(state, not in scene files) " : "", range.c_str(), f.doc.c_str());
    }
  std::printf("methods:\n");
  static const char* kArgs[] = {"", "object", "int", "float", "string", "bool"};
  for (const auto* k : chain)
    for (const auto& m : k->methods) std::printf("  %s(%s)\n", m.name.c_str(), kArgs[static_cast<int>(m.arg)]);
  return 0;
}

int Check(const app::Options& o) {
  auto faults = platform::CheckContent(game::GameTypes(), o.assetDir.string(), game::LevelRules());
  for (const auto& f : faults) std::printf("%s\n", f.ToString().c_str());
  // Every script the game registers must be used by a shipped scene: a
  // script no level places is dead code or a level that lost a piece.
  size_t count = faults.size();
  auto unused = platform::UnusedScriptTypes(game::GameTypes(), o.assetDir.string());
  if (!unused.empty()) {
    std::string names;
    for (const auto& n : unused) names += (names.empty() ? "" : ", ") + n;
    std::printf("%zu script type%s no shipped scene uses: %s\n", unused.size(), unused.size() == 1 ? "" : "s",
                names.c_str());
    ++count;
  }
  std::printf("%zu content fault%s\n", count, count == 1 ? "" : "s");
  return count == 0 ? 0 : 1;
}

// How the command line starts a level, for headless play and the window.
app::StartOptions PlayStart(const app::Options& o) {
  app::StartOptions s;
  s.scene = o.scene;
  s.directStart = !o.scene.empty();
  s.practice = o.practice;
  s.shippedAdSettings = true;
  s.world.seed = o.seed;
  s.world.dataDir = o.dataDir;
  s.world.assetDir = o.assetDir;
  s.world.echoLog = o.log;
  if (!o.dataDir.empty()) s.logFile = o.dataDir / "cronehouse.log";
  return s;
}

int Headless(const app::Options& o) {
  app::Started started = app::OpenWorld(PlayStart(o));
  if (!app::ReportStart(started, "cronehouse: ")) return 1;
  platform::World& world = *started.world;
  int frames = o.frames < 0 ? 600 : o.frames;
  app::FrameStats stats(world, o.stats);
  double worst = 0, total = 0;
  for (int i = 0; i < frames && !world.app().QuitRequested(); ++i) {
    auto start = std::chrono::steady_clock::now();
    world.Frame(1.f / 60.f);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    total += ms;
    worst = std::max(worst, ms);
  }
  world.prefs().SaveIfChanged();
  if (o.stats)
    std::printf("scene %s: %d frames, %.2f s of game time, %zu objects, frame %.3f ms average, %.3f ms worst\n",
                world.scenes().ActiveName().c_str(), frames, world.time.time, world.Objects().size(),
                frames ? total / frames : 0.0, worst);
  stats.Print();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "cronehouse: %s\n", error.c_str());
    return 2;
  }
#if defined(__ANDROID__) && defined(CRONEHOUSE_HAS_DESKTOP)
  // Installed as an APK: the assets live inside the package, the data in the
  // app's private folder.
  desktop::UsePackageFiles(parsed->assetDir, parsed->dataDir, parsed->dataDirGiven);
#endif
  const app::Options& o = *parsed;
  if (o.help) {
    std::printf("%s", app::HelpText());
    return 0;
  }
  if (o.version) {
    std::printf("cronehouse %s\n", CRONEHOUSE_VERSION);
    return 0;
  }
  try {
    if (o.check) return Check(o);
    if (!o.describe.empty()) return Describe(o.describe);
    if (!o.scenario.empty()) {
      app::ScenarioOptions so{o.scenario, o.dataDir, o.assetDir, o.progress, o.seed, o.seedGiven, {}, o.stats};
      so.hash = o.hash;
      so.absolutePaths = o.absolutePaths;
      if (o.window) {
#ifdef CRONEHOUSE_HAS_DESKTOP
        so.present = [&o](platform::World& world) {
          std::string error;
          auto after = desktop::PresentInWindow(world, error, o.windowWidth, o.windowHeight, o.gles,
                                                  o.windowSizeGiven);
          if (!after) std::fprintf(stderr, "cronehouse: %s\n", error.c_str());
          if (!after || !o.demo) return after;
          // A demo is watched: one scenario frame (1/60 s of game time) per
          // 1/60 s of real time, instead of as fast as the machine draws.
          return std::function<void()>([after, due = std::chrono::steady_clock::now()]() mutable {
            after();
            due += std::chrono::microseconds(16667);
            auto now = std::chrono::steady_clock::now();
            if (due > now) std::this_thread::sleep_until(due);
            else due = now;  // a slow frame is not made up by rushing the next ones
          });
        };
#else
        std::fprintf(stderr, "cronehouse: built without the window; scenarios run headless\n");
#endif
      }
      return app::RunScenario(so);
    }
    if (o.headless) return Headless(o);
#ifdef CRONEHOUSE_HAS_DESKTOP
    if (!desktop::DisplayAvailable()) {
      std::fprintf(stderr, "cronehouse: no display to open a window on (try --headless)\n");
      return 2;
    }
    desktop::WindowOptions wo;
    wo.frames = o.frames;
    wo.screenshot = o.screenshot;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.sizeFixed = o.windowSizeGiven;
#ifdef __EMSCRIPTEN__
    wo.sizeFixed = true;  // in a page the browser's window decides the size
#endif
    wo.assetDir = o.assetDir;
    wo.gles = o.gles;
    return desktop::RunWindowed(wo, [&o](const std::function<void(platform::World&)>& attach) {
      app::StartOptions start = PlayStart(o);
      start.world.backgroundLoads = true;  // the loading screen keeps drawing while a level loads
      start.beforeScene = attach;
      app::Started started = app::OpenWorld(start);
      app::ReportStart(started, "cronehouse: ");
      return std::move(started.world);
    });
#else
    std::fprintf(stderr, "cronehouse: built without the window; use --headless\n");
    return 2;
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cronehouse: %s\n", e.what());
    return 1;
  }
}
