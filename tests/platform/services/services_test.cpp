// Engine services scripts lean on: animation state machines and clips, audio
// timing, tweens, input edges and application services.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/animation.h"
#include "platform/services/application.h"
#include "platform/services/audio.h"
#include "platform/services/input.h"
#include "platform/services/tween.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// The tests act as a script would: they load a scene or create objects, press, play or set a
// value, let time pass and then read state and log lines. Frames counts frames and Step counts
// seconds, and a change made between them is mostly checked only after the next one. Timed checks
// sit a margin before and after the moment something should end. This scene serves the animation
// and audio tests, each of which loads it into a TestWorld of its own, so no state passes between
// them.
const char* kDoorScene = R"({
  "animation": {
    "clips": {"DoorOpen": {"length": 1, "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 1, "rotation": [0, 270, 0]}]},
              "Knock": {"length": 0.5}},
    "controllers": {"Door": {"parameters": {"isUnlocked": false}, "default": "Closed",
      "states": {"Closed": {}, "Open": {"clip": "DoorOpen"}},
      "transitions": [{"from": "Closed", "to": "Open", "when": {"isUnlocked": true}},
                      {"from": "Open", "to": "Closed", "when": {"isUnlocked": false}}]}}},
  "objects": [
    {"name": "Door", "components": [{"type": "AnimationGraph", "controller": "Door"}]},
    {"name": "Knocker", "components": [{"type": "ClipPlayer", "clip": "Knock"}]},
    {"name": "Radio", "components": [{"type": "AudioSource", "clip": "scream"}]}
  ]})";

TEST(Animation, AParameterSwingsTheDoorThroughItsStates) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kDoorScene)) << t.FaultText();
  t.Frames(1);
  auto& a = t.Get<AnimationGraph>("Door");
  EXPECT_EQ(a.CurrentState(), "Closed");
  EXPECT_FALSE(a.GetBool("isUnlocked"));
  // Setting the parameter does not itself move the graph here; the new state is read after the
  // Step that follows.
  a.SetBool("isUnlocked", true);
  t.Step(0.5);
  EXPECT_EQ(a.CurrentState(), "Open");
  // The keys turn y from 0 to 270 in one second, so half a second gives about 135. The shortest
  // arc would instead run backwards through about 315, which the upper bound of 270 rules out.
  float halfway = t.Get("Door").transform().LocalEulerAngles().y;
  EXPECT_GT(halfway, 90);
  EXPECT_LT(halfway, 270);
  // This makes 1.5 s in a clip of 1 s, so the time is past the last key and the pose must stay
  // there without wrapping round.
  t.Step(1);
  EXPECT_NEAR(t.Get("Door").transform().LocalEulerAngles().y, 270, 0.5f) << "holds the last key";
  a.SetBool("isUnlocked", false);
  t.Frames(1);
  EXPECT_EQ(a.CurrentState(), "Closed");
}

TEST(Animation, RulesFromAnyStateAndWithSeveralConditionsReadEachGraphsOwnParameters) {
  TestWorld t;
  ASSERT_TRUE(t.Load(R"({
    "animation": {"controllers": {"Crone": {"parameters": {"HasDied": false, "Revived": false}, "default": "Walk", "states": {"Walk": {}, "Dead": {}, "Up": {}},
      "transitions": [{"from": "Any", "to": "Dead", "when": {"HasDied": true}},
                      {"from": "Dead", "to": "Up", "when": {"HasDied": false, "Revived": true}}]}}},
    "objects": [{"name": "A", "components": [{"type": "AnimationGraph", "controller": "Crone"}]},
                {"name": "B", "components": [{"type": "AnimationGraph", "controller": "Crone"}]}]})"))
      << t.FaultText();
  t.Frames(3);
  auto& a = t.Get<AnimationGraph>("A");
  auto& b = t.Get<AnimationGraph>("B");
  b.SetBool("NotFound", true);  // one the controller never named: the others' values stay found
  a.SetBool("HasDied", true);
  // A is in Walk, and the only rule to Dead starts from "Any", so that source has to match the
  // current state whatever it is.
  t.Frames(1);
  EXPECT_EQ(a.CurrentState(), "Dead");
  EXPECT_EQ(b.CurrentState(), "Walk") << "each graph has its own parameters";
  a.SetBool("HasDied", false);
  // HasDied is false again but Revived is still false, so just one of the two conditions for Up
  // holds.
  t.Frames(2);
  EXPECT_EQ(a.CurrentState(), "Dead") << "both conditions must hold";
  a.SetBool("Revived", true);
  t.Frames(1);
  EXPECT_EQ(a.CurrentState(), "Up");
}

TEST(Animation, LegacyClipsPlayForTheirLengthAndUnknownOnesAreRefused) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kDoorScene)) << t.FaultText();
  auto& k = t.Get<ClipPlayer>("Knocker");
  EXPECT_TRUE(k.Play());
  EXPECT_TRUE(k.IsPlaying("Knock"));
  t.Step(0.4);
  EXPECT_TRUE(k.IsPlaying());
  // 0.4 s and 0.2 s make 0.6 s, past the 0.5 s length of Knock.
  t.Step(0.2);
  EXPECT_FALSE(k.IsPlaying());
  EXPECT_FALSE(k.Play("Dance"));
  EXPECT_TRUE(t.Logged("Animation on 'Knocker' has no clip 'Dance'"));
}

