// The player's side of a capture: the caught steps every frame, the revived
// steps, the scheduled follow-ups, and the enemy marker.
#include <algorithm>

#include "body_rig.h"
#include "platform/core/registry.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"

namespace movementtest {
namespace {

class CaptureTest : public BodyTest {
 protected:
  void SetUp() override {
    Load();
    t.Frames(2);
  }
  bool Enabled(const std::string& path) { return t.Get<platform::Image>(path).Enabled(); }
  bool Camera(const std::string& parameter) { return cameraGraph().GetBool(parameter); }
  bool Facing() { return t.Get<platform::AnimationGraph>("Crone").GetBool("IsCameraFacing"); }
  long PendingFadeOuts() {
    const auto& calls = t.world.PendingCalls();
    return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.method->name == "FadeOut"; });
  }
  float Yaw() { return t.Get("Player").transform().EulerAngles().y; }
};

TEST_F(CaptureTest, CaughtFramesTurnTowardTheMarkerAndTakeTheControls) {
  t.Get("EnemyMarker").transform().SetPosition({10, 3, 0});  // to the right, and higher
  body().isCaught = true;
  t.Frames(1);
  EXPECT_TRUE(Facing());
  EXPECT_TRUE(Camera("HasDied"));
  EXPECT_FALSE(Camera("ReadyToDie"));
  EXPECT_TRUE(Enabled("Canvas/Blood"));
  EXPECT_FALSE(Enabled("Canvas/JoystickBg"));
  EXPECT_FALSE(Enabled("Canvas/JoystickBg/Joystick"));
  EXPECT_TRUE(t.Get("Canvas/JoystickBg").ActiveSelf()) << "the joystick's object stays shown";
  EXPECT_FALSE(t.Get("Canvas/TouchPanel").ActiveSelf());

  t.Step(1.0);
  // Turns about the vertical axis only, all the way round to face the marker.
  EXPECT_NEAR(Yaw(), 90, 0.5f);
  EXPECT_NEAR(t.Get("Player").transform().EulerAngles().x, 0, 1e-3f);
  EXPECT_EQ(PendingFadeOuts(), 61);  // one per caught frame so far
}

TEST_F(CaptureTest, AMarkerStraightOverheadLeavesTheBodyFacingWhereItWas) {
  t.Get("Player").transform().SetEulerAngles({0, 40, 0});
  t.Get("EnemyMarker").transform().SetPosition(t.Get("Player").transform().Position() + vec3(0, 5, 0));
  body().isCaught = true;
  t.Step(0.5);
  EXPECT_NEAR(Yaw(), 40, 1e-3f);
}

TEST_F(CaptureTest, BloodOverlayFadesFiveSecondsAfterTheCaughtFrames) {
  body().isCaught = true;
  t.Step(4.9);
  EXPECT_TRUE(Enabled("Canvas/Blood"));
  t.Step(0.2);
  // From here every frame turns it on in its frame hook and a FadeOut due
  // that frame turns it off again.
  EXPECT_FALSE(Enabled("Canvas/Blood"));
}

TEST_F(CaptureTest, WhilePausedTheBodyStandsStillAndNothingScheduledFires) {
  t.Get("EnemyMarker").transform().SetPosition({10, 0, 0});
  body().isCaught = true;
  t.Step(0.05);
  t.world.time.timeScale = 0;
  const float yaw = Yaw();
  const long pending = PendingFadeOuts();
  t.Step(10);
  EXPECT_EQ(Yaw(), yaw);
  EXPECT_TRUE(Enabled("Canvas/Blood"));
  EXPECT_TRUE(Camera("HasDied"));
  // Paused frames share the game time of the last running frame, whose
  // call already stands: the pile does not grow behind the panel.
  EXPECT_EQ(PendingFadeOuts(), pending);

  t.world.time.timeScale = 1;
  body().revived = true;
  body().isCaught = false;
  t.Frames(1);
  EXPECT_TRUE(Enabled("Canvas/Blood"));
  t.Step(5.1);
  EXPECT_FALSE(Enabled("Canvas/Blood"));
  EXPECT_EQ(PendingFadeOuts(), 0);
}

TEST_F(CaptureTest, CaughtAndRevivedInOneFrameEndsTheCaptureInThatFrame) {
  body().isCaught = true;
  body().revived = true;
  t.Frames(1);
  // The caught steps ran first...
  EXPECT_TRUE(Enabled("Canvas/Blood"));
  EXPECT_FALSE(Camera("ReadyToDie"));
  EXPECT_EQ(PendingFadeOuts(), 1);
  // ...then the revived steps undid the rest.
  EXPECT_FALSE(body().isCaught);
  EXPECT_FALSE(body().revived);
  EXPECT_TRUE(body().isHit);
  EXPECT_FALSE(body().vWatched);
  EXPECT_FALSE(Facing());
  EXPECT_FALSE(Camera("HasDied"));
  EXPECT_TRUE(Camera("HasWatchedVideo"));
  EXPECT_TRUE(Enabled("Canvas/JoystickBg"));
  EXPECT_TRUE(Enabled("Canvas/JoystickBg/Joystick"));
  EXPECT_TRUE(t.Get("Canvas/TouchPanel").ActiveSelf());
  EXPECT_TRUE(t.Logged("revived is False"));

  t.Frames(1);  // free again: no caught steps
  EXPECT_FALSE(Camera("HasDied"));
  EXPECT_EQ(PendingFadeOuts(), 1);

  t.Step(5.0);
  EXPECT_TRUE(Camera("ReadyToDie"));
  EXPECT_FALSE(Camera("HasDied"));
  EXPECT_FALSE(Camera("HasWatchedVideo"));
  EXPECT_FALSE(Enabled("Canvas/Blood"));
}

TEST_F(BodyTest, TouchingAnEnemyMovesTheMarkerOntoIt) {
  RoomOptions o;
  o.objects.push_back(Value::Object{{"name", "Crone2"}, {"tag", "Enemy"}, {"position", Vec({0, 1, 2.5f})},
                                    {"components", Value::Array{Comp("BoxCollider", {{"isTrigger", true}})}}});
  o.objects.push_back(Value::Object{{"name", "Ghost"}, {"position", Vec({0, 1, 4})},
                                    {"components", Value::Array{Comp("BoxCollider", {{"isTrigger", true}})}}});
  Load(o);
  Joystick(0, 1);
  t.Step(3.0);
  ASSERT_GT(t.Get("Player").transform().Position().z, 4) << "walked through both volumes";
  // The untagged volume further on leaves the marker where the enemy was.
  EXPECT_NEAR(glm::distance(t.Get("EnemyMarker").transform().Position(), vec3(0, 1, 2.5f)), 0, 1e-4f);
}

TEST_F(CaptureTest, JoystickButtonsSwitchItsImagesButNotItsObjects) {
  body().onHide();
  EXPECT_FALSE(Enabled("Canvas/JoystickBg"));
  EXPECT_FALSE(Enabled("Canvas/JoystickBg/Joystick"));
  EXPECT_TRUE(t.Get("Canvas/JoystickBg/Joystick").ActiveInHierarchy());
  body().onUnhide();
  EXPECT_TRUE(Enabled("Canvas/JoystickBg"));
  EXPECT_TRUE(Enabled("Canvas/JoystickBg/Joystick"));
}

}  // namespace
}  // namespace movementtest
