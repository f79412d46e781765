// Prefabs shared between scenes: library files named by a scene, the scene's
// own prefabs over them, and instances that retitle a prefab's children.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/animation.h"
#include "platform/services/ui.h"
#include "platform/physics/physics.h"
#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

// Each test gets its own temporary asset folder holding two libraries. Shelf in props.json is
// built from Crate, which ui.json defines, so the pair also covers a prefab that reaches into
// another library.
class PrefabLibrary : public ::testing::Test {
 protected:
  PrefabLibrary() : dir(MakeTempDir("prefab_library")) {
    std::filesystem::create_directories(dir / "scenes" / "prefabs");
    Write("scenes/prefabs/ui.json", R"({"prefabs": {
      "Button": {"name": "Button", "components": [{"type": "UiRect", "sizeDelta": [300, 60]}, {"type": "Image"}, {"type": "Button"}],
                 "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text", "text": "Button", "fontSize": 20}]}]},
      "Crate": {"name": "Crate", "tag": "Library", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}}})");
    Write("scenes/prefabs/props.json", R"({"prefabs": {
      "Shelf": {"name": "Shelf", "children": [{"prefab": "Crate", "name": "Low"}, {"prefab": "Crate", "name": "High"}]}}})");
  }
  ~PrefabLibrary() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // world loads it. It replaces a file of the same name but does not create folders, which must
  // exist first.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  WorldOptions Options() const {
    WorldOptions o = TestWorld::DefaultOptions();
    o.assetDir = dir;
    return o;
  }

  std::filesystem::path dir;
};

// Crate exists twice, tagged Library with size 1 in ui.json and tagged Scene with size 2 in the
// scene, so the values read back tell which definition was used.
TEST_F(PrefabLibrary, ScenesUseSharedPrefabsAndTheirOwnWin) {
  TestWorld t(probe::Types(), Options());
  ASSERT_TRUE(t.Load(R"({
    "prefabLibrary": ["scenes/prefabs/ui.json", "scenes/prefabs/props.json"],
    "prefabs": {"Crate": {"name": "Crate", "tag": "Scene", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]}},
    "objects": [
      {"prefab": "Shelf", "name": "Shelf"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"prefab": "Button", "name": "Play", "components": [{"type": "UiRect", "anchoredPosition": [0, -80]}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}, {"name": "Badge"}]}]}
    ]})")) << t.FaultText();
  EXPECT_EQ(t.Get("Shelf/High").Tag(), "Scene") << "a library prefab's own instances use the scene's prefab of that name";
  EXPECT_EQ(t.Get<BoxCollider>("Shelf/Low").size, vec3(2, 2, 2));

  auto& label = t.Get<Text>("Canvas/Play/Label");
  EXPECT_EQ(label.text, "Play") << "a child named like the prefab's is merged into it";
  EXPECT_EQ(label.fontSize, 20) << "keeping the fields the instance does not give";
  // Label is matched by name and Badge has no match, which makes two. Appending without matching
  // would give three.
  EXPECT_EQ(t.Get("Canvas/Play").transform().ChildCount(), 2) << "one Label, and the new child appended";
  EXPECT_NE(t.Find("Canvas/Play/Badge"), nullptr);
  // The instance's UiRect is laid over the prefab's field by field: the size comes from the
  // library and the position from the instance. Replacing the whole component would lose the size.
  EXPECT_EQ(t.Get<UiRect>("Canvas/Play").sizeDelta, vec2(300, 60));
  EXPECT_EQ(t.Get<UiRect>("Canvas/Play").anchoredPosition, vec2(0, -80));
}

