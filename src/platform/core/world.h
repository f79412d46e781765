#pragma once
// Room core/ — the floor of the engine layer: entities, components and
// transforms, the world and its frame, scripts, routines, delayed calls, time,
// random numbers, the log, handles, math, values, the type registry and field
// codecs. It includes nothing from another room (cmake/check_rooms.cmake
// fails the build on one): the world reaches its services through
// world_services.h, and the engine's assembly outside core builds them.
//
// World: owns every scene object and engine service of one running game, and
// runs the frame:
//   1. input was sampled by the caller (window, scenario or test); the ad
//      service advances on real time and runs the callbacks of closed ads
//   2. physics steps of 0.02 s of scaled time: OnPhysicsStep, step, triggers
//   3. navigation agents advance and place their objects
//   4. OnCreate of new objects, Start of scripts active for the first time, Update
//   5. delayed calls that fell due, routines waiting on a frame/seconds/condition
//   6. OnAfterFrame; tweens and animation clips advance
//   7. render callback, end-of-frame routines, destroyed objects removed,
//      preferences written if they changed
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/frame_clock.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/environment.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/world_services.h"

namespace platform {

class TypeRegistry;
class Script;
struct MethodInfo;

struct WorldOptions {
  std::uint32_t seed = 1;
  std::filesystem::path dataDir;    // saves, preferences, photographs ("" keeps them in memory)
  std::filesystem::path assetDir;   // assets/ (scenes, build.json, sounds)
  bool echoLog = false;
  // Background scene loads read, parse and bake on a loading thread while
  // frames go on (play in the window). Off, a frame that starts one waits
  // for that work, so headless runs and tests repeat frame for frame.
  bool backgroundLoads = false;
};

class World {
 public:
  explicit World(const TypeRegistry& types, WorldOptions options = {});
  ~World();
  World(const World&) = delete;

  // Objects created during a frame get their OnCreate/Start on the next frame.
  Entity& CreateObject(std::string name, Transform* parent = nullptr);
  // Removed at the end of the frame; reads as null through every Ref at once.
  void Destroy(Entity& object);
  void Destroy(Component& component);

  // "A/B/C" from a scene root; hidden objects included.
  Entity* Find(std::string_view path) const;
  Entity* FindWithTag(std::string_view tag) const;  // first active object with the tag
  std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
  std::vector<Entity*> Roots() const;
  const std::vector<std::shared_ptr<Entity>>& Objects() const { return objects_; }
  template <class T> std::vector<T*> FindComponents(bool includeHidden = false) const;
  // fn(T&) for each of them, as FindComponents would list them, without
  // building a new list each time (the engine's per-frame passes).
  template <class T, class F> void ForEachComponent(F&& fn, bool includeHidden = false);

  // One frame of `deltaSeconds` real time.
  void Frame(float deltaSeconds);
  // Removes every object (scene change); services keep their state.
  void Clear();

  // Delayed calls and routines (Script::CallLater / StartRoutine go here).
  void CallLater(Component& target, const MethodInfo& method, float seconds);
  void StartRoutine(Script& owner, Routine routine);
  void StopRoutines(const Component& owner);
  struct PendingCall { Ref<Component> target; const MethodInfo* method; double due; long long order; };
  const std::vector<PendingCall>& PendingCalls() const { return calls_; }
  size_t RoutineCount() const { return routines_.size(); }

  // Runs a hook, logging what it throws (a missing reference, say) instead of
  // taking the game down.
  template <class F> void Guard(const Component& c, const char* hook, F&& fn);

  const TypeRegistry& Types() const { return types_; }
  // Changes whenever a component comes or goes anywhere: a key for caches
  // of who has which component.
  unsigned long long ComponentsVersion() const { return componentsVersion_; }
  const WorldOptions& Options() const { return options_; }
  Time time;
  Random random;
  Log log;
  Environment environment;  // ambient light and fog of the loaded scene
  FrameClock frameClock;    // where frame time goes (--stats); off by default
  Prefs& prefs() { return *services_.prefs; }
  Input& input() { return *services_.input; }
  Physics& physics() { return *services_.physics; }
  Navigation& navigation() { return *services_.navigation; }
  SceneManager& scenes() { return *services_.scenes; }
  Application& app() { return *services_.app; }
  AudioSystem& audio() { return *services_.audio; }
  Animation& animation() { return *services_.animation; }
  Tweens& tweens() { return *services_.tweens; }
  Ui& ui() { return *services_.ui; }
  Ads& ads() { return *services_.ads; }

