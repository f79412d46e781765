#pragma once
// TestWorld: a headless world for tests and benchmarks, with the full game
// type registry, real physics and navigation, and no window.
//
//   TestWorld t;
//   t.Load(R"({"objects": [{"name": "Player", "components": [{"type": "PlayerController"}]}]})");
//   t.Frames(2);
//   t.Press("Canvas/PickUpBtn");
//   EXPECT_TRUE(t.Logged("Interacted with the objet"));
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/input.h"
#include "platform/core/registry.h"
#include "platform/content/scene_manager.h"
#include "platform/core/world.h"

namespace platform {

class TestWorld {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit TestWorld(WorldOptions options = DefaultOptions());
  // With a registry of the test's own (for engine tests with probe scripts).
  explicit TestWorld(const TypeRegistry& types, WorldOptions options = DefaultOptions());
  static WorldOptions DefaultOptions();

  // A scene from a JSON string; returns false on faults (kept in Faults()).
  bool Load(const std::string& json);
  const std::vector<ContentFault>& Faults() const { return faults_; }
  std::string FaultText() const;

  Entity& Create(const std::string& name, Entity* parent = nullptr);
  template <class T> T& Add(Entity& o) { return o.AddComponent<T>(); }

  void Frames(int n = 1);
  void Step(double seconds);  // whole frames of 1/60 s covering `seconds`

  Entity* Find(const std::string& path) const { return world.Find(path); }
  Entity& Get(const std::string& path) const;  // fails the test when missing
  template <class T> T& Get(const std::string& path) const {
    auto r = Get(path).GetComponent<T>();
    if (!r) throw std::runtime_error("'" + path + "' has no such component");
    return *r;
  }

  // A tap on a shown button (by path); false when it is hidden or not a button.
  bool Press(const std::string& path);
  Input& input() { return world.input(); }
  bool Logged(const std::string& text) const { return world.log.Contains(text); }
  const std::vector<std::string>& LogLines() const { return world.log.Lines(); }

  World world;

 private:
  std::vector<ContentFault> faults_;
};

// A fresh, empty folder under the system's temp folder (removed by the caller).
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace platform
