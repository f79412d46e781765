#pragma once
// Where the game's own files are: <prefix>/share/cronehouse beside an installed
// <prefix>/bin/cronehouse (so a moved install still finds them), else the
// source tree the program was built from.
#include <filesystem>

namespace app {

std::filesystem::path DefaultAssetDir();
// The house walkthrough --demo plays.
std::filesystem::path DemoScenario();

}  // namespace app
