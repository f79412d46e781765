// The levels' own light, with the torch off: the House and the maze drawn
// from places along the way through them, as a player stands there in
// practice play (no Crones, the torch not yet found). Each view must show
// more than the night's black: its mean brightness clears a floor, and a
// share of it is lit surface rather than darkness. The picture is the game
// world's alone (the screen's buttons hidden, the banner's rows left out),
// at the default brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "desktop/frame_renderer.h"
#include "desktop/window.h"
#include "game_types.h"
#include "needs_display.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"
#include "platform/services/ads.h"
#include "platform/services/application.h"
#include "platform/services/render.h"

namespace desktop {
namespace {

constexpr int kW = 640, kH = 360;

struct Place {
  const char* scene;
  const char* name;
  platform::vec3 at;  // where the player's body stands
  float yaw;          // which way it faces (degrees about y, 0 = north)
};

// The way through each level, and what the player must make out there.
const Place kPlaces[] = {
    {"House", "hall, west to the living room and bathroom doors", {0, 0.99f, 1.5f}, -90},
    {"House", "living room, toward the dresser and fireplace", {-6, 0.99f, 4.2f}, 0},
    {"House", "bathroom doorway, toward the toilet", {-6, 0.99f, -0.5f}, 180},
    {"House", "foyer, toward the main door", {0, 0.99f, 4.0f}, 0},
    {"House", "kitchen doorway", {6, 0.99f, 4.0f}, 0},
    {"House", "basement, toward the workbench", {-15, -2.01f, 1.5f}, -90},
    {"House", "bedroom doorway", {10, 0.99f, 1.5f}, 90},
    {"OutDoorScene", "garden lane, north to the maze's mouth", {0, 0.9f, -3.0f}, 0},
    {"OutDoorScene", "a corridor in the maze's middle", {1.5f, 0.9f, 7.5f}, 0},
    {"OutDoorScene", "a corridor west in the maze", {-3, 0.9f, 7.5f}, -90},
    {"OutDoorScene", "into the battery's dead end", {6, 0.9f, 10.5f}, 0},
    {"OutDoorScene", "into the wire cutter's dead end", {-9, 0.9f, 16.5f}, 90},
    {"OutDoorScene", "the maze's north row, toward the way out", {-3, 0.9f, 19.5f}, 90},
};

// Brightness of 0 to 255 (Rec. 709 luma of the picture). The night's black
// is lifted by the picture's finish and the fog, differently per level, so
// both figures are taken above the view's own black: the mean must stand
// clear of it, and a share of the view must show lit surfaces.
constexpr double kLitAboveBlack = 8.0;
constexpr double kMeanAboveBlack = 4.0;
constexpr double kLitShareFloor = 0.15;

struct Picture {
  double black = 0;     // the view's darkest (its 2nd percentile)
  double mean = 0;      // mean brightness
  double litShare = 0;  // share of the view clearly above its black
};

class LevelLighting : public testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    CRONEHOUSE_NEED_DISPLAY();
    std::string error;
    window = Window::Open(WindowSettings{"test", kW, kH, false}, error);
    ASSERT_TRUE(window) << error;
    platform::WorldOptions o;
    o.assetDir = CRONEHOUSE_ASSET_DIR;
    world = std::make_unique<platform::World>(game::GameTypes(), o);
    world->ads().RecordConsent(false);
    ASSERT_TRUE(world->scenes().LoadBuildList());
    ASSERT_TRUE(world->scenes().LoadNow(GetParam().scene));
    world->app().SetScreenSize(kW, kH);
    renderer = std::make_unique<FrameRenderer>(*world, CRONEHOUSE_ASSET_DIR);
    world->SetRenderCallback([this] { renderer->Render(kW, kH); });
  }
  void TearDown() override {
    if (world) world->SetRenderCallback(nullptr);
    renderer.reset();
    world.reset();
  }
  Picture Look(const Place& p) {
    world->Frame(1.f / 60.f);
    platform::Entity* player = world->Find("Player");
    platform::Entity* canvas = world->Find("Canvas");
    EXPECT_TRUE(player && canvas);
    if (!player || !canvas) return {};
    canvas->SetActive(false);
    player->transform().SetPosition(p.at);
    player->transform().SetEulerAngles({0, p.yaw, 0});
    for (int i = 0; i < 3; ++i) world->Frame(1.f / 60.f);
    // The rows under the top fifth: the advertising banner keeps to the top.
    const std::vector<std::uint8_t> px = renderer->ReadScreen().pixels;
    std::vector<double> luma;
    for (size_t i = size_t(kW) * (kH / 5); i < px.size() / 3; ++i)
      luma.push_back(0.2126 * px[i * 3] + 0.7152 * px[i * 3 + 1] + 0.0722 * px[i * 3 + 2]);
    std::vector<double> sorted = luma;
    std::sort(sorted.begin(), sorted.end());
    Picture out;
    out.black = sorted[sorted.size() / 50];
    for (double l : luma) {
      out.mean += l;
      if (l > out.black + kLitAboveBlack) out.litShare += 1;
    }
    out.mean /= double(luma.size());
    out.litShare /= double(luma.size());
    return out;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<FrameRenderer> renderer;
};

TEST_P(LevelLighting, TheWayIsReadableWithTheTorchOff) {
  const Place& p = GetParam();
  const Picture seen = Look(p);
  platform::Entity* torch = world->Find("Player/FirstPersonCharacter/Flashlight");
  ASSERT_TRUE(torch && torch->GetComponent<platform::Light>());
  ASSERT_FALSE(torch->GetComponent<platform::Light>()->IsActiveAndEnabled());
  EXPECT_GE(seen.mean - seen.black, kMeanAboveBlack)
      << p.scene << ", " << p.name << ": black " << seen.black << ", mean " << seen.mean;
  EXPECT_GE(seen.litShare, kLitShareFloor) << p.scene << ", " << p.name << ": black " << seen.black;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLighting, testing::ValuesIn(kPlaces), [](const auto& info) {
  std::string name = std::string(info.param.scene) + "_" + std::to_string(info.index);
  return name;
});

}  // namespace
}  // namespace desktop
