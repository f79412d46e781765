// The very first run: no stored key exists, and every reader falls back to
// the value an absent key stands for.
#include <gtest/gtest.h>

#include "flow_rig.h"
#include "platform/content/prefs.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/ui.h"

namespace flowtest {
namespace {

// The folder is new, so these values come from the fallbacks alone. A slider at 0 goes with volume
// 0, quality level 1 and 800 by 600 full screen. The objects count slots from 0 but their labels
// count from 1, so Slot0 reads "Slot 1: empty".
TEST(FirstRun, TheMenuShowsNoSaveAndAppliesSilentLowSmallOptions) {
  GameFolder game;
  auto t = game.Start("Menu");
  t->Frames(2);
  EXPECT_FALSE(t->Get("Canvas/MainPanel/Continue").ActiveSelf()) << "no save yet: the load text stays hidden";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(t->Get<platform::Text>("Canvas/SaveLoadPanel/Slot" + std::to_string(i) + "/Text").text,
              "Slot " + std::to_string(i + 1) + ": empty");
  EXPECT_EQ(t->world.audio().listenerVolume, 0.f);
  EXPECT_EQ(t->world.app().QualityLevel(), 1);
  const platform::Resolution& r = t->world.app().RequestedResolution();
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.height, 600);
  EXPECT_TRUE(r.fullScreen);
  for (const char* s : {"SliderSound", "SliderGraph", "SliderResolut"})
    EXPECT_EQ(t->Get<platform::Slider>(std::string("Canvas/OptionsPanel/") + s).Value(), 0.f) << s;
  // Reading the options wrote nothing.
  EXPECT_TRUE(t->world.prefs().Entries().empty());
}

// With no stored position the player stays at (1, 1, 2), and with no stored trigger state all
// three trigger objects must still exist after the first frames.
TEST(FirstRun, TheLevelStartsFreshAtZeroPositionWithEveryTriggerArmed) {
  GameFolder game;
  auto t = game.Start("Level");
  t->Frames(2);
  EXPECT_EQ(t->Get("Player").transform().Position(), platform::vec3(1, 1, 2));
  for (const char* trig : {"EventTrig0", "EventTrig1", "EventTrig2"}) EXPECT_NE(t->Find(trig), nullptr) << trig;
  // Enemies read "BunnyOn" 0 and hide until the loading screen starts a level.
  EXPECT_FALSE(t->world.prefs().HasKey("BunnyOn"));
}

TEST(FirstRun, TheConsentPanelIsAskedOnceAndTheAnswerInitialisesTheService) {
  GameFolder game;
  {
    // The first world lives in its own block so that it is gone before the second one starts on
    // the same folder. What the second run knows about the answer must then come from the data
    // folder.
    auto t = game.Start("Menu");
    t->Frames(2);
    EXPECT_TRUE(t->Get("Canvas/GDPRmenu").ActiveSelf());
    EXPECT_FALSE(t->world.ads().Initialized()) << "nothing is initialised before the answer";
    EXPECT_TRUE(t->world.ads().BannerAvailable() == false);
    ASSERT_TRUE(t->Press("Canvas/GDPRmenu/No"));
    EXPECT_FALSE(t->Get("Canvas/GDPRmenu").ActiveSelf());
    EXPECT_TRUE(t->world.ads().Initialized());
    EXPECT_EQ(t->world.ads().Consent(), std::optional<bool>(false));
    t->Frames(1);
  }
  // Nobody presses a button in this run, so both the initialised service and the refusal are
  // restored from what was stored. The consent is compared with an optional holding false, which
  // is different from no answer at all.
  auto again = game.Start("Menu");
  again->Frames(2);
  EXPECT_FALSE(again->Get("Canvas/GDPRmenu").ActiveSelf()) << "a later run does not ask again";
  EXPECT_TRUE(again->world.ads().Initialized());
  EXPECT_EQ(again->world.ads().Consent(), std::optional<bool>(false));
}

// This is the counterpart of the refusal above: the same panel and the same initialisation, but
// the service must hold true.
TEST(FirstRun, PersonalisedConsentIsRecordedAsSuch) {
  GameFolder game;
  auto t = game.Start("Menu");
  t->Frames(1);
  ASSERT_TRUE(t->Press("Canvas/GDPRmenu/Yes"));
  EXPECT_EQ(t->world.ads().Consent(), std::optional<bool>(true));
  EXPECT_TRUE(t->world.ads().Initialized());
}

}  // namespace
}  // namespace flowtest
