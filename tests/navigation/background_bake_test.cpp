// A level loaded in the background (the loading screen's way) is read,
// parsed and baked on a loading thread while the old scene's frames go on;
// it replaces the old scene only when its mesh is ready, and that mesh is
// the one a load in the frame would bake, scripts' creation hooks included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace platform {
namespace {

// Takes the wall it sits on out of the level as it is created, so the level
// the scripts make differs from the one in the file.
class OpensTheWall : public Script {
 public:
  void OnCreate() override {
    if (auto box = entity().GetComponent<BoxCollider>()) box->SetEnabled(false);
  }
  static void Describe(TypeBuilder<OpensTheWall>&) {}
};

const TypeRegistry& Types() {
  static TypeRegistry* types = [] {
    auto* t = new TypeRegistry();
    t->Register<OpensTheWall>("OpensTheWall");
    return t;
  }();
  return *types;
}

// A 60 m square floor with a grid of pillars, a wall across the middle with
// one gap, and an agent at one end.
std::string Level(bool scriptOpensTheWall) {
  std::string json = R"({"name": "Big", "navigation": {}, "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [60, 1, 60], "components": [{"type": "BoxCollider"}]},
    {"name": "WallLeft", "position": [-16, 1, 0], "scale": [28, 2, 0.4], "components": [{"type": "BoxCollider"}]},
    {"name": "WallRight", "position": [16, 1, 0], "scale": [28, 2, 0.4], "components": [{"type": "BoxCollider"}]},
    {"name": "Gate", "position": [0, 1, 0], "scale": [4, 2, 0.4], "components": [{"type": "BoxCollider"})";
  json += scriptOpensTheWall ? R"(, {"type": "OpensTheWall"}]},)" : "]},";
  json += R"({"name": "Agent", "position": [-20, 0, -20], "components": [{"type": "NavAgent", "speed": 3}]})";
  for (int x = -27; x <= 27; x += 3)
    for (int z = -27; z <= 27; z += 3)
      if (z != 0 && z != -3 && z != 3)
        json += ",{\"name\": \"P" + std::to_string(x) + "_" + std::to_string(z) + "\", \"position\": [" +
                std::to_string(x) + ", 1, " + std::to_string(z) +
                "], \"scale\": [0.5, 2, 0.5], \"components\": [{\"type\": \"BoxCollider\"}]}";
  return json + "]}";
}

struct Assets {
  explicit Assets(bool scriptOpensTheWall) : dir(MakeTempDir("background-bake")) {
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Start", "file": "start.json"}, {"name": "Big", "file": "big.json"}]})";
    std::ofstream(dir / "start.json") << R"({"name": "Start", "objects": [{"name": "Loading"}]})";
    std::ofstream(dir / "big.json") << Level(scriptOpensTheWall);
  }
  ~Assets() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

std::unique_ptr<World> OpenWorld(const Assets& assets, bool background) {
  WorldOptions o;
  o.assetDir = assets.dir;
  o.backgroundLoads = background;
  auto world = std::make_unique<World>(Types(), o);
  EXPECT_TRUE(world->scenes().LoadBuildList());
  return world;
}

// Where the agent walks, frame by frame, to the far side of the wall.
std::vector<vec3> Walk(World& world) {
  auto agent = world.Find("Agent")->GetComponent<NavAgent>();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({20, 0, 20}));
  std::vector<vec3> path;
  for (int i = 0; i < 240; ++i) {
    world.Frame(1.f / 60.f);
    path.push_back(world.Find("Agent")->transform().Position());
  }
  return path;
}

// The level loaded in a frame, for comparison.
std::vector<vec3> WalkAfterLoadingNow(const Assets& assets) {
  auto world = OpenWorld(assets, false);
  EXPECT_TRUE(world->scenes().LoadNow("Big"));
  world->Frame(1.f / 60.f);
  return Walk(*world);
}

TEST(BackgroundBake, FramesGoOnUntilTheMeshIsBakedAndThenTheLevelIsTheSame) {
  for (bool scriptOpensTheWall : {false, true}) {
    SCOPED_TRACE(scriptOpensTheWall ? "a script opens the gate" : "the level as in its file");
    Assets assets(scriptOpensTheWall);
    auto world = OpenWorld(assets, true);
    ASSERT_TRUE(world->scenes().LoadNow("Start"));
    auto op = world->scenes().LoadSceneAsync("Big");
    int frames = 0;
    while (!op->isDone && frames < 1'000'000) {
      world->Frame(1.f / 60.f);
      ++frames;
      if (op->isDone) break;
      ASSERT_NE(world->Find("Loading"), nullptr) << "the old scene stays until the new one is ready";
      ASSERT_EQ(world->Find("Agent"), nullptr);
    }
    ASSERT_TRUE(op->isDone && !op->failed);
    EXPECT_GT(frames, 10) << "frames ran while the level was read and baked";
    EXPECT_EQ(world->Find("Loading"), nullptr);
    world->Frame(1.f / 60.f);
    const std::vector<vec3> walked = Walk(*world);
    EXPECT_EQ(walked, WalkAfterLoadingNow(assets)) << "the same mesh as a bake in the frame";
    EXPECT_GT(glm::distance(walked.back(), vec3(-20, 0, -20)), 8.f) << "the agent went on its way";
  }
}

TEST(BackgroundBake, WithoutBackgroundLoadsTheSwitchComesOnTheSameFrameAsEver) {
  Assets assets(false);
  auto world = OpenWorld(assets, false);
  ASSERT_TRUE(world->scenes().LoadNow("Start"));
  auto op = world->scenes().LoadSceneAsync("Big");
  int frames = 0;
  while (!op->isDone && frames < 10) {
    world->Frame(1.f / 60.f);
    ++frames;
  }
  EXPECT_EQ(frames, 3) << "read and parsed, then ready, then switched";
  EXPECT_NE(world->Find("Agent"), nullptr);
}

}  // namespace
}  // namespace platform
