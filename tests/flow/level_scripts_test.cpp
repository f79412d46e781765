// A level's own flow pieces: the opening sequence, the level-end volume and
// the checkpoint volume.
#include <gtest/gtest.h>

#include "flow/level_scripts.h"
#include "platform/content/prefs.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace flowtest {
namespace {

TEST(GameManager, ShowsThePlayerThenTheOpeningMessageForSixSeconds) {
  // Stored values 0 and 1 must behave alike. The steps bracket the timing: at 1.9 seconds the text
  // is hidden, at 2.1 shown, at 7.9 still shown and at 8.2 hidden, which fits a 2 second delay
  // followed by 6 seconds on screen.
  for (int stored : {0, 1}) {
    platform::TestWorld t;
    // The value is stored before the scene loads because the player is already expected to be
    // shown right after loading, before any frame has run.
    t.world.prefs().SetInt("PrefCheck", stored);
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Player", "active": false}, {"name": "StartText", "active": false},
      {"name": "Manager", "components": [{"type": "GameManager", "player": "Player", "startText": "StartText"}]}]})"))
        << t.FaultText();
    EXPECT_TRUE(t.Get("Player").ActiveSelf()) << "shown at creation";
    t.Step(1.9);
    EXPECT_FALSE(t.Get("StartText").ActiveSelf());
    t.Step(0.2);
    EXPECT_TRUE(t.Get("StartText").ActiveSelf());
    t.Step(5.8);
    EXPECT_TRUE(t.Get("StartText").ActiveSelf());
    t.Step(0.3);
    EXPECT_FALSE(t.Get("StartText").ActiveSelf()) << "PrefCheck " << stored;
  }
}

// Both objects start inactive and must stay so. Three seconds is past the 2 second mark at which
// the text would otherwise have appeared.
TEST(GameManager, OtherStoredValuesSkipTheOpening) {
  platform::TestWorld t;
  t.world.prefs().SetInt("PrefCheck", 2);
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Player", "active": false}, {"name": "StartText", "active": false},
    {"name": "Manager", "components": [{"type": "GameManager", "player": "Player", "startText": "StartText"}]}]})"))
      << t.FaultText();
  t.Step(3);
  EXPECT_FALSE(t.Get("Player").ActiveSelf());
  EXPECT_FALSE(t.Get("StartText").ActiveSelf());
}

// A walker (a kinematic body with a capsule) and the two trigger volumes.
class Volumes : public ::testing::Test {
 protected:
  // The volumes are 2 units wide, so they cover x from -1 to 1 and from 9 to 11. Walker and Crate
  // start at x -5, clear of both. Both are kinematic bodies, and the tag is what sets the player
  // apart.
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Walker", "tag": "Player", "position": [-5, 1, 0], "components": [
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}, {"type": "RigidBody", "isKinematic": true}]},
      {"name": "Crate", "tag": "Untagged", "position": [-5, 1, 3], "components": [
        {"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": true}]},
      {"name": "End", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "LevelEndTrigger", "deactivateObjs": ["Door", "Lamp"], "activateObjs": ["Exit"]}]},
      {"name": "Check", "position": [10, 1, 7], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "PrefSetTrigger"}]},
      {"name": "Door"}, {"name": "Lamp"}, {"name": "Exit", "active": false}]})"))
        << t.FaultText();
    t.Frames(1);
  }
  // The body is placed directly at the target rather than walked there, and the short step gives
  // the physics time to notice the volume it entered or left. Without that step an expectation
  // right after the move would see the old state.
  void Move(const std::string& who, platform::vec3 to) {
    t.Get(who).transform().SetPosition(to);
    t.Step(0.1);
  }
  bool Shown(const std::string& path) { return t.Get(path).ActiveSelf(); }
  platform::TestWorld t;
};

// The crate goes in and out first to show that its tag is ignored. The walker then leaves to x 5,
// which lies between the two volumes, so the checkpoint is not touched.
TEST_F(Volumes, TheLevelEndHidesOnEntryShowsOnLeavingAndActsOnce) {
  Move("Crate", {0, 1, 0});
  Move("Crate", {-5, 1, 3});
  EXPECT_TRUE(Shown("Door")) << "only the player counts";
  EXPECT_TRUE(Shown("End"));
  Move("Walker", {0, 1, 0});
  EXPECT_FALSE(Shown("Door"));
  EXPECT_FALSE(Shown("Lamp"));
  EXPECT_FALSE(Shown("Exit"));
  Move("Walker", {5, 1, 0});
  EXPECT_TRUE(Shown("Exit"));
  EXPECT_FALSE(Shown("End")) << "it hides itself";
  // The door is shown again by hand so that a second reaction would be visible: if the trigger
  // still worked, the next entry would hide it once more.
  t.Get("Door").SetActive(true);
  Move("Walker", {0, 1, 0});
  EXPECT_TRUE(Shown("Door")) << "a hidden trigger reacts no more";
}

TEST_F(Volumes, TheCheckpointWritesItsOwnPositionAndTheFlagOnly) {
  Move("Crate", {10, 1, 7});
  EXPECT_TRUE(t.world.prefs().Entries().empty());
  // The walker enters off centre on purpose. Stored values of 10 and 7 instead of 10.5 and 7.5
  // prove that the volume's position is written and not the player's. The four entries are the
  // three coordinates and the flag.
  Move("Walker", {10.5f, 1, 7.5f});
  platform::Prefs& p = t.world.prefs();
  EXPECT_EQ(p.GetFloat("playerPref.x"), 10.f);
  EXPECT_EQ(p.GetFloat("playerPref.y"), 1.f);
  EXPECT_EQ(p.GetFloat("playerPref.z"), 7.f);
  EXPECT_EQ(p.GetInt("PrefCheck"), 1);
  EXPECT_EQ(p.Entries().size(), 4u);
}

}  // namespace
}  // namespace flowtest
