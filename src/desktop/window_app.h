#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
namespace platform {
class World;
}
namespace desktop {
struct WindowOptions {
  int frames = -1;              // stop after N frames (-1 = until quit)
  std::string screenshot;       // with frames: write a PNG of the last frame, then exit
  int width = 1280, height = 720;  // of the window
  bool sizeFixed = false;       // --window-size: the game's resolution requests leave the window alone
  std::filesystem::path assetDir;
  bool gles = false;            // OpenGL ES 3.0 rather than OpenGL 3.3 core
};
// Opens the world the application's way; calls `attach` with the new world
// before its scene loads (the window hooks up its sound and log there).
// Returns null, with its faults reported, when the world did not open.
using OpenWorldFn =
    std::function<std::unique_ptr<platform::World>(const std::function<void(platform::World&)>& attach)>;
// Opens the window and plays; returns the process exit code. Returns 2 with a
// message on stderr when no display can be opened.
int RunWindowed(const WindowOptions& options, const OpenWorldFn& open);
bool DisplayAvailable();
}
