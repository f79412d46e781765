// The one-shot handlers: battery, nails, plank, bag, inventory button, lid.
#include <gtest/gtest.h>

#include "platform/services/animation.h"
#include "platform/physics/physics.h"
#include "platform/services/ui.h"
#include "player_rig.h"

namespace playertest {
namespace {

// Each test loads a room, puts a prop into rayCastObj by hand and calls a button's handler
// directly, then checks what changed on the prop, the controller and the canvas. The prop lies out
// of view, so the look plays no part in the result.
const platform::vec3 kOutOfView{0, -50, 0};

class SingleActionTest : public PlayerTest {
 protected:
  // The frame runs before rayCastObj is set, so the level has started and its first look is over.
  // Handlers called afterwards act on exactly this object.
  void LoadRemembering(const std::string& name) {
    RigOptions o;
    o.props = {Prop(name, "Untagged", {}, kOutOfView)};
    Load(o);
    t.Frames(1);
    player().rayCastObj = t.Get(name).Self();
  }
};

class BatteryTest : public SingleActionTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// Charging does not depend on the name but taking does: "Battery (3)" fills the bar to 1 and still
// stays active.
TEST_P(BatteryTest, ChargesTheFlashlightAndTakesOnlyTheLevelsBatteries) {
  const auto [name, taken] = GetParam();
  LoadRemembering(name);
  Call("OnPickUpBattery");
  EXPECT_EQ(t.Get(name).ActiveSelf(), !taken);
  EXPECT_TRUE(player().hasBattery);
  EXPECT_FLOAT_EQ(t.Get<platform::Slider>("Canvas/BatteryBar").Value(), 1);
  EXPECT_TRUE(t.Logged("Interacted with Battery"));
  EXPECT_TRUE(t.Logged("BAttery life is = 1"));
}

INSTANTIATE_TEST_SUITE_P(Names, BatteryTest,
                         ::testing::Values(std::pair{"Battery", true}, std::pair{"Battery (1)", true},
                                           std::pair{"Battery (2)", true}, std::pair{"Battery (3)", false}));

TEST_F(SingleActionTest, TakingTheNailsKeepsTheirCount) {
  LoadRemembering("Nails");
  Call("OnNailPickUp");
  EXPECT_FALSE(t.Get("Nails").ActiveSelf());
  EXPECT_TRUE(player().hasNail);
  EXPECT_EQ(player().nailsCounter, 15);
}

TEST_F(SingleActionTest, APlankUnlockHidesThePlankInView) {
  LoadRemembering("Plank");
  Call("OnPlanksUnlock");
  EXPECT_FALSE(t.Get("Plank").ActiveSelf());
}

// Unlike the nails, the bag itself stays in the level.
TEST_F(SingleActionTest, TheBagBringsTheInventoryButton) {
  LoadRemembering("Bag");
  Call("OnBagPickUp");
  EXPECT_TRUE(Shown("inventryBtn"));
  EXPECT_TRUE(t.Get("Bag").ActiveSelf());
}

// The taps are counted from a fresh level, so the first is odd and opens.
TEST_F(SingleActionTest, TheInventoryButtonOpensOnOddTapsAndClosesOnEven) {
  LoadRemembering("Crate");
  player().playBagAnim = true;
  Call("OnInventoryBtn");
  EXPECT_FALSE(player().playBagAnim);
  EXPECT_TRUE(Shown("inventry"));
  EXPECT_TRUE(Shown("inventryHeading"));
  Call("OnInventoryBtn");
  EXPECT_FALSE(Shown("inventry"));
  EXPECT_FALSE(Shown("inventryHeading"));
}

// The lid belongs to the room; the crate only fills rayCastObj.
TEST_F(SingleActionTest, TheOpenedLidNoLongerCatchesTheRay) {
  LoadRemembering("Crate");
  Call("OnLidOpenBtn");
  EXPECT_TRUE(t.Get<platform::ClipPlayer>("Lid").IsPlaying("LidOpen"));
  EXPECT_FALSE(t.Get<platform::BoxCollider>("Lid").Enabled());
}

}  // namespace
}  // namespace playertest
