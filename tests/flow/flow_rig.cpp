/*
 * Builds a throwaway game on disk for the flow tests and starts worlds on it. The constructor
 * first writes a one-object scene for each build list name, then overwrites Menu and Level with
 * the fixtures. Start points a TestWorld at the folder, so what one world stores in the data
 * folder is there for the next. The folder must outlive the worlds started on it, because its
 * destructor deletes the whole tree.
 */
#include "flow_rig.h"

#include <fstream>
#include <stdexcept>

#include "platform/content/files.h"

namespace flowtest {

namespace fs = std::filesystem;

std::string FixtureText(const std::string& file) {
  auto text = platform::ReadWholeFile(fs::path(CRONEHOUSE_ASSET_DIR) / "scenes/fixtures" / file);
  if (!text) throw std::runtime_error("no fixture " + file);
  return *text;
}

GameFolder::GameFolder() : root_(platform::MakeTempDir("flow-game")) {
  assets = root_ / "assets";
  data = root_ / "data";
  fs::create_directories(assets / "scenes");
  fs::create_directories(data);
  // The sounds and sprites the fixtures name: files of the folder's own (hard
  // links where the disk allows), since the game follows no link out of it.
  for (const char* folder : {"sounds", "sprites"}) {
    fs::create_directories(assets / folder);
    for (const auto& e : fs::directory_iterator(fs::path(CRONEHOUSE_ASSET_DIR) / folder)) {
      std::error_code ec;
      // Linking fails when the temporary folder is on another file system; the error code form
      // reports that without throwing, and the file is copied instead.
      fs::create_hard_link(e.path(), assets / folder / e.path().filename(), ec);
      if (ec) fs::copy_file(e.path(), assets / folder / e.path().filename());
    }
  }
  for (const auto& name : kScenes)
    WriteScene(name, R"({"name": ")" + name + R"(", "objects": [{"name": ")" + name + R"(Marker"}]})");
  std::string menu = FixtureText("menu_main.json");
  auto at = menu.find(R"("levelName": "Sandbox")");
  if (at == std::string::npos) throw std::runtime_error("the menu fixture no longer loads Sandbox");
  // 22 is the length of the text searched for: 11 for the quoted key, 2 for colon and space, 9 for
  // the quoted value.
  menu.replace(at, 22, R"("levelName": "Level")");
  WriteScene("Menu", menu);
  WriteScene("Level", FixtureText("flow_level.json"));
  WriteLinks("{}");
}

GameFolder::~GameFolder() {
  std::error_code ec;
  // With the error code form a failed removal does not throw out of the destructor.
  fs::remove_all(root_, ec);
}

void GameFolder::WriteScene(const std::string& name, const std::string& json) const {
  std::ofstream(assets / "scenes" / (name + ".json")) << json;
}

void GameFolder::WriteLinks(const std::string& linksJson) const {
  std::string list = R"({"links": )" + linksJson + R"(, "scenes": [)";
  for (size_t i = 0; i < kScenes.size(); ++i)
    list += std::string(i ? ", " : "") + R"({"name": ")" + kScenes[i] + R"(", "file": "scenes/)" + kScenes[i] + R"(.json"})";
  std::ofstream(assets / "build.json") << list << "]}";
}

std::unique_ptr<platform::TestWorld> GameFolder::Start(const std::string& scene) const {
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.assetDir = assets;
  o.dataDir = data;
  auto t = std::make_unique<platform::TestWorld>(o);
  std::vector<platform::ContentFault> faults;
  // A load that succeeds but still reports a fault throws too, so a broken fixture stops the test
  // at its start.
  if (!t->world.scenes().LoadBuildList(&faults) || !t->world.scenes().LoadNow(scene, &faults) || !faults.empty())
    throw std::runtime_error("scene " + scene + " did not load cleanly: " + (faults.empty() ? "" : faults[0].ToString()));
  return t;
}

}  // namespace flowtest
