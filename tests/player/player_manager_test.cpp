#include <gtest/gtest.h>

#include "player/player_manager.h"
#include "testing/test_world.h"

namespace playertest {
namespace {

TEST(PlayerManagerTest, RemembersItselfWhileItsLevelLasts) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Player"},
      {"name": "Manager", "components": [{"type": "PlayerManager", "player": "Player"}]}]})"))
      << t.FaultText();
  ASSERT_TRUE(game::PlayerManager::instance);
  EXPECT_TRUE(game::PlayerManager::instance->player == t.Find("Player"));
  t.world.Clear();  // the level goes away: the handle must not dangle
  EXPECT_FALSE(game::PlayerManager::instance);
}

}  // namespace
}  // namespace playertest
