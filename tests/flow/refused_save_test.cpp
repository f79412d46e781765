// A save the disk refuses is never shown as saved: the slot's label says so
// and the player is told on screen; the next save that the disk takes shows
// its date again.
#include <gtest/gtest.h>

#include "flow/load_save.h"
#include "flow_rig.h"
#include "platform/content/files.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

TEST(RefusedSave, TheSlotLabelTellsWhatTheDiskTook) {
  struct Case {
    const char* what;
    platform::WriteFault fault;
  };
  const Case cases[] = {
      {"a full disk", platform::WriteFault::DiskFull},
      {"a read-only folder", platform::WriteFault::ReadOnly},
  };
  const std::string label = "Canvas/MenuCanvas/SaveLoadPanel/Slot0/Text";
  for (const Case& c : cases) {
    GameFolder game;
    {
      auto t = game.Start("Level");
      t->Frames(1);
      platform::InjectWriteFault(c.fault);
      t->Get<game::LoadSave>("Player").PlayerSaved(0);
      EXPECT_EQ(t->Get<platform::Text>(label).text, game::kNotSavedLabel) << c.what;
      t->Frames(1);
      EXPECT_TRUE(t->Find("DataNotice")) << c.what << ": told on screen";
      platform::InjectWriteFault(platform::WriteFault::None);
      t->Get<game::LoadSave>("Player").PlayerSaved(0);
      EXPECT_EQ(t->Get<platform::Text>(label).text, "Saved: " + t->world.prefs().GetString("TimeSave0")) << c.what;
    }
    auto again = game.Start("Level");
    EXPECT_EQ(again->world.prefs().GetInt("Saved0"), 1) << c.what;
  }
}

}  // namespace
}  // namespace flowtest
