#pragma once
// Room content/ — scene files and their loader, the build list and this scene
// manager, built-in meshes, images and PNG, whole-file reads and writes, the
// preferences store. May include core/ and the public headers of services,
// physics and navigation (the loader wires their components); the loader
// itself (scene_loader.h) is internal to this room.
//
// Scenes: the build list (assets/build.json names scenes and their build
// indices), loading by name or index — at the end of the frame, or in the
// background with progress — and the content check.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class World;
class TypeRegistry;
class Value;

struct SceneInfo {
  std::string name;
  std::string file;  // relative to the asset folder
  int index = 0;
};

// One content fault: which scene, which object, which field, what is wrong.
struct ContentFault {
  std::string scene;
  std::string object;  // path, "" for the file itself
  std::string field;   // "Type.field", "" when about the object
  std::string message;
  std::string ToString() const;
};

struct SceneLoad {
  float progress = 0;  // 0..1; 0.9 while waiting for activation
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string name;
  bool failed = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Reads assets/build.json; false (with faults) when missing or malformed.
  bool LoadBuildList(std::vector<ContentFault>* faults = nullptr);
  const std::vector<SceneInfo>& BuildList() const { return build_; }
  const SceneInfo* Find(const std::string& name) const;
  const SceneInfo* Find(int index) const;

  // Replaces the scene at the end of this frame. False for an unknown scene.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads over the next frames; the old scene stays until the new one is
  // ready (and allowSceneActivation is true). The file is read and parsed on
  // a loading thread; with WorldOptions::backgroundLoads the level's
  // navigation mesh is baked there too while frames go on, else the frame
  // that starts the load waits for the thread.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);

  // Now, replacing the current objects. Faults are logged and returned; the
  // scene still loads as far as it sensibly can.
  bool LoadNow(const std::string& name, std::vector<ContentFault>* faults = nullptr);
  bool LoadFile(const std::string& path, std::vector<ContentFault>* faults = nullptr);
  bool LoadText(const std::string& json, const std::string& sceneName, std::vector<ContentFault>* faults = nullptr);

  const std::string& ActiveName() const { return activeName_; }
  int ActiveIndex() const { return activeIndex_; }

  // What follows "scene 'X' is not in the build list" for a name not in it:
  // "; the scenes are: A, B (did you mean 'A'?)".
  std::string SceneListHint(const std::string& name) const;

 private:
  friend class EngineServices;  // the world's frame, step 7
  void ApplyPending();

  struct Pending;
  World& world_;
  std::vector<SceneInfo> build_;
  std::string activeName_;
  int activeIndex_ = -1;
  std::unique_ptr<Pending> pending_;
};

// Empty when `link` (a value of the build list's "links") is an address a
// browser or store may be handed; otherwise why not (file://, javascript:, ...).
std::string LinkProblem(const Value& link);

// A rule over a whole level, which the game hands to the check (the engine
// knows no game's puzzles): run on each scene of the build list once it has
// loaded, it adds one fault per thing it finds wrong.
using LevelRule = std::function<void(World& world, const std::string& scene, std::vector<ContentFault>& faults)>;

// Loads every scene of the build list into a scratch world of `types`, runs
// the rules on each one that loaded, and returns every fault found.
std::vector<ContentFault> CheckContent(const TypeRegistry& types, const std::string& assetDir,
                                       const std::vector<LevelRule>& rules = {});

}  // namespace platform
