// The look scan across frames: what stays, what one hit adds to another,
// taking by looking, and the steps of every frame that do not need a hit.
#include <gtest/gtest.h>

#include "platform/services/animation.h"
#include "platform/physics/physics.h"
#include "platform/content/prefs.h"
#include "platform/services/ui.h"
#include "player/inventory.h"
#include "player/item.h"
#include "player_rig.h"
#include "world/drawer_script.h"

namespace playertest {
namespace {

// Each test builds a room with props at chosen places, runs frames, then reads back the canvas,
// the remembered object, the pointer colour and the log. Turning the player or moving a prop
// between frames changes what the camera's ray meets, and kAway parks a prop where the look does
// not reach it. State carries over from frame to frame, so the order of turns, flag changes and
// frames is part of what is tested. Load has to come before any lookup of an object, a component
// or the player.
const platform::vec3 kRight{3, 1.6f, 0};  // ahead once the player turns 90 degrees right
const platform::vec3 kAway{0, -50, 0};

// The yaw is a heading, not a step added to the current one: 0 faces +Z, 90 faces +X where kRight
// lies, and 270 faces -X.
void Turn(platform::Entity& player, float yaw) { player.transform().SetEulerAngles({0, yaw, 0}); }

class ScanTest : public PlayerTest {};

// The look goes from one hit straight to the next with no empty frame between them, so nothing
// hides openBtn. Two buttons are then up, while rayCastObj holds just the later object.
TEST_F(ScanTest, TurningFromOneObjectToAnotherKeepsTheFirstButtonAndRemembersTheSecond) {
  RigOptions o;
  o.props = {Prop("Door", "Door"), Prop("Hammer", "Hammer", {}, kRight)};
  Load(o);
  t.Frames(1);
  ASSERT_TRUE(Shown("openBtn"));
  Turn(t.Get("Player"), 90);
  t.Frames(1);
  EXPECT_EQ(ShownCanvasFields(), (std::set<std::string>{"openBtn", "pickUpHammerBtn"}));
  EXPECT_TRUE(player().rayCastObj == t.Find("Hammer"));
}

// The headings 270, 0 and 90 meet Door2, the locked door and the crate in turn. Neither of the
// last two replaces rayCastObj or whitens the pointer, so both still come from the first look.
TEST_F(ScanTest, AnUnknownObjectOnlyHidesTheLockedHint) {
  RigOptions o;
  o.props = {Prop("Door", "Door8"), Prop("Crate", "Untagged", {}, kRight), Prop("Door2", "Door2", {}, {-3, 1.6f, 0})};
  Load(o);
  Turn(t.Get("Player"), 270);  // the Door2 first: remembered, red, its button
  t.Frames(1);
  Turn(t.Get("Player"), 0);  // the locked door: its hint
  t.Frames(1);
  ASSERT_TRUE(Shown("isLockedTxt"));
  Turn(t.Get("Player"), 90);  // the crate
  t.Frames(1);
  EXPECT_EQ(ShownCanvasFields(), std::set<std::string>{"openBtn1"});
  EXPECT_TRUE(player().rayCastObj == t.Find("Door2"));
  EXPECT_TRUE(PointerRed());
}

// The door is moved instead of the player turned, so the second frame's ray meets nothing at all.
// Clearing rayCastObj together with the buttons would break the last check.
TEST_F(ScanTest, AMissHidesTheOffersButKeepsTheRememberedObject) {
  RigOptions o;
  o.props = {Prop("Door", "Door")};
  Load(o);
  t.Frames(1);
  ASSERT_TRUE(Shown("openBtn"));
  t.Get("Door").transform().SetPosition(kAway);
  t.Frames(1);
  EXPECT_TRUE(ShownCanvasFields().empty());
  EXPECT_FALSE(PointerRed());
  EXPECT_TRUE(player().rayCastObj == t.Find("Door"));
}

// The name and the tag match different rows in the same frame. The name row takes the item into
// the inventory, and the Hammer tag row still shows its button although the object has just been
// switched off.
TEST_F(ScanTest, AnObjectNamedNailGunIsAlsoHandledByItsTagRow) {
  RigOptions o;
  o.props = {ItemProp("Nail Gun", "Hammer")};
  Load(o);
  t.Frames(1);
  EXPECT_TRUE(Shown("pickUpHammerBtn"));
  EXPECT_EQ(t.Get<game::Inventory>("Inventory").mItems.size(), 1u);
  EXPECT_FALSE(t.Get("Nail Gun").ActiveSelf());
}

// The inventory starts empty, so the key lands in Slot0. The later count of one log line shows
// that the add was not even attempted again, which the inventory size alone would not tell.
TEST_F(ScanTest, AnItemIsTakenInTheFirstFrameItIsSeenAndOnlyOnce) {
  RigOptions o;
  o.props = {ItemProp("key2 MD", "key2")};
  Load(o);
  t.Frames(1);
  EXPECT_FALSE(t.Get("key2 MD").ActiveSelf());
  EXPECT_TRUE(t.Get<platform::Image>("Canvas/HUD/Inventory/Slot0/Button/Icon").Enabled());
  // Shown again by the level, it is in view but its collider is off.
  t.Get("key2 MD").SetActive(true);
  t.Frames(3);
  EXPECT_EQ(t.Get<game::Inventory>("Inventory").mItems.size(), 1u);
  EXPECT_EQ(LogCount("added item is = key2 MD"), 1);
}

// The ten held items lie at kAway so that the look cannot take them; they are added by hand to
// fill the bar's ten slots. The log line is written before the refusal takes effect: three frames
// give three lines, yet the size stays 10 and the key stays active.
TEST_F(ScanTest, TheEleventhItemInViewIsOfferedEveryFrameAndRefused) {
  RigOptions o;
  for (int i = 0; i < 10; ++i) o.props.push_back(ItemProp("Held" + std::to_string(i), "Untagged", kAway));
  o.props.push_back(ItemProp("SafeKey", "SafeKey"));
  Load(o);
  auto& inventory = t.Get<game::Inventory>("Inventory");
  for (int i = 0; i < 10; ++i) inventory.AddItem(t.Get<game::Item>("Held" + std::to_string(i)));
  t.Frames(3);
  EXPECT_EQ(LogCount("added item is = SafeKey"), 3);
  EXPECT_TRUE(t.Get("SafeKey").ActiveSelf());
  EXPECT_EQ(inventory.mItems.size(), 10u);
}

// OnBagPickUp goes first because it shows inventryBtn, the object that carries the clip player.
// The position check after 30 more frames tells a clip that runs on from one that is started again
// each frame, which IsPlaying alone cannot do.
TEST_F(ScanTest, TakingTheFlashLightStartsTheBagButtonsAnimationUntilTheBagIsOpened) {
  RigOptions o;
  o.props = {ItemProp("FlashLight", "FlashLight")};
  Load(o);
  Call("OnBagPickUp");  // the bag's button is up
  t.Frames(1);
  auto& anim = t.Get<platform::ClipPlayer>("Canvas/inventryBtn");
  EXPECT_TRUE(player().playBagAnim);
  EXPECT_TRUE(anim.IsPlaying("Bounce"));
  t.Frames(30);  // asked to play every frame, it runs on rather than restarting
  EXPECT_TRUE(anim.IsPlaying("Bounce"));
  EXPECT_NEAR(t.Get("Canvas/inventryBtn").transform().LocalPosition().x, 0.5f, 0.05f);
  // Opening the bag clears playBagAnim; the clip is checked after one further frame, when the
  // per-frame step has seen the cleared flag.
  Call("OnInventoryBtn");
  t.Frames(1);
  EXPECT_FALSE(anim.IsPlaying());
}

// The box is 2 wide around x = -0.4788747, so it reaches to about x = 0.52 and the ray at x = 0
// hits it well inside the edge.
TEST_F(ScanTest, ADrawerInViewIsPassedToItsScriptAndItsXIsLogged) {
  RigOptions o;
  o.props = {Value::Object{
      {"name", "Drawer"},
      {"tag", "Drawer"},
      {"layer", "Interactable"},
      {"position", Value::Array{-0.4788747f, 1.6f, 3.f}},
      {"components", Value::Array{Value::Object{{"type", "BoxCollider"}, {"size", Value::Array{2, 1, 1}}},
                                  Value::Object{{"type", "DrawerScript"}}}}}};
  Load(o);
  t.Frames(1);
  EXPECT_TRUE(t.Get<game::DrawerScript>("Drawer").rayObj == t.Find("Drawer"));
  EXPECT_TRUE(t.Logged("drawer position x -0.4788747"));
  EXPECT_FLOAT_EQ(player().drawerPosition.x, -0.4788747f);
}

// One-item rule: while a button pick-up is in hand, the five hand pick-ups
// are not offered (still remembered and red); the rest are offered anyway.
struct HandCase {
  const char* tag;
  const char* button;
  bool offered;
};

class OneItemRuleTest : public PlayerTest, public ::testing::WithParamInterface<HandCase> {};

// The flags are set after Load, when the controller exists, and before the only frame. Checking
// rayCastObj in every case separates a button that was held back from a prop that was not hit.
TEST_P(OneItemRuleTest, WithAnItemInHand) {
  RigOptions o;
  o.props = {Prop("Thing", GetParam().tag)};
  Load(o);
  player().keyInHand = true;
  player().hasNailGun = true;  // lets the nails be offered at all
  t.Frames(1);
  EXPECT_EQ(Shown(GetParam().button), GetParam().offered);
  EXPECT_TRUE(player().rayCastObj == t.Find("Thing"));
}

// The tag doubles as the test's name suffix, so a new case needs a tag that is unique here and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, OneItemRuleTest,
                         ::testing::Values(HandCase{"interacrablekey1", "pickUpBtn", false},
                                           HandCase{"Hammer", "pickUpHammerBtn", false},
                                           HandCase{"Key", "pickUpKey2Btn", false},
                                           HandCase{"goldenkeylock", "pickUpGoldenLockkeyBtn", false},
                                           HandCase{"GateKey", "pickupMainGatekeyBtn", false},
                                           HandCase{"Battery", "pickUpBatteryBtn", true},
                                           HandCase{"keyholekey", "pickUpkeyholekeyBtn", true},
                                           HandCase{"Bag", "BagPickUpBtn", true},
                                           HandCase{"Nails", "pickUpNailBtn", true}),
                         [](const ::testing::TestParamInfo<HandCase>& i) { return std::string(i.param.tag); });

// As a plain TEST_F on the parameterised fixture this test has no parameter, so GetParam must not
// be called in it.
TEST_F(OneItemRuleTest, InventoryItemsAreTakenWithAnItemInHand) {
  RigOptions o;
  o.props = {ItemProp("Plunger", "Plunger")};
  Load(o);
  player().keyInHand = true;
  t.Frames(1);
  EXPECT_EQ(t.Get<game::Inventory>("Inventory").mItems.size(), 1u);
}

// ---- steps of every frame that need no hit ----------------------------------

TEST_F(ScanTest, TheNailLabelFollowsTheCountUnlessItIsNegative) {
  Load();
  auto& label = t.Get<platform::Text>("Canvas/remainingNails/Label");
  t.Frames(1);
  EXPECT_EQ(label.text, "15");
  player().nailsCounter = 0;
  t.Frames(1);
  EXPECT_EQ(label.text, "0");
  // The previous frame left "0" on the label. A negative count skips the rewrite, so the old text
  // stays instead of "-1" appearing.
  player().nailsCounter = -1;
  t.Frames(1);
  EXPECT_EQ(label.text, "0");
}

// The preference is written before Load so that it is in place when the level starts. Both
// directions of isHidden are tried, since the flags must be cleared as well as set.
TEST_F(ScanTest, WithTheEnemiesOnTheirAnimationGraphFollowsWhetherThePlayerHides) {
  t.world.prefs().SetInt("BunnyOn", 1);
  Load();
  auto& anim = t.Get<platform::AnimationGraph>("Crone");
  player().isHidden = true;
  t.Frames(1);
  EXPECT_TRUE(anim.GetBool("NotFound"));
  EXPECT_TRUE(anim.GetBool("WalkAway"));
  player().isHidden = false;
  t.Frames(1);
  EXPECT_FALSE(anim.GetBool("NotFound"));
  EXPECT_FALSE(anim.GetBool("WalkAway"));
}

// Both flags are raised by hand first, so a frame that wrote the "not hiding" value, false, would
// be noticed.
TEST_F(ScanTest, InPracticeModeTheEnemysAnimationGraphIsLeftAlone) {
  t.world.prefs().SetInt("BunnyOn", 0);
  Load();
  auto& anim = t.Get<platform::AnimationGraph>("Crone");
  anim.SetBool("NotFound", true);
  anim.SetBool("WalkAway", true);
  t.Frames(2);
  EXPECT_TRUE(anim.GetBool("NotFound"));
  EXPECT_TRUE(anim.GetBool("WalkAway"));
}

// The second check keeps the first from passing on two empty names.
TEST_F(ScanTest, TheFirstFrameRecordsTheRunningLevel) {
  Load();
  t.Frames(1);
  EXPECT_EQ(player().currentScene, t.world.scenes().ActiveName());
  EXPECT_FALSE(player().currentScene.empty());
}

}  // namespace
}  // namespace playertest