  // Moves of watched transforms (those with a physics body) are queued, so
  // physics syncs only what moved. TakeMoves hands over the queue (moves of
  // the transform and of any ancestor since the last call), emptying it.
  void WatchMoves(Transform& t) { t.watched_ = true; }
  void TakeMoves(std::vector<Transform*>& out);

  // Called at step 7 before end-of-frame routines (the window draws here).
  void SetRenderCallback(std::function<void()> fn) { render_ = std::move(fn); }

 private:
  friend class Entity;
  friend class Component;
  friend class Transform;
  friend struct SceneLoaderAccess;  // the scene loader's way in (scene_loader.cpp)
  // The scene loader is done with these objects: creation hooks of the whole
  // batch run now (every reference is already resolved), Start at the next frame.
  void FinishLoading(const std::vector<Entity*>& objects);
  void OnComponentAdded(Component& c);
  void DeliverActivity(Entity& o);  // enable/disable hooks after an activity change
  void Create(Entity& o);
  void BringUp(const std::vector<Entity*>& batch);
  void RunCreationAndStart();
  void RunPhysics();
  void RunDueCalls();
  void RunRoutines(RoutineWait::Kind phase);
  void RemoveDestroyed();
  template <class F> void ForEachActiveComponent(unsigned hook, F&& fn);
  void ReportHookFailure(const Component& c, const char* hook, const char* what, bool nullReference);
  // The hook lists, rebuilt when components come or go.
  void RefreshHookLists();
  using KindTest = bool (*)(const Component*);
  const std::vector<Component*>& KindList(const std::type_info& kind, KindTest test) const;

  const TypeRegistry& types_;
  WorldOptions options_;
  std::vector<std::shared_ptr<Entity>> objects_;
  std::vector<Ref<Entity>> pendingCreate_;
  bool anyDestroyed_ = false;
  unsigned long long nextSerial_ = 1;
  unsigned long long componentsVersion_ = 1;  // bumped when components come or go
  unsigned long long hookListsVersion_ = 0;
  int passDepth_ = 0;
  std::vector<Transform*> moved_;  // hook passes running: objects are freed only outside them
  static constexpr int kHookPasses = 4;    // start, frame, after frame, physics step
  // Per pass, the components whose type overrides its hook, in object order
  // then component order, each with its object's creation serial: a pass
  // reads only the list and the components themselves.
  struct HookEntry {
    Component* component;
    unsigned long long serial;
  };
  std::vector<HookEntry> hookLists_[kHookPasses];
  // A component went live (shown, enabled, brought up) before it started:
  // the start pass has work. Without it the pass is skipped.
  bool startsPending_ = true;
  struct KindCache {
    unsigned long long version = 0;
    std::vector<Component*> list;
  };
  mutable std::unordered_map<std::type_index, KindCache> kinds_;
  std::vector<std::vector<Component*>> spareLists_;  // room for ForEachComponent's snapshots
  double fixedAccumulator_ = 0;

  std::vector<PendingCall> calls_;
  long long callOrder_ = 0;
  struct RunningRoutine { Ref<Component> owner; Routine routine; double due = 0; long long waitFrame = 0; };
  std::vector<RunningRoutine> routines_;

  std::function<void()> render_;
  ServiceSet services_;
  std::unique_ptr<WorldServices> owner_;  // made by the engine's assembly, outside core
};

template <class T> std::vector<T*> World::FindComponents(bool includeHidden) const {
  const auto& all = KindList(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  std::vector<T*> out;
  out.reserve(all.size());
  for (Component* c : all)
    if (!c->destroyed_ && (includeHidden || c->entity().ActiveInHierarchy())) out.push_back(static_cast<T*>(c));
  return out;
}

template <class T, class F> void World::ForEachComponent(F&& fn, bool includeHidden) {
  // A snapshot, as FindComponents gives: fn may add or remove components.
  std::vector<Component*> snapshot;
  if (!spareLists_.empty()) {
    snapshot = std::move(spareLists_.back());
    spareLists_.pop_back();
  }
  const auto& all = KindList(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  for (Component* c : all)
    if (!c->destroyed_ && (includeHidden || c->entity().ActiveInHierarchy())) snapshot.push_back(c);
  for (Component* c : snapshot) fn(*static_cast<T*>(c));
  snapshot.clear();
  spareLists_.push_back(std::move(snapshot));
}

template <class F> void World::Guard(const Component& c, const char* hook, F&& fn) {
  try {
    fn();
  } catch (const NullReference& e) {
    ReportHookFailure(c, hook, e.what(), true);
  } catch (const std::exception& e) {
    ReportHookFailure(c, hook, e.what(), false);
  }
}

}  // namespace platform
