// The content check's walk of a level's puzzle chain: a small room with one
// key and one locked door, the shipped levels, and props that lock each other.
#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"
#include "world/puzzle_chain.h"
#include "world/puzzle_props.h"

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

// The fixture: a room whose far half lies behind a door with a key lock,
// and a floor of its own far off. The key lies where each case puts it.
struct KeyCase {
  const char* name;
  platform::vec3 key;
  const char* fault;  // "" none
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyPlacement : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyPlacement, IsProvedOrNamed) {
  Checked c = Load("scenes/fixtures/check_locked_room.json");
  ASSERT_TRUE(c.load.empty()) << c.load.front().ToString();
  c.world->Find("Key1")->transform().SetPosition(GetParam().key);
  CheckChain(c, "CheckLockedRoom");
  if (*GetParam().fault == 0) {
    EXPECT_TRUE(c.chain.empty()) << c.Text();
    return;
  }
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, KeyPlacement,
    ::testing::Values(
        KeyCase{"OnTheFloorInFront", {1, 0.1f, 1}, ""},
        // On a table: above the mesh, still within the ray's reach.
        KeyCase{"OnATableInFront", {-2.5f, 1.05f, 0}, ""},
        // On a floor of its own, far beyond the ray.
        KeyCase{"OnTheIsland", {30, 0.1f, 0}, "CheckLockedRoom: 'Key1' (needed by lock 'LockedDoor/Lock') is not "
                                              "reachable on the navigation mesh from the player's start"},
        // A few steps away, but only through the shut door it opens.
        KeyCase{"BehindItsOwnDoor", {0, 0.1f, 6}, "CheckLockedRoom: 'Key1' (needed by lock 'LockedDoor/Lock') lies "
                                                  "behind 'LockedDoor', opened by that same lock: the puzzle chain "
                                                  "cannot be completed"}),
    [](const auto& info) { return std::string(info.param.name); });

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
  Checked c = Load("scenes/fixtures/check_locked_room.json");
  c.world->Find("LockedDoor")->transform().SetPosition({30, 0, 0});
  CheckChain(c, "CheckLockedRoom");
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(),
            "CheckLockedRoom: lock 'LockedDoor/Lock' is not reachable on the navigation mesh from the player's start");
}

// A level without a player is no level: nothing to walk.
TEST(PuzzleChain, SceneWithoutPlayerIsSkipped) {
  Checked c = Load("scenes/main_menu.json");
  CheckChain(c, "MainMenu");
  EXPECT_TRUE(c.chain.empty()) << c.Text();
}

}  // namespace

namespace {

// Two props that each free what the other needs: the safe holds the plunger
// that clears the blockage, and the blockage hides the safe's key. Neither
// lock can ever be undone; each fault names the other lock.
const char* kCycle = R"({
  "name": "Cycle",
  "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/player.json", "scenes/prefabs/props.json"],
  "objects": [
    {"name": "Floor", "layer": "Ground", "position": [0, -0.1, 0],
     "components": [{"type": "BoxCollider", "size": [12, 0.2, 12]}]},
    {"prefab": "Player", "position": [0, 0.9, -3]},
    {"prefab": "PlayerCanvas", "children": [{"name": "Buttons", "children": [
      {"name": "UnlockSafekeyBtn", "components": [{"type": "Button",
        "onClick": [{"target": "Safe", "method": "SafeUnlock.OnSafeUnlock"}]}]},
      {"name": "UnlockBlockageBtn", "components": [{"type": "Button",
        "onClick": [{"target": "Toilet", "method": "ToiletPlunger.OnUnlockBlockage"}]}]}]}]},
    {"name": "Safe", "position": [2, 0, 0], "components": [{"type": "SafeUnlock", "safeLock": "Safe/SafeLock"}],
     "children": [
       {"name": "SafeLock", "tag": "SafeLock", "position": [0, 0.5, 0],
        "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
       {"name": "Plunger", "tag": "Plunger", "position": [0, 0.3, 0.3],
        "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Item"}]}]},
    {"name": "Toilet", "position": [-2, 0, 0],
     "components": [{"type": "ToiletPlunger", "blockage": "Toilet/Blockage", "gear": "Toilet/SafeKey"}],
     "children": [
       {"name": "Blockage", "tag": "Blockage", "position": [0, 0.4, 0],
        "components": [{"type": "BoxCollider", "size": [0.3, 0.1, 0.3]}]},
       {"name": "SafeKey", "tag": "SafeKey", "position": [0, 0.3, 0],
        "components": [{"type": "BoxCollider", "size": [0.1, 0.1, 0.1]}, {"type": "Item"}]}]}
  ]})";

