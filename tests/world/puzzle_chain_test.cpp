// The content check's walk of a level's puzzle chain, on a small level (one
// key, one locked door) and its broken copies.
#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"
#include "world/puzzle_chain.h"

namespace {

struct Checked {
  std::unique_ptr<platform::World> world;
  std::vector<platform::ContentFault> load, chain;
  std::string Text() const {
    std::string s;
    for (const auto& f : chain) s += f.ToString() + "\n";
    return s;
  }
};

Checked Load(const std::string& file) {
  Checked c;
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  c.world = std::make_unique<platform::World>(game::GameTypes(), o);
  EXPECT_TRUE(c.world->scenes().LoadFile(std::string(CRONEHOUSE_ASSET_DIR) + "/" + file, &c.load));
  return c;
}

void CheckChain(Checked& c, const std::string& scene) { game::CheckPuzzleChain(*c.world, scene, c.chain); }

TEST(PuzzleChain, ShippedStageIsClean) {
  Checked c = Load("scenes/stage1.json");
  CheckChain(c, "Stage1");
  EXPECT_TRUE(c.chain.empty()) << c.Text();
}

struct BrokenCase {
  const char* file;
  const char* scene;
  const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.scene; }

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsOneFaultNamingItemAndLock) {
  Checked c = Load(GetParam().file);
  ASSERT_TRUE(c.load.empty()) << c.load.front().ToString();
  CheckChain(c, GetParam().scene);
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenLevel,
    ::testing::Values(
        // The key sits on a floor of its own, far from the rooms.
        BrokenCase{"scenes/fixtures/check_key_island.json", "CheckKeyIsland",
                   "CheckKeyIsland: 'Key1' (needed by lock 'LockedDoor/Lock') is not reachable on the navigation mesh "
                   "from the player's start"},
        // The key lies in the room that its own lock opens: a few steps away,
        // but only through the shut door.
        BrokenCase{"scenes/fixtures/check_key_behind_door.json", "CheckKeyBehindDoor",
                   "CheckKeyBehindDoor: 'Key1' (needed by lock 'LockedDoor/Lock') lies behind 'LockedDoor', opened by "
                   "that same lock: the puzzle chain cannot be completed"}));

// No object of the level gives what the lock waits for.
TEST(PuzzleChain, MissingItemNamesTheLockAndTheFlag) {
  Checked c = Load("scenes/stage1.json");
  c.world->Find("Key1")->SetTag("Untagged");
  CheckChain(c, "Stage1");
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(), "Stage1: lock 'LockedDoor/Lock' needs 'hasKey1', which no item of the level gives");
}

// The same key, hidden at the start (a script shows it later), still counts:
// it is in the level.
TEST(PuzzleChain, HiddenItemStillCounts) {
  Checked c = Load("scenes/stage1.json");
  c.world->Find("Key1")->SetActive(false);
  CheckChain(c, "Stage1");
  EXPECT_TRUE(c.chain.empty()) << c.Text();
}

// A lock out of reach of the start is a fault of its own.
TEST(PuzzleChain, LockOutOfReach) {
  Checked c = Load("scenes/fixtures/check_key_island.json");
  c.world->Find("Key1")->transform().SetPosition({0.7f, 0.8f, 6.1f});
  c.world->Find("LockedDoor")->transform().SetPosition({30, 0, 6});
  CheckChain(c, "CheckKeyIsland");
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(),
            "CheckKeyIsland: lock 'LockedDoor/Lock' is not reachable on the navigation mesh from the player's start");
}

// A level without a player is no level: nothing to walk.
TEST(PuzzleChain, SceneWithoutPlayerIsSkipped) {
  Checked c = Load("scenes/main_menu.json");
  CheckChain(c, "MainMenu");
  EXPECT_TRUE(c.chain.empty()) << c.Text();
}

}  // namespace
