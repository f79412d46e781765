/*
 * Turns the command line into an Options value in one pass from left to right, then settles the
 * defaults that depend on several options together. The first bad argument ends the pass with
 * nullopt and a message for the caller to print. The asset folder gets its default before the
 * pass, so --assets simply replaces it; the data folder gets its default afterwards, because a
 * scenario must leave it empty. When an option with a value is repeated, the last one wins.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

#include "app/install_dirs.h"

namespace app {

namespace {
// Accepts a plain decimal number that fills the whole string: "12x" fails because parsing stops
// before the x, and "", "+5" and " 5" fail because no number starts there. A number too big for
// long long is reported through ec. `out` may be changed even when the result is false, so use it
// only on success.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}
}  // namespace

// The defaults quoted here (600 frames, seed 1, 1280x720) are plain text: change them together
// with the code that sets them.
const char* HelpText() {
  return R"(Crone House — a first-person horror game.

Usage: cronehouse [options]
  (no options)             play in a window, from the first scene of the build list
  --scene NAME             start at a scene
  --practice               start the scene without enemies
  --headless               run without a window (with --scene, --frames, --seed, --stats)
  --frames N               stop after N frames (headless default: 600)
  --seed N                 seed of the game's random numbers (default 1)
  --stats                  print frame statistics (median, p10, p90, time by part of the frame)
                           when a headless run or a scenario ends
  --screenshot FILE        with --frames: write a PNG of the last frame and exit
  --window-size WxH        the window's size for this run, whatever resolution the options ask for
                           (default 1280x720; e.g. 720x1280 for a portrait phone); stores nothing
  --check                  load every scene of the build list and print every content fault,
                           including a level that cannot be finished (an item a lock needs out
                           of reach of the player's start, a lock whose item lies behind itself)
  --describe TYPE          print a script type's fields (with docs and defaults) and methods
  --scenario FILE          run an acceptance scenario (headless unless --window)
  --progress               with --scenario: print each step as it runs
  --window                 with --scenario: run it in a window
  --demo                   watch the house being finished: its walkthrough in a window, at real speed
  --gles                   draw with OpenGL ES 3.0 (the phones' GL) instead of OpenGL 3.3
  --hash                   with --scenario: print a hash of the state of every frame
  --absolute-paths         with --scenario: screenshot steps may write to absolute paths
  --data-dir DIR           where saves, preferences, photographs and the log (cronehouse.log) live
                           (default $XDG_DATA_HOME/cronehouse or ~/.local/share/cronehouse)
  --log                    print the game's log on the terminal as well
  --assets DIR             the asset folder (default: share/cronehouse/assets beside the
                           installed program, else the one the game was built from)
  --help, --version
)";
}

// A variable that is set but empty counts as unset. With neither variable, the data goes under the
// current folder.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "cronehouse";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "cronehouse";
  return std::filesystem::current_path() / ".cronehouse";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  o.assetDir = DefaultAssetDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like, so "--scene --stats" names a scene
    // "--stats". Moving `i` on keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    // --help and --version only set a flag; the pass goes on, so an unknown option after them is
    // still an error.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--window") o.window = true;
    else if (a == "--check") o.check = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--progress") o.progress = true;
    else if (a == "--practice") o.practice = true;
    else if (a == "--log") o.log = true;
    else if (a == "--demo") o.demo = true;
    else if (a == "--gles") o.gles = true;
    else if (a == "--hash") o.hash = true;
    else if (a == "--absolute-paths") o.absolutePaths = true;
    else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
    else if (a == "--describe") { if (!value(o.describe)) return std::nullopt; }
    else if (a == "--scenario") { if (!value(o.scenario)) return std::nullopt; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
    else if (a == "--data-dir") { if (!value(v)) return std::nullopt; o.dataDir = v; o.dataDirGiven = !v.empty(); }
    else if (a == "--assets") { if (!value(v)) return std::nullopt; o.assetDir = v; }
    else if (a == "--window-size") {
      if (!value(v)) return std::nullopt;
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      // The split is at the first x: "720x1280" gives 720 and 1280, while "720x12x8" fails on
      // "12x8". The npos test must come first, since without an x there is nothing to split.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) || !ParseInt(v.substr(x + 1), 64, 16384, h)) {
        error = "--window-size takes WIDTHxHEIGHT (64 to 16384 each), got '" + v + "'";
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
      o.windowSizeGiven = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Negative counts are refused, which leaves -1 free to mean that --frames was not given.
      if (!ParseInt(v, 0, 100000000, n)) { error = "--frames takes a whole number, got '" + v + "'"; return std::nullopt; }
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 4294967295LL, n)) { error = "--seed takes a whole number, got '" + v + "'"; return std::nullopt; }
      o.seed = static_cast<unsigned>(n);
      // Tells "--seed 1" from the default 1, so that a scenario's own seed gives way only to a
      // seed that was asked for.
      o.seedGiven = true;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Done after the pass so that --demo wins over --scenario in either order, and before the data
  // folder's default, which looks at `scenario`.
  if (o.demo) {
    o.scenario = DemoScenario().string();
    o.window = true;
  }
  // A scenario without --data-dir gets a fresh folder of its own instead.
  if (o.dataDir.empty() && o.scenario.empty()) o.dataDir = DefaultDataDir();
  // A screenshot needs a last frame to be taken from. An explicit --frames, even 0, is kept.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 120;
  return o;
}

}  // namespace app
