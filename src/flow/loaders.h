#pragma once
// Scene changes behind something to look at. Intro counts whole seconds of
// game time and opens build index 1; LoadingScreen starts the level at build
// index 7 with or without the enemy ("BunnyOn") behind a loading picture;
// LoadScene loads a scene by name in the background while its bar grows.
#include <memory>
#include <string>

#include "platform/content/scene_manager.h"
#include "platform/core/script.h"
#include "platform/services/ui.h"

namespace game {

class Intro : public platform::Script {
 public:
  int waitTime = 0;

  void OnStart() override;
  static void Describe(platform::TypeBuilder<Intro>& t);

 private:
  platform::Routine CountDown();
};

class LoadingScreen : public platform::Script {
 public:
  platform::Ref<platform::Entity> loadingScreen;
  platform::Ref<platform::Slider> loadingbar;
  platform::Ref<platform::Text> progressText;

  // The index is accepted for the buttons' sake; the level is always index 7.
  void LoadLevel(int sceneIndex);
  void LoadLevelPraciceMode(int sceneIndex);

  static void Describe(platform::TypeBuilder<LoadingScreen>& t);

 private:
  platform::Routine Loading();
};

class LoadScene : public platform::Script {
 public:
  std::shared_ptr<platform::SceneLoad> async;
  bool isLoading = false;
  std::string levelName;
  platform::Ref<platform::Image> lineBar;

  void OnFrame() override;
  // The routine the menu starts on this script to begin the load.
  platform::Routine _Start();

  static constexpr float kBarWidth = 722;
  static void Describe(platform::TypeBuilder<LoadScene>& t);
};

}  // namespace game
