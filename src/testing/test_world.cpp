/*
 * Builds a windowless world for tests, loads scenes into it from JSON text and moves it forward in
 * fixed frames. Load keeps the faults it meets for FaultText to print, and Step turns a time into
 * a call of Frames. Get throws on a missing object, while Press answers false.
 */
#include "testing/test_world.h"

#include <cmath>
#include <stdexcept>

#include <unistd.h>

#include "game_types.h"
#include "platform/services/ui.h"

namespace platform {

WorldOptions TestWorld::DefaultOptions() {
  WorldOptions o;
  o.assetDir = CRONEHOUSE_ASSET_DIR;
  o.seed = 7;
  return o;
}

TestWorld::TestWorld(WorldOptions options) : world(game::GameTypes(), std::move(options)) {}
TestWorld::TestWorld(const TypeRegistry& types, WorldOptions options) : world(types, std::move(options)) {}

bool TestWorld::Load(const std::string& json) {
  // Clearing first makes the result speak for this load alone, not for faults left by an earlier
  // one.
  faults_.clear();
  world.scenes().LoadText(json, "Test", &faults_);
  return faults_.empty();
}

std::string TestWorld::FaultText() const {
  std::string s;
  for (const auto& f : faults_) s += f.ToString() + "\n";
  return s;
}

Entity& TestWorld::Create(const std::string& name, Entity* parent) {
  return world.CreateObject(name, parent ? &parent->transform() : nullptr);
}

void TestWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) world.Frame(kFrame);
}

void TestWorld::Step(double seconds) {
  // Rounds up so the frames cover the whole time: 0.51 s is about 30.6 frames and gives 31. The
  // small subtraction keeps a quotient a hair above a whole number from adding a frame.
  int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
  Frames(frames);
}

Entity& TestWorld::Get(const std::string& path) const {
  Entity* o = world.Find(path);
  if (!o) throw std::runtime_error("no object '" + path + "'");
  return *o;
}

bool TestWorld::Press(const std::string& path) {
  Entity* o = world.Find(path);
  if (!o || !o->ActiveInHierarchy()) return false;
  auto b = o->GetComponent<Button>();
  if (!b || !b->interactable) return false;
  b->Click();
  return true;
}

std::filesystem::path MakeTempDir(const std::string& prefix) {
  // mkdtemp makes a new folder or fails: a test never reuses (or empties) a
  // folder that was already there.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}

}  // namespace platform