TEST(Animation, UnknownControllerAndStatesAreContentFaults) {
  TestWorld t;
  EXPECT_FALSE(t.Load(R"({"animation": {"controllers": {"C": {"states": {"A": {"clip": "Nope"}},
      "transitions": [{"to": "B", "when": {"ghost": true}}]}}}, "objects": []})"));
  // All three faults are looked for in the text of one failed load, so loading must gather faults
  // and not stop at the first.
  EXPECT_NE(t.FaultText().find("state 'A' plays unknown clip 'Nope'"), std::string::npos);
  EXPECT_NE(t.FaultText().find("transition to unknown state 'B'"), std::string::npos);
  EXPECT_NE(t.FaultText().find("undeclared parameter 'ghost'"), std::string::npos);
}

TEST(Audio, ASoundPlaysForItsClipLengthScaledByPitch) {
  TestWorld t;
  ASSERT_TRUE(t.Load(kDoorScene));
  auto& radio = t.Get<AudioSource>("Radio");
  float length = t.world.audio().ClipLength("scream");
  // Keeps the step below meaningful: with more than 0.5 s of clip, length / 2 - 0.05 is more than
  // 0.2 s.
  ASSERT_GT(length, 0.5f);
  radio.pitch = 2;
  radio.Play();
  // At pitch 2 the clip ends at length / 2. This step stops 0.05 s short of that and the next one
  // ends 0.05 s past it.
  t.Step(length / 2 - 0.05);
  EXPECT_TRUE(radio.IsPlaying());
  t.Step(0.1);
  EXPECT_FALSE(radio.IsPlaying()) << "twice the pitch, half the time";
  // The pitch is still 2, so the 0.1 s step below covers about 0.2 s of the click. IsPlaying has
  // to count one-shots as well as the main clip.
  radio.PlayOneShot("ui_click");
  EXPECT_TRUE(radio.IsPlaying());
  t.Step(0.1);
  EXPECT_FALSE(radio.IsPlaying());
  radio.PlayOneShot("no_such_sound");
  EXPECT_FALSE(radio.IsPlaying());
  EXPECT_TRUE(t.Logged("Sound clip 'no_such_sound' not found"));
  // Time scale 0 freezes the game's sounds with the game.
  radio.pitch = 1;
  radio.Play();
  t.world.time.timeScale = 0;
  // Twice the length would end the clip at pitch 1 if time were running.
  t.Step(length * 2);
  EXPECT_TRUE(radio.IsPlaying());
}

// A pitch the output cannot play at is played at the nearest rate it can:
// no pitch makes a clip stand still (and so never end), none outruns it.
TEST(Audio, APitchOfZeroOrLessStillEnds) {
  struct Case { float pitch, rate; };
  // Negative zero has a row of its own because it compares equal to 0 yet carries a sign, so a
  // clamp that tests the sign and one that compares values could treat it differently.
  for (const Case& c : {Case{0, kMinPitch}, Case{-3, kMinPitch}, Case{-0.f, kMinPitch}, Case{100, kMaxPitch}}) {
    TestWorld t;
    ASSERT_TRUE(t.Load(kDoorScene));
    auto& radio = t.Get<AudioSource>("Radio");
    const float lasts = t.world.audio().ClipLength("scream") / c.rate;
    radio.pitch = c.pitch;
    radio.Play();
    // The main clip and a one-shot start together, so IsPlaying turns false only if both have
    // ended at the clamped rate.
    radio.PlayOneShot("scream");
    // The steps reach 0.8 and then 1.2 times the expected duration, which leaves a fifth on either
    // side for frame rounding.
    t.Step(lasts * 0.8);
    EXPECT_TRUE(radio.IsPlaying()) << "pitch " << c.pitch;
    t.Step(lasts * 0.4);
    EXPECT_FALSE(radio.IsPlaying()) << "pitch " << c.pitch;
  }
}

TEST(Tweens, RotateToReachesTheAnglesInTheGivenTime) {
  TestWorld t;
  Entity& door = t.Create("Door");
  // An angle of -90 reads back as 270. Turning the short way from 0 passes about 315 at half time,
  // hence the bounds of 270 and 360 below.
  t.world.tweens().RotateTo(door, {0, -90, 0}, 1);
  t.Step(0.5);
  EXPECT_TRUE(t.world.tweens().IsTweening(door));
  float mid = door.transform().LocalEulerAngles().y;
  EXPECT_GT(mid, 270);
  EXPECT_LT(mid, 360);
  t.Step(0.6);
  EXPECT_FALSE(t.world.tweens().IsTweening(door));
  EXPECT_NEAR(door.transform().LocalEulerAngles().y, 270, 0.01f);
}

