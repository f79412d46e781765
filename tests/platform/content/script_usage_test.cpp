// The content check's list of script types that no shipped scene places.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/script_usage.h"
#include "../core/probe.h"
#include "testing/test_world.h"

using namespace platform;

namespace {

TEST(ScriptUsage, ListsScriptsNoBuildListSceneUsesAndNeverEngineTypes) {
  auto dir = MakeTempDir("script_usage");
  auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
  // Needy sits only in a hidden child of a prefab instance and still counts;
  // Probe appears only in a file that is not in the build list.
  write("build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "Broken", "file": "missing.json"}]})");
  write("a.json", R"({"prefabs": {"Shell": {"name": "Shell", "children": [
                        {"name": "Inner", "active": false, "components": [{"type": "Needy", "target": "Cam"}]}]}},
                      "objects": [{"name": "Cam", "components": [{"type": "Camera"}]}, {"prefab": "Shell"}]})");
  write("b.json", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
  EXPECT_EQ(UnusedScriptTypes(probe::Types(), dir.string()), std::vector<std::string>{"Probe"});

  write("build.json", R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"}]})");
  EXPECT_TRUE(UnusedScriptTypes(probe::Types(), dir.string()).empty());

  write("build.json", R"({"scenes": [}})");
  EXPECT_EQ(UnusedScriptTypes(probe::Types(), dir.string()), (std::vector<std::string>{"Probe", "Needy"}))
      << "an unreadable build list places nothing";
  std::filesystem::remove_all(dir);
}

}  // namespace
