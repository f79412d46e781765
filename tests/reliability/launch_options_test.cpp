// What the command line's own launch options may and may not change: a level
// started with --scene or --practice plays in its mode for the run, and the
// player's stored mode is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/start.h"
#include "flow/pref_keys.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "testing/test_world.h"

namespace app {
namespace {

StartOptions HouseStart(const std::filesystem::path& dataDir) {
  StartOptions s;
  s.scene = "House";
  s.world.dataDir = dataDir;
  s.world.assetDir = CRONEHOUSE_ASSET_DIR;
  return s;
}

// The stored mode, as a fresh start from the same data folder reads it.
std::optional<int> StoredMode(const std::filesystem::path& dataDir) {
  platform::WorldOptions o = platform::TestWorld::DefaultOptions();
  o.dataDir = dataDir;
  platform::TestWorld again(o);
  if (!again.world.prefs().HasKey("BunnyOn")) return std::nullopt;
  return again.world.prefs().GetInt("BunnyOn");
}

TEST(LaunchOptions, SceneAndPracticeHoldTheModeForTheRunAndLeaveTheStoredOneAlone) {
  struct Case {
    std::optional<int> stored;  // the player's mode before the launch
    bool directStart, practice;
    bool croneShown;
  } cases[] = {
      {std::nullopt, true, false, true}, {0, true, false, true},  {1, true, true, false},
      {std::nullopt, true, true, false}, {1, false, false, true}, {0, false, false, false},
  };
  for (const Case& c : cases) {
    const std::filesystem::path dir = platform::MakeTempDir("launch");
    if (c.stored) {
      platform::WorldOptions o = platform::TestWorld::DefaultOptions();
      o.dataDir = dir;
      platform::TestWorld before(o);
      before.world.prefs().SetInt("BunnyOn", *c.stored);
      before.world.prefs().SaveIfChanged();
    }
    const std::string what = "stored " + (c.stored ? std::to_string(*c.stored) : std::string("none")) +
                             (c.directStart ? " --scene" : "") + (c.practice ? " --practice" : "");
    {
      StartOptions s = HouseStart(dir);
      s.directStart = c.directStart;
      s.practice = c.practice;
      Started started = OpenWorld(s);
      ASSERT_TRUE(started.world) << what;
      platform::World& world = *started.world;
      for (int i = 0; i < 3; ++i) world.Frame(1.f / 60);
      EXPECT_EQ(world.Find("Crone")->ActiveSelf(), c.croneShown) << what;
      world.prefs().SaveIfChanged();
    }
    EXPECT_EQ(StoredMode(dir), c.stored) << what << ": the player's stored mode is untouched";
    std::filesystem::remove_all(dir);
  }
}

// Within the run the player's own choice on the loading screen takes over
// from the launch option, and is stored as the choice always was.
TEST(LaunchOptions, TheLoadingScreensChoiceEndsTheHoldAndIsStored) {
  const std::filesystem::path dir = platform::MakeTempDir("launch");
  {
    StartOptions s = HouseStart(dir);
    s.directStart = true;
    Started started = OpenWorld(s);
    ASSERT_TRUE(started.world);
    EXPECT_EQ(game::EnemiesOn(*started.world), 1);
    game::StoreEnemiesOn(*started.world, 0);
    EXPECT_EQ(game::EnemiesOn(*started.world), 0);
    started.world->prefs().SaveIfChanged();
  }
  EXPECT_EQ(StoredMode(dir), std::optional<int>(0));
  std::filesystem::remove_all(dir);
}

// The game played from the command line serves advertisements by the
// shipped settings (a frequency cap); other starts keep the provider's own.
TEST(LaunchOptions, PlayUsesTheShippedAdvertisingSettings) {
  for (bool shipped : {false, true}) {
    StartOptions s = HouseStart({});
    s.shippedAdSettings = shipped;
    Started started = OpenWorld(s);
    ASSERT_TRUE(started.world);
    EXPECT_EQ(started.world->ads().Config().capSeconds, shipped ? 120.f : 0.f) << shipped;
    EXPECT_TRUE(started.faults.empty()) << started.faults.front().ToString();
  }
}

}  // namespace
}  // namespace app
