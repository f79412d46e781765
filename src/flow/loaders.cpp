/*
 * Three ways of changing scene, each run as a routine so that frames go on meanwhile. Intro waits
 * and then loads; LoadingScreen stores the enemy choice before it starts the level; LoadScene
 * keeps its load in a shared handle that the routine waits on and OnFrame reads for the bar.
 */
#include "flow/loaders.h"

#include "flow/pref_keys.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace game {

void Intro::OnStart() { StartRoutine(CountDown()); }

platform::Routine Intro::CountDown() {
  // A waitTime of 3 gives three waits of one second and ends at 0; 0 or less skips the loop.
  while (waitTime >= 1) {
    --waitTime;
    co_await platform::Seconds(1);
  }
  world().scenes().LoadScene(1);
}

void Intro::Describe(platform::TypeBuilder<Intro>& t) {
  t.Doc("Counts down whole seconds, then opens the scene at build index 1.");
  t.Field("waitTime", &Intro::waitTime, "Seconds before the menu opens (0 or less: at once).");
}

void LoadingScreen::LoadLevel(int) {
  // Stored ahead of the load, so the choice is in place before the level starts.
  StoreEnemiesOn(world(), 1);
  StartRoutine(Loading());
}

void LoadingScreen::LoadLevelPraciceMode(int) {
  StoreEnemiesOn(world(), 0);
  StartRoutine(Loading());
}

platform::Routine LoadingScreen::Loading() {
  world().scenes().LoadSceneAsync(7);
  if (loadingScreen) loadingScreen->SetActive(true);
  co_await platform::NextFrame();
}

void LoadingScreen::Describe(platform::TypeBuilder<LoadingScreen>& t) {
  t.Doc("Starts the level at build index 7 behind a loading picture, with the enemy or in practice mode.");
  t.Field("loadingScreen", &LoadingScreen::loadingScreen, "Shown while the level loads.").Required();
  t.Field("loadingbar", &LoadingScreen::loadingbar, "Wired but not driven.");
  t.Field("progressText", &LoadingScreen::progressText, "Wired but not driven.");
  t.Method("LoadLevel", &LoadingScreen::LoadLevel);
  t.Method("LoadLevelPraciceMode", &LoadingScreen::LoadLevelPraciceMode);
}

// Whoever starts this sets isLoading first, as Menu does; it is cleared here once the load is
// done, which stops the bar.
platform::Routine LoadScene::_Start() {
  async = world().scenes().LoadSceneAsync(levelName);
  while (!async->isDone) co_await platform::NextFrame();
  isLoading = false;
}

void LoadScene::OnFrame() {
  // The flag can be up before the routine has made the load, hence the test of async.
  if (!isLoading || !async || !lineBar) return;
  // The width is a share of kBarWidth: a progress of 0.5 gives 361.
  if (auto rect = lineBar->entity().GetComponent<platform::UiRect>())
    rect->sizeDelta.x = async->progress * kBarWidth;
}

void LoadScene::Describe(platform::TypeBuilder<LoadScene>& t) {
  t.Doc("Loads levelName in the background; the line bar's width follows the progress.");
  t.Field("isLoading", &LoadScene::isLoading, "True while the bar follows the load.").State();
  t.Field("levelName", &LoadScene::levelName, "The scene to load, by its build-list name.");
  t.Field("lineBar", &LoadScene::lineBar, "Image whose width shows the progress (722 when done).").Required();
}

}  // namespace game
