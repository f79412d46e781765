// The app lifecycle, driven by the SDL events a phone's system (or a desktop
// window manager) sends: injected here one by one into the same handler the
// window loop uses.
#include "desktop/lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/frame_renderer.h"
#include "desktop/input_feeder.h"
#include "desktop/openal_output.h"
#include "desktop/window.h"
#include "needs_display.h"
#include "platform/content/prefs.h"
#include "platform/services/application.h"
#include "platform/services/input.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

// Application events carry nothing the tests need beyond their type.
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Window events share one type; the kind, such as focus lost, is in window.event.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Key(SDL_Keycode k, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// A file that cannot be opened gives an empty string, so a search for a key in it fails the test
// instead of stopping it.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Lifecycles : public testing::Test {
 protected:
  // Keeps the test defaults but points the data folder at a directory made for this test, so that
  // saved files do not mix with other runs.
  static platform::WorldOptions Options(const std::filesystem::path& dir) {
    platform::WorldOptions o = platform::TestWorld::DefaultOptions();
    o.dataDir = dir;
    return o;
  }
  void SetUp() override {
    std::string error;
    // A loopback device mixes into memory, so no sound card is needed; where it cannot be opened
    // the tests are skipped.
    sound = OpenAlOutput::OpenLoopback(44100, error);
    if (!sound) GTEST_SKIP() << error;
    ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", "clip": "door_creak"}]}]})"))
        << t.FaultText();
    t.world.audio().SetBackend(sound.get());
    t.Frames(1);
  }
  void TearDown() override {
    // The audio service holds a plain pointer to the output, and sound, declared after t, is
    // destroyed before it. The backend is taken away first so the world is not left with a
    // dangling pointer. After a skipped SetUp there is nothing to detach.
    if (sound) t.world.audio().SetBackend(nullptr);
  }
  bool Paused() const { return lifecycle.Paused(); }

  // Order matters: the world is built from dir, and the feeder and lifecycle from the world.
  std::filesystem::path dir = platform::MakeTempDir("lifecycle");
  platform::TestWorld t{Options(dir)};
  std::unique_ptr<OpenAlOutput> sound;
  InputFeeder feeder{t.world};
  // Given no sound output, since sound is opened only later, in SetUp; a test that checks muting
  // builds a Lifecycle of its own.
  Lifecycle lifecycle{t.world, nullptr, &feeder, nullptr};
};

// Each round goes away and comes back by a matching pair of events, so the next round starts
// unpaused.
TEST_F(Lifecycles, EachWayToTheBackgroundPausesMutesAndWritesThePrefsAtOnce) {
  struct Case {
    const char* name;
    SDL_Event away, back;
  };
  const Case cases[] = {
      {"will enter background", App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_WILLENTERFOREGROUND)},
      {"did enter background", App(SDL_APP_DIDENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
  };
  Lifecycle withSound(t.world, sound.get(), &feeder, nullptr);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new key each round, Volume0 to Volume3: finding it in the file proves this round's write,
    // not an earlier one.
    std::string key = "Volume" + std::to_string(n++);
    t.world.prefs().SetFloat(key, 0.25f);
    feeder.Handle(Key(SDLK_w, true));
    feeder.BeforeFrame();
    ASSERT_TRUE(t.input().GetKey("W"));

    EXPECT_TRUE(withSound.Handle(c.away));
    EXPECT_TRUE(withSound.Paused());
    EXPECT_TRUE(sound->Suspended());
    // On disk before any further frame ends.
    EXPECT_NE(ReadFile(t.world.prefs().File()).find(key), std::string::npos);
    // Nothing is left waiting for a later save.
    EXPECT_FALSE(t.world.prefs().Dirty());
    // The key's up event may go to another window while the game is away, so W has to be let go
    // without one; otherwise the player would walk on after the return.
    feeder.BeforeFrame();
    EXPECT_FALSE(t.input().GetKey("W")) << "a key held when the game went away stays held";

    EXPECT_TRUE(withSound.Handle(c.back));
    EXPECT_FALSE(withSound.Paused());
    EXPECT_FALSE(sound->Suspended());
  }
  EXPECT_EQ(t.world.time.timeScale, 1) << "pausing for the system is not the game's own pause";
}

