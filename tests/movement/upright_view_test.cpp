// The first-person view never rolls: however the locked mouse, finger drags
// and a capture (the body turned toward the crone) and its revival follow one
// another, the camera's right vector stays level.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "body_rig.h"
#include "movement/play_shortcuts.h"
#include "platform/services/input.h"

namespace movementtest {
namespace {

using platform::Touch;
using platform::TouchPhase;
using platform::vec2;

// One step of a sequence: a locked-mouse move, a finger drag over the look
// panel, or a capture with the marker at a place and then a revival.
struct Turn {
  enum Kind { kMouse, kDrag, kCaught } kind;
  vec2 pixels{0};    // mouse: per frame; drag: the whole drag
  vec3 marker{0};    // caught: where the crone stands
  float seconds = 0; // mouse: how long it moves; caught: how long the capture lasts
};

class UprightViewTest : public BodyTest {
 protected:
  void SetUp() override {
    RoomOptions o;
    o.player = {Comp("PlayShortcuts", {{"look", "Canvas/TouchPanel"}})};
    Load(o);
    t.Frames(2);
    t.input().cursorLocked = true;
  }
  // Degrees the camera's right vector leans out of the horizontal plane.
  float Roll() {
    const float lean = t.Get("Player/Camera").transform().Right().y;
    return glm::degrees(std::asin(std::clamp(lean, -1.f, 1.f)));
  }
  float Yaw() { return t.Get("Player").transform().EulerAngles().y; }
  // Runs frames, keeping the largest roll seen.
  void Frames(int n, float& worst) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      worst = std::max(worst, std::abs(Roll()));
    }
  }
  void Play(const Turn& s, float& worst) {
    switch (s.kind) {
      case Turn::kMouse:
        for (int i = 0; i < int(s.seconds * 60); ++i) {
          t.input().AddLockedMouseDelta(s.pixels);
          Frames(1, worst);
        }
        break;
      case Turn::kDrag: {
        const vec2 from{960, 360};
        t.input().SetTouches({Touch{0, TouchPhase::Began, from, {}}});
        Frames(1, worst);
        for (int i = 1; i <= 10; ++i) {
          t.input().SetTouches({Touch{0, TouchPhase::Moved, from + s.pixels * (float(i) / 10), s.pixels / 10.f}});
          Frames(1, worst);
        }
        t.input().SetTouches({Touch{0, TouchPhase::Ended, from + s.pixels, {}}});
        Frames(1, worst);
        break;
      }
      case Turn::kCaught:
        t.Get("EnemyMarker").transform().SetPosition(s.marker);
        body().isCaught = true;
        Frames(int(s.seconds * 60), worst);
        body().revived = true;
        body().isCaught = false;
        Frames(1, worst);
        break;
    }
  }
};

TEST_F(UprightViewTest, MixedTurnsCapturesAndRevivalsNeverRollTheView) {
  const Turn up{Turn::kMouse, {0, 6}, {}, 0.5f}, down{Turn::kMouse, {0, -6}, {}, 0.5f};
  const Turn right{Turn::kMouse, {9, 0}, {}, 0.5f}, diagonal{Turn::kMouse, {-7, 5}, {}, 0.4f};
  const struct Case {
    const char* name;
    std::vector<Turn> turns;
  } cases[] = {
      {"locked mouse: up, right, down, diagonals", {up, right, down, diagonal, right, up, diagonal}},
      {"drags and the mouse in turn", {{Turn::kDrag, {200, -120}}, right, {Turn::kDrag, {-300, 80}}, up, diagonal}},
      {"looking up, caught by a crone behind, revived, looking on",
       {up, up, {Turn::kCaught, {}, {-6, 0, -8}, 0.15f}, right, down}},
      {"looking down, caught briefly, caught again while pitched the other way",
       {down, diagonal, {Turn::kCaught, {}, {8, 2, 3}, 0.05f}, up, right, {Turn::kCaught, {}, {-2, -1, 9}, 0.3f}, diagonal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    float worst = 0;
    for (const Turn& s : c.turns) Play(s, worst);
    EXPECT_LT(worst, 0.01f) << "degrees of roll";
  }
}

}  // namespace
}  // namespace movementtest
