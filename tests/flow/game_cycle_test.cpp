// The whole cycle through real scene changes: a new game from the menu, a
// save in the level's Escape menu, back to the menu, and continuing the slot
// after a restart.
#include <gtest/gtest.h>

#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

void FramesUntilScene(platform::TestWorld& t, const std::string& scene) {
  for (int i = 0; i < 20 && t.world.scenes().ActiveName() != scene; ++i) t.Frames(1);
  ASSERT_EQ(t.world.scenes().ActiveName(), scene);
  t.Frames(1);  // the new scene's first frame
}

TEST(GameCycle, NewGameSaveBackToTheMenuAndContinue) {
  GameFolder game;
  {
    auto t = game.Start("Menu");
    t->Frames(1);
    ASSERT_TRUE(t->Press("Canvas/GDPRmenu/Yes"));
    ASSERT_TRUE(t->Press("Canvas/MainPanel/NewGame"));
    FramesUntilScene(*t, "Level");
    EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(1, 1, 2));

    // Play on: a trigger is used up, the player walks, then saves into slot 1.
    t->world.Destroy(t->Get("EventTrig1"));
    t->Get("Player").transform().SetPosition({4, 1, -3});
    t->Frames(1);
    t->input().SetKey("Escape", true);
    t->Frames(1);
    t->input().SetKey("Escape", false);
    ASSERT_TRUE(t->Press("Canvas/MenuCanvas/MainPanel/SaveGame"));
    ASSERT_TRUE(t->Press("Canvas/MenuCanvas/SaveLoadPanel/Slot1"));
    EXPECT_EQ(t->Get<platform::Text>("Canvas/MenuCanvas/SaveLoadPanel/Slot1/Text").text.rfind("Saved: ", 0), 0u);
    ASSERT_TRUE(t->Press("Canvas/MenuCanvas/SaveLoadPanel/Back"));
    ASSERT_TRUE(t->Press("Canvas/MenuCanvas/MainPanel/ToMenu"));
    FramesUntilScene(*t, "Menu");
    EXPECT_EQ(t->world.scenes().ActiveIndex(), 1);
  }
  // A restart: everything comes from the data folder.
  auto t = game.Start("Menu");
  t->Frames(1);
  EXPECT_FALSE(t->Get("Canvas/GDPRmenu").ActiveSelf());
  ASSERT_TRUE(t->Get("Canvas/MainPanel/Continue").ActiveSelf());
  EXPECT_EQ(t->Get<platform::Text>("Canvas/SaveLoadPanel/Slot1/Text").text.rfind("Saved: ", 0), 0u);
  EXPECT_EQ(t->Get<platform::Text>("Canvas/SaveLoadPanel/Slot0/Text").text, "Slot 1: empty");
  ASSERT_TRUE(t->Press("Canvas/MainPanel/Continue"));
  ASSERT_TRUE(t->Press("Canvas/SaveLoadPanel/Slot1"));
  FramesUntilScene(*t, "Level");
  EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(4, 1, -3));
  EXPECT_NE(t->Find("EventTrig0"), nullptr);
  EXPECT_EQ(t->Find("EventTrig1"), nullptr);
  EXPECT_NE(t->Find("EventTrig2"), nullptr);
}

}  // namespace
}  // namespace flowtest
