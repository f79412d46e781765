// Crouching and standing resize the player's capsule.
#include <gtest/gtest.h>

#include "movement/crouch.h"
#include "platform/services/input.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace movementtest {
namespace {

using platform::vec3;

// The capsule's centre is authored at 0.1, not 0, so the tests can tell a restored centre from the
// crouched one.
class CrouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t.Load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "scale": [20, 1, 20], "components": [{"type": "BoxCollider"}]},
      {"name": "Player", "position": [0, 1.2, 0], "components": [
        {"type": "CharacterCapsule", "height": 2, "center": [0, 0.1, 0]},
        {"type": "Crouch", "crouchingHeight": 1.2}]}]})"))
        << t.FaultText();
    t.Frames(1);
  }
  // The frame after the release lets the next tap count as a new press.
  void TapCrouchButton() {
    t.input().SetButton("Crouchbtn", true);
    t.Frames(1);
    t.input().SetButton("Crouchbtn", false);
    t.Frames(1);
  }
  platform::CharacterCapsule& capsule() { return t.Get<platform::CharacterCapsule>("Player"); }
  game::Crouch& crouch() { return t.Get<game::Crouch>("Player"); }
  platform::TestWorld t;
};

TEST_F(CrouchTest, TheButtonTwiceStaysCrouched) {
  TapCrouchButton();
  // The button does not toggle: a second press leaves the crouched height of 1.2 in place.
  TapCrouchButton();
  EXPECT_TRUE(crouch().isChrouch);
  EXPECT_EQ(capsule().height, 1.2f);
  EXPECT_EQ(capsule().center, vec3(0));
}

TEST_F(CrouchTest, StandingRestoresWhatTheFirstFrameMeasured) {
  EXPECT_EQ(crouch().standingHeight, 2);
  crouch().OnCrouch();
  crouch().OnStand();
  EXPECT_FALSE(crouch().isChrouch);
  EXPECT_EQ(capsule().height, 2);
  EXPECT_EQ(capsule().center, vec3(0, 0.1f, 0));
}

TEST(CrouchBeforeTheFirstFrame, APressBetweenLoadAndFirstFrameCrouchesAndStandingRestoresTheAuthoredHeight) {
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Player", "position": [0, 1.2, 0], "components": [
      {"type": "CharacterCapsule", "height": 2, "center": [0, 0.1, 0]},
      {"type": "Crouch", "crouchingHeight": 1.2}]}]})"))
      << t.FaultText();
  auto& crouch = t.Get<game::Crouch>("Player");
  // Crouching has to record the standing size itself here; a first frame that measured afterwards
  // would take 1.2 for the standing height, and OnStand would restore that instead of 2.
  crouch.OnCrouch();  // the button's click, before any frame ran
  t.Frames(1);
  auto& capsule = t.Get<platform::CharacterCapsule>("Player");
  EXPECT_EQ(capsule.height, 1.2f);
  crouch.OnStand();
  EXPECT_EQ(capsule.height, 2);
  EXPECT_EQ(capsule.center, vec3(0, 0.1f, 0));
  // The capsule must also have been found in time for the early press, without a logged null
  // reference.
  EXPECT_FALSE(t.Logged("null reference"));
}

TEST_F(CrouchTest, HoldingTheButtonCrouchesOnlyOnItsFirstFrame) {
  t.input().SetButton("Crouchbtn", true);
  t.Frames(1);
  // Stands up while the button is still down. If Crouch looked at the held state instead of the
  // press, the next frame would crouch again.
  crouch().OnStand();
  t.Frames(3);  // still held: no new press
  EXPECT_FALSE(crouch().isChrouch);
  t.input().SetButton("Crouchbtn", false);
}

}  // namespace
}  // namespace movementtest
