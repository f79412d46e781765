// The photo camera's keys: raising and lowering, shooting, the menu and the
// viewer, the zoom and the crouch key.
#include <gtest/gtest.h>

#include "platform/content/prefs.h"

#include "camera/captue_camera.h"
#include "camera_room.h"
#include "platform/services/input.h"

namespace cameratest {
namespace {

using platform::vec2;

// From 60 down to 30 takes 30 / 28 = 1.07 s, or 64.3 frames of 1/60 s. After 64 frames the view is
// at 30.13, so the 65th step is a partial one and only a clamp lands on exactly 30.
constexpr float kSpeed = 28;  // the room's zoom speed, degrees a second: no whole number of frames from 60 to 30
constexpr float kFrame = platform::TestWorld::kFrame;

vec2 AnchoredAt(CameraRoom& r, const std::string& path) { return r.t.Get<platform::UiRect>(path).anchoredPosition; }

TEST_F(CameraTest, RaisingShowsThePropThenTheOverlayWhenItsClipEnds) {
  CameraRoom& r = Start();
  r.Tap("E");
  EXPECT_TRUE(r.Shown("Player/Eyes/CameraProp"));
  EXPECT_EQ(r.camera().canv, 1);
  EXPECT_EQ(r.camera().yescam, 0);
  EXPECT_FALSE(r.Shown("Canvas/CameraOverlay"));
  r.Tap("E");  // the raise is still playing: the key does nothing
  // UpDown turns to 1 with the first press, before yescam does. Had the second press counted, it
  // would be 0 and CamDown would be playing.
  EXPECT_EQ(r.camera().UpDown, 1);
  EXPECT_TRUE(r.t.Get<platform::ClipPlayer>("Player/Eyes/CameraProp").IsPlaying("CamUp"));
  r.t.Step(0.5);
  EXPECT_EQ(r.camera().yescam, 1);
  EXPECT_EQ(r.camera().canv, 0);
  EXPECT_TRUE(r.Shown("Canvas/CameraOverlay"));
  EXPECT_FALSE(r.Shown("Player/Eyes/CameraProp")) << "the prop only shows while its clips play";
}

TEST_F(CameraTest, LoweringHidesTheOverlayAndResetsTheView) {
  CameraRoom& r = Start();
  r.Raise();
  // A zoomed view makes the reset visible. Widening at the zoom's speed would add less than half a
  // degree a frame, so the 60 below has to come from lowering the camera.
  r.view().fieldOfView = 42;
  r.Tap("E");
  EXPECT_EQ(r.camera().yescam, 0);
  EXPECT_EQ(r.camera().UpDown, 0);
  EXPECT_FALSE(r.Shown("Canvas/CameraOverlay"));
  EXPECT_TRUE(r.t.Get<platform::ClipPlayer>("Player/Eyes/CameraProp").IsPlaying("CamDown"));
  EXPECT_EQ(r.view().fieldOfView, 60);
}

TEST_F(CameraTest, ShootingIsIgnoredUnlessTheCameraIsUp) {
  CameraRoom& r = Start();
  // Checks one stage of the raise and lower cycle. The routine count matters besides the file and
  // the counter: a shot that had merely been started could still save its picture some frames
  // later.
  auto shoot = [&](const char* when) {
    r.Tap("R");
    EXPECT_EQ(r.camera().CountScreen, 0) << when;
    EXPECT_FALSE(HasFile("IMG_0.png")) << when;
    EXPECT_EQ(r.t.world.RoutineCount(), 0u) << when;
  };
  shoot("lowered");
  r.Tap("E");
  shoot("while raising");
  r.t.Step(0.5);
  // Without a finished raise the next press of E would be ignored, and the "while lowering" case
  // would test the wrong stage.
  ASSERT_EQ(r.camera().yescam, 1);
  r.Tap("E");
  shoot("while lowering");
  r.t.Step(0.5);
  shoot("lowered again");
}

TEST_F(CameraTest, ThePictureIsTakenWithoutTheOverlayAndWithTheFlashWhenOn) {
  CameraRoom& r = Start();
  r.Raise();
  // What the renderer sees in the frame of the shot.
  bool overlayDrawn = true, flashDrawn = false;
  // The overlay is hidden and the flash lit only around the shot, and both are restored
  // afterwards. Their state is therefore sampled while the frame is drawn, since a check after the
  // frame could miss it.
  r.t.world.SetRenderCallback([&] {
    overlayDrawn = r.Shown("Canvas/CameraOverlay");
    flashDrawn = r.Shown("Player/Eyes/CameraFlash");
  });
  // Each drawn frame overwrites both flags, so the key is held for a single frame and the flags
  // are read straight after it.
  auto shootOneFrame = [&] {
    r.t.input().SetKey("R", true);
    r.t.Frames(1);
    r.t.input().SetKey("R", false);
  };
  shootOneFrame();
  EXPECT_FALSE(overlayDrawn);
  EXPECT_FALSE(flashDrawn) << "the flash is off";
  r.Tap("UpArrow");  // menu entry 0, the flash
  r.Tap("Return");
  ASSERT_EQ(r.camera().vsrich, 1);
  shootOneFrame();
  EXPECT_TRUE(flashDrawn);
  EXPECT_FALSE(overlayDrawn);
  // The callback holds references to this test's local flags, so it is removed before they go out
  // of scope.
  r.t.world.SetRenderCallback(nullptr);
  EXPECT_TRUE(r.Shown("Canvas/CameraOverlay")) << "back after the shot";
  EXPECT_FALSE(r.Shown("Player/Eyes/CameraFlash"));
  EXPECT_EQ(r.camera().CountScreen, 2);
}

TEST_F(CameraTest, MenuSelectionWrapsAndFollowsTheFrame) {
  CameraRoom& r = Start();
  // The expected places are read from the icons themselves, so the room's layout can change
  // without touching this test.
  const vec2 flash = AnchoredAt(r, "Canvas/CameraOverlay/IconFlash");
  const vec2 photo = AnchoredAt(r, "Canvas/CameraOverlay/IconPhoto");
  struct Step { const char* key; int numBut; vec2 frame; };
  // The selection starts at entry 1. Up goes to 0 and then wraps to 1; down wraps from 1 to 0 and
  // then goes on to 1. Each step starts from the entry the one before it left.
  const Step steps[] = {{"UpArrow", 0, flash}, {"UpArrow", 1, photo}, {"DownArrow", 0, flash}, {"DownArrow", 1, photo}};
  for (const Step& s : steps) {
    r.Tap(s.key);
    EXPECT_EQ(r.camera().NumBut, s.numBut) << s.key;
    EXPECT_EQ(AnchoredAt(r, "Canvas/CameraOverlay/Border"), s.frame) << s.key;
  }
}

TEST_F(CameraTest, ReturnOnTheFlashEntryTogglesItAndItsIcon) {
  CameraRoom& r = Start();
  r.Tap("UpArrow");
  auto& icon = r.t.Get<platform::Image>("Canvas/CameraOverlay/IconFlash");
  // The third press shows that the toggle keeps working after a full cycle. The icon's alpha
  // mirrors vsrich: 1 when on, 0.3 when off.
  for (int expected : {1, 0, 1}) {
    r.Tap("Return");
    EXPECT_EQ(r.camera().vsrich, expected);
    EXPECT_EQ(icon.color, (platform::Color{1, 1, 1, expected ? 1.f : 0.3f}));
    EXPECT_FALSE(r.Shown("Canvas/PhotoViewer"));
  }
}

TEST_F(CameraTest, TheViewerBrowsesFilledSlotsAndStopsAtBothEnds) {
  CameraRoom& r = Start();
  auto& slots = r.camera().sprites;
  // Only slots 1 and 3 are filled, so browsing has to skip the empty slot 2 and must not stray
  // into 0 or 4. The different swatches tell the two pictures apart.
  slots[1].texture = Swatch(2, 2, 11);
  slots[3].texture = Swatch(2, 2, 33);
  auto& photo = r.t.Get<platform::Image>("Canvas/PhotoViewer/Photo");
  r.Tap("Return");  // entry 1, the viewer, from slot 0 upward
  EXPECT_EQ(r.camera().prosmotr, 1);
  EXPECT_TRUE(r.Shown("Canvas/PhotoViewer"));
  EXPECT_FALSE(r.Shown("Canvas/CameraOverlay"));
  struct Step { const char* key; int numI; };
  // Opening has already settled on slot 1, the first filled one. Left therefore stays at 1, right
  // skips to 3 and stays there, and left returns to 1 and stays: no wrapping, unlike the menu.
  const Step steps[] = {{"LeftArrow", 1}, {"RightArrow", 3}, {"RightArrow", 3}, {"LeftArrow", 1}, {"LeftArrow", 1}};
  for (const Step& s : steps) {
    r.Tap(s.key);
    EXPECT_EQ(r.camera().NumI, s.numI) << s.key;
    EXPECT_EQ(photo.picture, slots[size_t(s.numI)].texture) << s.key;
  }
  // Down closes the viewer and, the same press, moves the menu.
  r.Tap("DownArrow");
  EXPECT_EQ(r.camera().prosmotr, 0);
  EXPECT_FALSE(r.Shown("Canvas/PhotoViewer"));
  EXPECT_TRUE(r.Shown("Canvas/CameraOverlay"));
  EXPECT_EQ(r.camera().NumBut, 0);
}

TEST_F(CameraTest, TheViewerOpensOnNothingWhenEverySlotIsEmpty) {
  CameraRoom& r = Start();
  r.Tap("Return");
  EXPECT_EQ(r.camera().prosmotr, 1);
  EXPECT_EQ(r.camera().NumI, 0);
  EXPECT_EQ(r.t.Get<platform::Image>("Canvas/PhotoViewer/Photo").picture, nullptr);
  // The search finds no filled slot and leaves NumI where it was.
  r.Tap("RightArrow");
  EXPECT_EQ(r.camera().NumI, 0);
  r.Tap("E");  // the viewer is open: no raising
  EXPECT_EQ(r.camera().UpDown, 0);
}

// The helpers work on the fixture's room, so a test calls Start() before using them.
class ZoomTest : public CameraTest {
 protected:
  float Fov() { return room->view().fieldOfView; }
  platform::AudioSource& motor() { return room->t.Get<platform::AudioSource>("Player/ZoomMotor"); }
  float BarWidth() { return room->t.Get<platform::UiRect>("Canvas/CameraOverlay/ZoomBar").sizeDelta.x; }
  void HoldRight(bool on) { room->t.input().SetMouseButton(1, on); }
};

TEST_F(ZoomTest, ZoomingInStopsAt30AndTheMotorSoundStartsOncePerZoom) {
  CameraRoom& r = Start();
  r.Raise();
  HoldRight(true);
  // The play time starts at -1 so that a first reading of 0 still counts as progress.
  float last = Fov(), lastPlayTime = -1;
  bool silentSince = false;
  // 75 frames are 1.25 s, which outlasts both the zoom and the motor clip, so the last frames
  // check that the view and the sound stay at rest with the button still held.
  for (int frame = 0; frame < 75; ++frame) {
    r.t.Frames(1);
    float fov = Fov();
    EXPECT_GE(fov, 30) << frame;
    if (last > 30) {
      EXPECT_NEAR(fov, std::max(30.f, last - kSpeed * kFrame), 1e-3) << frame;
    }
    // The width grows from 0 at 60 degrees to 199.8 at 30.
    EXPECT_NEAR(BarWidth(), (last - 60) * -6.66f, 1e-3) << "the bar follows the view of the frame before";
    // The 0.9 s motor clip (the zoom takes 1.07 s) starts once; when it ends it is not restarted
    // while the same zoom goes on.
    if (motor().IsPlaying()) {
      EXPECT_FALSE(silentSince) << frame;
      EXPECT_GT(motor().PlayingTime(), lastPlayTime) << "restarted at frame " << frame;
      lastPlayTime = motor().PlayingTime();
    } else {
      silentSince = true;
    }
    last = fov;
  }
  EXPECT_EQ(Fov(), 30);
  EXPECT_EQ(r.camera().stZ, 0);
  EXPECT_FALSE(motor().IsPlaying());
}

TEST_F(ZoomTest, ReleasedTheViewWidensBackTo60AndTheSoundStopsThere) {
  CameraRoom& r = Start();
  r.Raise();
  HoldRight(true);
  r.t.Step(0.5);
  HoldRight(false);
  float from = Fov();
  // Half a second takes off 14 degrees, down to about 46, which leaves room to see the view widen
  // step by step.
  ASSERT_LT(from, 50);
  r.t.Frames(1);
  EXPECT_NEAR(Fov(), from + kSpeed * kFrame, 1e-3) << "gradually";
  EXPECT_EQ(r.camera().stZ, 0);
  EXPECT_EQ(r.camera().stZ2, 1);
  EXPECT_TRUE(motor().IsPlaying());
  float started = motor().PlayingTime();
  r.t.Frames(3);
  EXPECT_GT(motor().PlayingTime(), started) << "not restarted every frame";
  // About 26 more frames reach 60; the rest of the second would overshoot if the view were not
  // capped.
  r.t.Step(1);
  EXPECT_EQ(Fov(), 60);
  r.t.Frames(1);
  EXPECT_EQ(r.camera().stZ2, 0);
  EXPECT_FALSE(motor().IsPlaying());
}

TEST_F(ZoomTest, ZoomingInNeedsTheCameraUpButWideningDoesNot) {
  CameraRoom& r = Start();
  HoldRight(true);
  r.t.Step(0.5);
  EXPECT_EQ(Fov(), 60) << "camera down";
  EXPECT_FALSE(motor().IsPlaying());
  HoldRight(false);
  r.view().fieldOfView = 40;  // as a lowered camera may find it
  r.t.Step(0.5);
  // 30 frames add 14 degrees, giving 54. That is short of 60, so the cap cannot hide a wrong
  // speed.
  EXPECT_NEAR(Fov(), 40 + 30 * kSpeed * kFrame, 1e-3);
}

TEST_F(ZoomTest, TheRightButtonCountsAlsoByItsKeyName) {
  CameraRoom& r = Start();
  r.Raise();
  // The button's state is left alone here; the key name by itself has to start the zoom.
  r.t.input().SetKey("Mouse1", true);
  r.t.Frames(10);
  EXPECT_NEAR(Fov(), 60 - 10 * kSpeed * kFrame, 1e-3);
}

TEST_F(CameraTest, TheCrouchKeyShrinksTheCapsuleTo1AndReleaseRestores18) {
  CameraRoom& r = Start();
  auto& capsule = r.t.Get<platform::CharacterCapsule>("Player");
  r.t.input().SetKey("LeftControl", true);
  r.t.Step(0.5);
  EXPECT_NEAR(capsule.height, 1.8f - 0.8f * 0.5f, 1e-4) << "0.8 a second";
  // Shrinking by 0.8 takes one second. After 1.1 s an unclamped height would be 0.92.
  r.t.Step(0.6);
  EXPECT_EQ(capsule.height, 1.0f) << "down to 1.0 and no further";
  r.t.Frames(5);
  EXPECT_EQ(capsule.height, 1.0f);
  r.t.input().SetKey("LeftControl", false);
  r.t.Frames(1);
  EXPECT_EQ(capsule.height, 1.8f) << "at once";
}

// With the player's crouch toggle a press crouches and the next stands up;
// holding the key between does not matter.
TEST_F(CameraTest, WithTheCrouchToggleEachPressTurnsTheCrouchOver) {
  CameraRoom& r = Start();
  // The preference is written after the room has started, so the crouch must pick it up during
  // play.
  r.t.world.prefs().SetInt("ComfortCrouchToggle", 1);
  auto& capsule = r.t.Get<platform::CharacterCapsule>("Player");
  struct Case {
    const char* what;
    bool held;
    float height;
  } cases[] = {
      {"pressed: crouched", true, 1.0f},       {"released: still crouched", false, 1.0f},
      {"pressed again: standing", true, 1.8f}, {"released: still standing", false, 1.8f},
  };
  for (const Case& c : cases) {
    r.t.input().SetKey("LeftControl", c.held);
    // 1.2 s is longer than the one-second shrink, so the height has settled and can be compared
    // exactly. The cases run in order on one room, each continuing from the state before it.
    r.t.Step(1.2);
    EXPECT_EQ(capsule.height, c.height) << c.what;
  }
}

}  // namespace
}  // namespace cameratest
