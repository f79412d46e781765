#pragma once
#include <filesystem>
#include <optional>
#include <string>
namespace desktop {
struct WindowOptions {
  std::string scene;            // "" = first scene of the build list
  bool practice = false;        // start without enemies (the app sets the prefs before)
  int frames = -1;              // stop after N frames (-1 = until quit)
  std::string screenshot;       // with frames: write a PNG of the last frame, then exit
  int width = 1280, height = 720;  // of the window
  std::filesystem::path dataDir;
  std::filesystem::path assetDir;
  unsigned seed = 1;
};
// Opens the window and plays; returns the process exit code. Returns 2 with a
// message on stderr when no display can be opened.
int RunWindowed(const WindowOptions& options);
bool DisplayAvailable();
}