// Being in the background and being without focus are separate reasons to pause. The will and did
// events tell of the same trip to the background, so they do not add up: the foreground events end
// that reason, and only regained focus ends the other.
TEST_F(Lifecycles, ItResumesOnlyWhenEveryReasonToPauseHasGone) {
  lifecycle.Handle(App(SDL_APP_WILLENTERBACKGROUND));
  lifecycle.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  lifecycle.Handle(App(SDL_APP_DIDENTERBACKGROUND));
  lifecycle.Handle(App(SDL_APP_WILLENTERFOREGROUND));
  EXPECT_TRUE(Paused()) << "still without focus";
  lifecycle.Handle(App(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_TRUE(Paused());
  lifecycle.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(Paused());
}

// With the setting off, neither lost focus nor a minimised window pauses, while the background
// still does.
TEST_F(Lifecycles, CapturesKeepGoingWithoutFocusButNotInTheBackground) {
  lifecycle.SetPauseOnFocusLoss(false);
  lifecycle.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  lifecycle.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(Paused());
  lifecycle.Handle(App(SDL_APP_DIDENTERBACKGROUND));
  EXPECT_TRUE(Paused());
  lifecycle.Handle(App(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_FALSE(Paused());
  // Asking for it again while still unfocused pauses at once.
  lifecycle.SetPauseOnFocusLoss(true);
  EXPECT_TRUE(Paused());
}

// The file is read back with no frame run after the event, since the process may get no further
// frame in which to save.
TEST_F(Lifecycles, TheSystemEndingTheGameWritesThePrefsAtOnce) {
  t.world.prefs().SetInt("Saved1", 1);
  EXPECT_TRUE(lifecycle.Handle(App(SDL_APP_TERMINATING)));
  EXPECT_NE(ReadFile(t.world.prefs().File()).find("Saved1"), std::string::npos);
}

// Handle returns false for what it does not use, so the caller can pass the event on. Two of these
// are window events, so the type alone does not decide it.
TEST_F(Lifecycles, OtherEventsAreLeftToTheGame) {
  for (const SDL_Event& e : {Key(SDLK_ESCAPE, true), App(SDL_QUIT), WindowEvent(SDL_WINDOWEVENT_MOVED),
                             WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}) {
    EXPECT_FALSE(lifecycle.Handle(e));
    EXPECT_FALSE(Paused());
  }
}

// This fixture's Lifecycle has a null renderer: the event still counts as handled, and the log
// gives a count of 0.
TEST_F(Lifecycles, LowMemoryWithoutARendererIsLoggedAndHarmless) {
  EXPECT_TRUE(lifecycle.Handle(App(SDL_APP_LOWMEMORY)));
  EXPECT_TRUE(t.Logged("Low memory: dropped 0 cached textures"));
  EXPECT_FALSE(Paused());
}

// A real renderer: the low-memory warning frees what it cached, and the next
// frame paints the same picture again.
TEST(LifecycleRendering, LowMemoryDropsCachedTexturesAndTheNextFrameMakesThemAgain) {
  CRONEHOUSE_NEED_DISPLAY();
  constexpr int kW = 320, kH = 180;
  std::string error;
  auto window = Window::Open(WindowSettings{"test", kW, kH, false}, error);
  ASSERT_TRUE(window) << error;
  platform::TestWorld t;
  ASSERT_TRUE(t.Load(R"({"objects": [
    {"name": "Camera", "position": [0, 1, -3], "components": [{"type": "Camera"}]},
    {"name": "Crate", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "box", "texture": "wood"}]},
    {"name": "Lamp", "position": [0, 2, -2], "components": [{"type": "Light", "intensity": 1.5, "range": 8}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "UiRect", "sizeDelta": [200, 40]}, {"type": "Text", "text": "HELLO"}]}]}]})"))
      << t.FaultText();
  t.world.app().SetScreenSize(kW, kH);
  auto renderer = std::make_unique<FrameRenderer>(t.world, CRONEHOUSE_ASSET_DIR);
  // The callback refers to the renderer, which is destroyed before the world, so it is cleared
  // again at the end of the test.
  t.world.SetRenderCallback([&] { renderer->Render(kW, kH); });
  t.Frames(1);
  auto before = renderer->ReadScreen().pixels;
  // Without these two checks, the zeros expected after the warning would also pass if nothing had
  // ever been cached.
  ASSERT_GT(renderer->Scene().CachedTextures(), 0);
  ASSERT_GT(renderer->Ui().CachedTextures(), 0);

  Lifecycle lifecycle(t.world, nullptr, nullptr, renderer.get());
  lifecycle.Handle(App(SDL_APP_LOWMEMORY));
  EXPECT_EQ(renderer->Scene().CachedTextures(), 0);
  EXPECT_EQ(renderer->Ui().CachedTextures(), 0);
  // The number is the sum over both caches: one texture for the scene and one for the interface.
  EXPECT_TRUE(t.Logged("Low memory: dropped 2 cached textures"));

  t.Frames(1);
  // Compared byte for byte, which works because nothing in this scene moves between the two
  // frames.
  EXPECT_EQ(renderer->ReadScreen().pixels, before);
  t.world.SetRenderCallback(nullptr);
}

}  // namespace
}  // namespace desktop