TEST(PuzzleChain, CycleOfLocksNamesEachOther) {
  Checked c;
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  c.world = std::make_unique<platform::World>(game::GameTypes(), o);
  ASSERT_TRUE(c.world->scenes().LoadText(kCycle, "Cycle", &c.load));
  CheckChain(c, "Cycle");
  EXPECT_EQ(c.Text(),
            "Cycle: 'Toilet/SafeKey' (needed by lock 'Safe/SafeLock') lies behind lock 'Toilet/Blockage': the puzzle "
            "chain cannot be completed\n"
            "Cycle: 'Safe/Plunger' (needed by lock 'Toilet/Blockage') lies behind lock 'Safe/SafeLock': the puzzle "
            "chain cannot be completed\n");
}

// The same props without the cycle (the blockage no longer hides the key) finish.
TEST(PuzzleChain, BrokenCycleFinishes) {
  Checked c;
  platform::WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  c.world = std::make_unique<platform::World>(game::GameTypes(), o);
  ASSERT_TRUE(c.world->scenes().LoadText(kCycle, "Cycle", &c.load));
  c.world->Find("Toilet")->GetComponent<game::ToiletPlunger>()->gear = {};
  CheckChain(c, "Cycle");
  EXPECT_TRUE(c.chain.empty()) << c.Text();
}

}  // namespace

namespace {

// The house's main door keeps the golden key in lock 1 (its handler clears
// the flag): a second lock of the same kind, with no second key, can never
// be undone. The shipped house itself is clean.
TEST(PuzzleChain, KeyUsedUpByOneLockIsNotThereForTheNext) {
  Checked clean = Load("scenes/house.json");
  CheckChain(clean, "House");
  EXPECT_TRUE(clean.chain.empty()) << clean.Text();
  Checked c = Load("scenes/house.json");  // the walk presses handlers: once per loaded level
  platform::Entity& lock = c.world->CreateObject("SecondLock1");
  lock.SetTag("Lock1");
  lock.transform().SetPosition(c.world->Find("MainDoor/Lock1")->transform().Position());
  CheckChain(c, "House");
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(),
            "House: lock 'SecondLock1' needs 'hasKey1' once more, but every item that gives it was used up by other "
            "locks");
}

}  // namespace

namespace {

// An exit whose step no button runs (on enough objects) never opens: the
// house with one of its locks taken off the scan's list.
struct ExitCase {
  const char* untag;
  const char* fault;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.untag; }

class ExitStep : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitStep, MissingIsNamed) {
  Checked c = Load("scenes/house.json");
  c.world->Find(GetParam().untag)->SetTag("Untagged");
  CheckChain(c, "House");
  ASSERT_EQ(c.chain.size(), 1u) << c.Text();
  EXPECT_EQ(c.chain[0].ToString(), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    House, ExitStep,
    ::testing::Values(ExitCase{"MainDoor/Plank", "House: 'MainDoor' (MainDoor) never opens: no button the look ray "
                                                 "offers runs MainDoor.UnlockPlank"},
                      ExitCase{"BasementExit/PlankLow", "House: 'BasementExit' (BasementDoor) never opens: "
                                                        "BasementDoor.UnLockPlanks runs on 1 object, and it takes 2"}));

}  // namespace
