#include "app/install_dirs.h"

namespace app {

namespace {
namespace fs = std::filesystem;

// The installed data folder beside the running program, or empty when the
// program does not run from an install (the build tree, say).
fs::path InstalledDataDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const fs::path dir = (exe.parent_path() / CRONEHOUSE_INSTALLED_DATA).lexically_normal();
  return fs::is_regular_file(dir / "assets" / "build.json", ec) ? dir : fs::path();
}
}  // namespace

fs::path DefaultAssetDir() {
  const fs::path installed = InstalledDataDir();
  return installed.empty() ? fs::path(CRONEHOUSE_ASSET_DIR) : installed / "assets";
}

fs::path DemoScenario() {
  const fs::path installed = InstalledDataDir();
  return installed.empty() ? fs::path(CRONEHOUSE_DEMO_SCENARIO) : installed / "walkthrough_House.json";
}

}  // namespace app
