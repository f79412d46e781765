#pragma once
// The command line (see --help).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false, version = false;
  bool headless = false, window = false;
  bool check = false, stats = false, progress = false;
  bool practice = false;
  bool log = false;   // --log: the log to the terminal too (it always goes to the data folder's log file)
  bool demo = false;  // --demo: the house walkthrough in a window, at real speed
  bool gles = false;
  bool hash = false, absolutePaths = false;
  std::string scene;
  std::string describe;
  std::string scenario;
  std::string screenshot;
  int windowWidth = 1280, windowHeight = 720;  // --window-size
  bool windowSizeGiven = false;  // it wins over the game's resolution for the run
  int frames = -1;
  unsigned seed = 1;
  bool seedGiven = false;
  std::filesystem::path dataDir;
  bool dataDirGiven = false;  // --data-dir named a folder (not empty)
  std::filesystem::path assetDir;
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* HelpText();
// $XDG_DATA_HOME/cronehouse, else ~/.local/share/cronehouse.
std::filesystem::path DefaultDataDir();

}  // namespace app