TEST_F(PrefabLibrary, LibrariesBringTheClipsAndGraphsTheirPrefabsPlay) {
  // The empty prefabs object is needed even though this library brings only animation, because a
  // library file without one is refused. Lower is 0.25 long here and 2 in the scene below, so its
  // length shows which one won.
  Write("scenes/prefabs/anim.json", R"({"prefabs": {}, "animation": {
      "clips": {"Raise": {"length": 0.5, "keys": [{"t": 0, "position": [0, 0, 0]}, {"t": 0.5, "position": [0, 1, 0]}]},
                "Lower": {"length": 0.25}},
      "controllers": {"Crone": {"parameters": {"Dead": false}, "states": {"Idle": {"clip": ""}}}}}})");
  TestWorld t(probe::Types(), Options());
  ASSERT_TRUE(t.Load(R"({"prefabLibrary": ["scenes/prefabs/anim.json"],
    "animation": {"clips": {"Lower": {"length": 2}, "Own": {"length": 1}}}, "objects": []})")) << t.FaultText();
  const auto& anim = t.world.animation();
  ASSERT_NE(anim.FindClip("Raise"), nullptr);
  EXPECT_FLOAT_EQ(anim.FindClip("Raise")->length, 0.5f);
  ASSERT_NE(anim.FindClip("Lower"), nullptr);
  EXPECT_FLOAT_EQ(anim.FindClip("Lower")->length, 2.f) << "the scene's own clip wins";
  EXPECT_NE(anim.FindClip("Own"), nullptr);
  EXPECT_NE(anim.FindController("Crone"), nullptr);

  // A scene may override a library, but two libraries have no order between them. Raise is 0.5
  // long in one and 1 in the other, so the load must report the clash and not pick one.
  Write("scenes/prefabs/anim2.json", R"({"prefabs": {}, "animation": {"clips": {"Raise": {"length": 1}}}})");
  TestWorld twice(probe::Types(), Options());
  EXPECT_FALSE(twice.Load(R"({"prefabLibrary": ["scenes/prefabs/anim.json", "scenes/prefabs/anim2.json"], "objects": []})"));
  EXPECT_NE(twice.FaultText().find("animation.clips 'Raise' is defined in both scenes/prefabs/anim.json and scenes/prefabs/anim2.json"),
            std::string::npos) << twice.FaultText();
}

TEST_F(PrefabLibrary, BadLibrariesAreContentFaults) {
  // This text stops in the middle of an object, while bare.json parses but has no prefabs object
  // around its contents. Both are reported with the same "must hold" fault.
  Write("scenes/prefabs/broken.json", R"({"prefabs": {"Button": )");
  Write("scenes/prefabs/again.json", R"({"prefabs": {"Crate": {"name": "Crate"}}})");
  Write("scenes/prefabs/bare.json", R"({"Crate": {"name": "Crate"}})");
  std::filesystem::create_directories(dir / "outside");
  // The contents are a valid library, so the path alone can be the reason for refusal. The case
  // below reaches it through "..", and is refused although scenes/../outside still lands inside
  // the asset folder.
  Write("outside/secret.json", R"({"prefabs": {}})");
  struct Case {
    const char* library;
    const char* fault;
  } cases[] = {
      {R"(["scenes/prefabs/missing.json"])", "Test: prefabLibrary: cannot read prefab library scenes/prefabs/missing.json"},
      {R"(["scenes/prefabs/broken.json"])", "Test: prefabLibrary: prefab library scenes/prefabs/broken.json must hold {\"prefabs\": {...}}"},
      {R"(["scenes/prefabs/bare.json"])", "Test: prefabLibrary: prefab library scenes/prefabs/bare.json must hold"},
      {R"(["scenes/prefabs/ui.json", "scenes/prefabs/again.json"])",
       "Test: prefabLibrary: prefab 'Crate' is defined in both scenes/prefabs/ui.json and scenes/prefabs/again.json"},
      {R"(["scenes/../outside/secret.json"])", "Test: prefabLibrary: a library must be a file under the assets"},
      {R"(["/etc/hostname"])", "Test: prefabLibrary: a library must be a file under the assets"},
      {R"([3])", "Test: prefabLibrary: a library must be a file under the assets, got 3"},
      {R"("scenes/prefabs/ui.json")", "Test: prefabLibrary: expected a list of files under the assets"},
  };
  // A new world for each case keeps one case's faults out of the next one's text.
  for (const auto& c : cases) {
    TestWorld t(probe::Types(), Options());
    // The library text is pasted in as raw JSON, which lets a case give a bare string or a number
    // where a list of paths belongs.
    EXPECT_FALSE(t.Load(std::string(R"({"prefabLibrary": )") + c.library + R"(, "objects": [{"name": "A"}]})")) << c.library;
    // A substring is enough, so a case may give just the start of its fault, as the one for
    // bare.json does.
    EXPECT_NE(t.FaultText().find(c.fault), std::string::npos) << "want: " << c.fault << "\ngot:  " << t.FaultText();
    EXPECT_NE(t.Find("A"), nullptr) << "the scene still loads";
  }
}

}  // namespace