// A door hanging under a turned frame reaches the world angles it was asked
// for, not the same numbers as local angles.
TEST(Tweens, RotateToWorldReachesWorldAnglesUnderATurnedParent) {
  TestWorld t;
  Entity& frame = t.Create("Frame");
  frame.transform().SetEulerAngles({0, 30, 0});
  Entity& door = t.Create("Door", &frame);
  t.world.tweens().RotateToWorld(door, {0, 0, 90}, 0.5f);
  t.Step(0.6);
  EXPECT_FALSE(t.world.tweens().IsTweening(door));
  const vec3 world = door.transform().EulerAngles();
  EXPECT_NEAR(world.x, 0, 0.01f);
  EXPECT_NEAR(world.y, 0, 0.01f);
  EXPECT_NEAR(world.z, 90, 0.01f);
  const vec3 local = door.transform().LocalEulerAngles();
  EXPECT_NEAR(local.y, 330, 0.5f);  // the frame's 30 degrees undone locally
}

TEST(InputState, EdgesLastOneFrameAndTouchesMoveOnToStationary) {
  Input in;
  in.SetButton("Jump", true);
  EXPECT_TRUE(in.GetButtonDown("Jump"));
  // Ending the frame clears the down edge but not the held state, so GetButton stays true until
  // the button is released.
  in.EndFrame();
  EXPECT_FALSE(in.GetButtonDown("Jump"));
  EXPECT_TRUE(in.GetButton("Jump"));
  in.SetButton("Jump", false);
  EXPECT_TRUE(in.GetButtonUp("Jump"));
  in.SetAxis("Horizontal", 3);
  EXPECT_EQ(in.GetAxis("Horizontal"), 1) << "axes stay within -1..1";
  EXPECT_EQ(in.GetAxis("Vertical"), 0);
  // After the frame ends, the touch that had Ended is gone and the one that Began becomes
  // Stationary, so one touch is left at index 0.
  in.SetTouches({{0, TouchPhase::Began, {10, 10}, {0, 0}}, {1, TouchPhase::Ended, {5, 5}, {0, 0}}});
  in.EndFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(ApplicationServices, AddressesAreOpenedSafelyAndFilesStayInTheDataFolder) {
  auto dir = MakeTempDir("app");
  WorldOptions o = TestWorld::DefaultOptions();
  o.dataDir = dir;
  TestWorld t(o);
  Application& app = t.world.app();
  EXPECT_FALSE(app.OpenURL("https://example.org/privacy")) << "no press asked for it";
  EXPECT_TRUE(t.Logged("Refused to open address 'https://example.org/privacy': no press asked for it"));
  {
    // Opening an address is allowed while this object lives. It ends with the block, so keep the
    // calls that need a press inside.
    Application::PressScope press(app);
    EXPECT_TRUE(app.OpenURL("https://example.org/privacy"));
    // These are tried during a press, so the address alone decides: other schemes, plain text, a
    // line break inside an https address and an empty string are all refused.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "https://a\nb", ""};
    for (const char* a : refused) EXPECT_FALSE(app.OpenURL(a)) << a;
  }
  // Refused addresses must leave no entry, neither the one tried before the press nor those tried
  // during it.
  EXPECT_EQ(app.OpenedAddresses(), std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_TRUE(app.WriteBytes("Screenshot0.png", "png bytes"));
  EXPECT_EQ(app.ReadBytes("Screenshot0.png"), std::optional<std::string>("png bytes"));
  EXPECT_FALSE(app.WriteBytes("../escape.png", "x"));
  EXPECT_FALSE(app.ReadBytes("../prefs.json").has_value());
  // The false result above is not enough; this checks that nothing was written beside the data
  // folder either.
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));
  // "MM/DD/YYYY HH:MM:SS"
  std::string now = app.NowText();
  // Ten characters of date, a space and eight of time make 19. Index 2 is the first slash and
  // index 13 the first colon.
  ASSERT_EQ(now.size(), 19u);
  EXPECT_EQ(now[2], '/');
  EXPECT_EQ(now[13], ':');
  app.SetQualityLevel(9);
  // A level above the range is stored as the highest one, so 9 reads back as 5.
  EXPECT_EQ(app.QualityLevel(), 5);
  std::filesystem::remove_all(dir);
}

TEST(ApplicationServices, ScreenCaptureWithoutAWindowIsBlackAtTheScreenSize) {
  TestWorld t;
  t.world.app().SetScreenSize(64, 36);
  Picture shot = t.world.app().CaptureScreen();
  EXPECT_EQ(shot.width, 64);
  EXPECT_EQ(shot.height, 36);
  EXPECT_EQ(shot.channels, 3);
  // Three bytes per pixel without row padding: 64 * 36 * 3 = 6912.
  ASSERT_EQ(shot.pixels.size(), 64u * 36 * 3);
  EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), 0), 64 * 36 * 3);
  // A window's reader takes over; an empty answer falls back to black.
  t.world.app().SetScreenReader([] { return Picture{2, 1, 3, {1, 2, 3, 4, 5, 6}}; });
  EXPECT_EQ(t.world.app().CaptureScreen().pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  t.world.app().SetScreenReader([] { return Picture{}; });
  EXPECT_EQ(t.world.app().CaptureScreen().width, 64);
}

}  // namespace
