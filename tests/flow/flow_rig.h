#pragma once
// A game folder of the tests' own: an asset folder whose build list puts the
// flow fixture scenes where the game expects them (the menu at index 1, the
// level at index 7), and an empty data folder, so that scene changes and
// restarts happen for real. Both folders are made here and removed here.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "testing/test_world.h"

namespace flowtest {

// Build list of the test game, in index order.
inline const std::vector<std::string> kScenes = {"Intro", "Menu", "Stage1", "Stage2", "Stage3",
                                                 "Stage4", "Start", "Level", "MainMenu", "OutDoorScene"};

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;

  std::filesystem::path assets, data;
  // Replaces a scene's file ("Menu" and "Level" start as the fixtures).
  void WriteScene(const std::string& name, const std::string& json) const;
  // The build list's links (the store and privacy addresses).
  void WriteLinks(const std::string& linksJson) const;
  // A world running this game; a second one on the same folder is a restart.
  std::unique_ptr<platform::TestWorld> Start(const std::string& scene) const;

 private:
  std::filesystem::path root_;
};

// A fixture scene's text from the repository's assets.
std::string FixtureText(const std::string& file);

// Records which clip each source starts.
class ClipLog : public platform::AudioBackend {
 public:
  std::vector<std::string> clips;
  unsigned long long Start(const std::string& path, const platform::AudioSource&, bool, float) override {
    clips.push_back(std::filesystem::path(path).stem().string());
    return clips.size();
  }
  void Stop(unsigned long long) override {}
  void Update(const std::vector<const platform::AudioSource*>&, float) override {}
};

}  // namespace flowtest
