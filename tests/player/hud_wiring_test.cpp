// The content check follows the inventory bar's slot table: an item of the
// scene whose slot handler needs a model the player record left empty is a
// fault at load, not a null reference at the first tap of its slot.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/files.h"
#include "testing/test_world.h"

namespace {

std::string PlayerRoom() {
  const auto text = platform::ReadWholeFile(std::filesystem::path(CRONEHOUSE_ASSET_DIR) / "scenes/fixtures/player_room.json");
  return text ? *text : std::string();
}

TEST(HudWiring, AnItemsSlotHandlerNeedsItsModelWired) {
  const std::string wired = PlayerRoom();
  const std::string field = R"("silverKey": "Player/Camera/Hand/SilverKey",)";
  ASSERT_NE(wired.find(field), std::string::npos) << "the fixture wires key 2's model";
  {
    platform::TestWorld t;
    EXPECT_TRUE(t.Load(wired)) << t.FaultText();
  }
  std::string unwired = wired;
  unwired.erase(unwired.find(field), field.size());
  platform::TestWorld t;
  EXPECT_FALSE(t.Load(unwired));
  EXPECT_NE(t.FaultText().find("the slot of 'key2 MD' calls PlayerController.OnPickUpKey2MD, which needs "
                               "PlayerController.silverKey wired on 'Player'"),
            std::string::npos)
      << t.FaultText();
}

}  // namespace
