#include "platform/core/world.h"

#include <algorithm>
#include <set>

#include "platform/core/registry.h"
#include "platform/core/script.h"

namespace platform {

World::World(const TypeRegistry& types, WorldOptions options)
    : random(options.seed), types_(types), options_(std::move(options)) {
  log.SetEcho(options_.echoLog);
  owner_ = MakeWorldServices(*this, services_);
}

World::~World() {
  // The render callback (a window's renderer) and components may reach
  // services while they go: both go before the services do.
  render_ = nullptr;
  calls_.clear();
  routines_.clear();
  objects_.clear();
}

// ---- objects ---------------------------------------------------------------

Entity& World::CreateObject(std::string name, Transform* parent) {
  auto o = std::make_shared<Entity>(*this, std::move(name));
  o->serial_ = nextSerial_++;
  objects_.push_back(o);
  o->Attach(std::make_shared<Transform>(), *types_.Find(typeid(Transform)));
  if (parent) o->transform().SetParent(parent, false);
  pendingCreate_.push_back(o->Self());
  return *o;
}

void World::OnComponentAdded(Component& c) {
  ++componentsVersion_;
  Entity& o = c.entity();
  // Added to a live object after its creation hooks: hooks now, Start next frame.
  if (!o.pending_ && o.ActiveInHierarchy()) DeliverActivity(o);
}

void World::Create(Entity& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.created_ || c.destroyed_) continue;
    c.created_ = true;
    Guard(c, "OnCreate", [&c] { c.OnCreate(); });
  }
}

void World::DeliverActivity(Entity& o) {
  if (o.pending_) return;  // step 4 of the next frame brings it up
  bool live = o.ActiveInHierarchy();
  if (live) Create(o);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    auto c = o.components_[i];  // keep alive across the hook
    bool want = live && c->enabled_ && !c->destroyed_;
    if (want && !c->liveEnabled_) {
      c->liveEnabled_ = true;
      if (!c->started_) startsPending_ = true;
      Guard(*c, "OnEnable", [&] { c->OnEnable(); });
    } else if (!want && c->liveEnabled_) {
      c->liveEnabled_ = false;
      Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (!live) StopRoutines(*c);
  }
}

void World::Destroy(Entity& object) {
  if (object.destroyed_) return;
  for (Transform* child : std::vector<Transform*>(object.transform().Children())) Destroy(child->entity());
  for (auto& c : object.components_) {
    if (c->liveEnabled_) {
      c->liveEnabled_ = false;
      Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->created_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    StopRoutines(*c);
    c->destroyed_ = true;
  }
  object.destroyed_ = true;
  anyDestroyed_ = true;
}

void World::Destroy(Component& c) {
  if (c.destroyed_ || dynamic_cast<Transform*>(&c)) return;  // a transform goes with its object
  if (c.liveEnabled_) {
    c.liveEnabled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.created_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  StopRoutines(c);
  c.destroyed_ = true;
  anyDestroyed_ = true;
}

Entity* World::Find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view root = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->transform().Parent() || o->Name() != root) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->entity();
  }
  return nullptr;
}

Entity* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->HasTag(tag) && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Entity*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (const auto& o : objects_)
    if (o->HasTag(tag) && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<Entity*> World::Roots() const {
  std::vector<Entity*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->transform().Parent()) out.push_back(o.get());
  return out;
}

void World::TakeMoves(std::vector<Transform*>& out) {
  out.swap(moved_);
  moved_.clear();
  for (Transform* t : out) t->queuedMove_ = false;
}

void World::Clear() {
  for (Entity* root : Roots()) Destroy(*root);
  RemoveDestroyed();
}

// ---- hooks -----------------------------------------------------------------

void World::ReportHookFailure(const Component& c, const char* hook, const char* what, bool nullReference) {
  log.Line((nullReference ? "null reference in " : "Exception in ") + c.TypeName() + "." + hook + " on '" +
           c.entity().Path() + "': " + what);
}

void World::RefreshHookLists() {
  if (hookListsVersion_ == componentsVersion_) return;
  hookListsVersion_ = componentsVersion_;
  static constexpr unsigned kPassBits[kHookPasses] = {kAllHooks, kHookFrame, kHookAfterFrame, kHookPhysicsStep};
  for (auto& list : hookLists_) list.clear();
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      for (int h = 0; h < kHookPasses; ++h)
        if (c->type_->hooks & kPassBits[h]) hookLists_[h].push_back({c.get(), o->serial_});
}

const std::vector<Component*>& World::KindList(const std::type_info& kind, KindTest test) const {
  KindCache& cache = kinds_[std::type_index(kind)];
  if (cache.version != componentsVersion_) {
    cache.version = componentsVersion_;
    cache.list.clear();
    for (const auto& o : objects_)
      for (const auto& c : o->components_)
        if (test(c.get())) cache.list.push_back(c.get());
  }
  return cache.list;
}

// One pass of a hook over the components that implement it, in object
// order, then component order. Objects made during the pass start next frame
// (they are still pending); components added to objects the pass has not
// reached yet are visited, as are those of objects it has not reached.
//
// A component is visited when it is live: its OnEnable was delivered and its
// OnDisable not yet. Showing, hiding, enabling, bringing up and destroying
// deliver those at once, so live means enabled, on an object that is active
// in the hierarchy, brought up and not destroyed, and the pass need not look
// at the object at all (at 100,000 objects that look was most of the cost).
template <class F> void World::ForEachActiveComponent(unsigned hook, F&& fn) {
  // The start pass visits every component with any per-frame hook: it marks
  // them started, which the other passes wait for.
  const int pass = hook == kAllHooks ? 0 : hook == kHookFrame ? 1 : hook == kHookAfterFrame ? 2 : 3;
  RefreshHookLists();
  ++passDepth_;
  const unsigned long long lastSerial = nextSerial_ - 1;
  unsigned long long builtFor = componentsVersion_;
  const std::vector<HookEntry>* list = &hookLists_[pass];
  constexpr std::size_t kAhead = 8;  // components are scattered in memory: ask for them early
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (i + kAhead < list->size()) __builtin_prefetch((*list)[i + kAhead].component);
    const HookEntry entry = (*list)[i];
    if (entry.serial > lastSerial) break;
    Component& c = *entry.component;
    if (!c.liveEnabled_ || c.destroyed_) continue;
    fn(c);
    if (builtFor != componentsVersion_) {
      // Components came during the pass: carry on after this one in the
      // lists as they are now.
      RefreshHookLists();
      builtFor = componentsVersion_;
      list = &hookLists_[pass];
      auto at = std::lower_bound(list->begin(), list->end(), entry.serial,
                                 [](const HookEntry& e, unsigned long long s) { return e.serial < s; });
      auto same = at;
      while (same != list->end() && same->serial == entry.serial && same->component != entry.component) ++same;
      if (same == list->end() || same->serial != entry.serial) {
        // Not there any more: on with the next object.
        same = std::upper_bound(list->begin(), list->end(), entry.serial,
                                [](unsigned long long s, const HookEntry& e) { return s < e.serial; });
      } else {
        ++same;
      }
      i = static_cast<std::size_t>(same - list->begin());
      --i;
    }
  }
  --passDepth_;
}

void World::BringUp(const std::vector<Entity*>& batch) {
  for (Entity* o : batch) o->pending_ = false;
  // Creation hooks of the whole batch first, so every OnCreate sees every object.
  for (Entity* o : batch)
    if (!o->destroyed_ && o->ActiveInHierarchy()) Create(*o);
  for (Entity* o : batch)
    if (!o->destroyed_ && o->ActiveInHierarchy()) DeliverActivity(*o);
}

void World::FinishLoading(const std::vector<Entity*>& objects) {
  std::erase_if(pendingCreate_, [](const Ref<Entity>& r) { return !r || !r->pending_; });
  std::set<Entity*> batch(objects.begin(), objects.end());
  std::erase_if(pendingCreate_, [&](const Ref<Entity>& r) { return batch.count(r.get()) > 0; });
  BringUp(objects);
}

void World::RunCreationAndStart() {
  std::vector<Entity*> fresh;
  for (auto& r : pendingCreate_)
    if (Entity* o = r.get()) fresh.push_back(o);
  pendingCreate_.clear();
  BringUp(fresh);
  if (startsPending_) {
    startsPending_ = false;  // set again by whatever goes live during the pass
    ForEachActiveComponent(kAllHooks, [this](Component& c) {
      if (c.started_) return;
      c.started_ = true;
      if (c.type_->hooks & kHookStart) Guard(c, "OnStart", [&c] { c.OnStart(); });
    });
  }
  ForEachActiveComponent(kHookFrame, [this](Component& c) {
    if (c.started_) Guard(c, "OnFrame", [&c] { c.OnFrame(); });
  });
}

void World::RunPhysics() {
  fixedAccumulator_ += time.deltaTime;
  const double step = Time::kFixedStep;
  while (fixedAccumulator_ >= step - 1e-9) {
    fixedAccumulator_ -= step;
    float frameDelta = time.deltaTime;
    time.deltaTime = Time::kFixedStep;
    time.inFixedStep = true;
    {
      PartTimer part(frameClock, FramePart::Scripts);
      ForEachActiveComponent(kHookPhysicsStep, [this](Component& c) {
        if (c.started_) Guard(c, "OnPhysicsStep", [&c] { c.OnPhysicsStep(); });
      });
    }
    {
      PartTimer part(frameClock, FramePart::Physics);
      owner_->Run(FramePhase::PhysicsStep, Time::kFixedStep);
    }
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
  }
}

void World::Frame(float deltaSeconds) {
  frameClock.BeginFrame();
  deltaSeconds = std::max(0.f, deltaSeconds);
  ++time.frameCount;
  time.unscaledDeltaTime = deltaSeconds;
  time.deltaTime = deltaSeconds * std::max(0.f, time.timeScale);
  time.time += time.deltaTime;
  time.unscaledTime += deltaSeconds;

  owner_->Run(FramePhase::RealTime, deltaSeconds);  // 1
  RunPhysics();                                // 2
  {
    PartTimer part(frameClock, FramePart::Navigation);
    owner_->Run(FramePhase::Navigation, time.deltaTime);  // 3
  }
  {
    PartTimer part(frameClock, FramePart::Scripts);
    RunCreationAndStart();                     // 4
    RunDueCalls();                             // 5
    RunRoutines(RoutineWait::Kind::Frame);
    ForEachActiveComponent(kHookAfterFrame, [this](Component& c) {  // 6
      if (c.started_) Guard(c, "OnAfterFrame", [&c] { c.OnAfterFrame(); });
    });
  }
  owner_->Run(FramePhase::AfterScripts, time.deltaTime);  // times its own parts
  if (render_) {                               // 7
    PartTimer part(frameClock, FramePart::Render);
    render_();
  }
  {
    PartTimer part(frameClock, FramePart::Scripts);
    RunRoutines(RoutineWait::Kind::EndOfFrame);
  }
  RemoveDestroyed();
  owner_->Run(FramePhase::EndOfFrame, deltaSeconds);
  frameClock.EndFrame();
}

// ---- delayed calls and routines ---------------------------------------------

void World::CallLater(Component& target, const MethodInfo& method, float seconds) {
  calls_.push_back(PendingCall{RefTo(&target), &method, time.time + std::max(0.f, seconds), callOrder_++});
}

void World::RunDueCalls() {
  std::vector<PendingCall> due;
  auto it = std::stable_partition(calls_.begin(), calls_.end(),
                                  [this](const PendingCall& c) { return c.due > time.time; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(calls_.end()));
  calls_.erase(it, calls_.end());
  std::sort(due.begin(), due.end(), [](const PendingCall& a, const PendingCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& call : due)
    if (Component* c = call.target.get())
      Guard(*c, call.method->name.c_str(), [&] { call.method->call(*c, MethodArg{}); });
}

void World::StartRoutine(Script& owner, Routine routine) {
  if (!owner.entity().ActiveInHierarchy() || routine.Done()) return;
  RunningRoutine r{RefTo<Component>(&owner), std::move(routine), 0, 0};
  Guard(owner, "routine", [&] { r.routine.Resume(); });
  if (r.routine.Done() || !owner.entity().ActiveInHierarchy()) return;
  if (r.routine.Wait().kind == RoutineWait::Kind::Seconds) r.due = time.time + r.routine.Wait().seconds;
  r.waitFrame = time.frameCount;  // waits are satisfied from the next frame on
  routines_.push_back(std::move(r));
}

void World::StopRoutines(const Component& owner) {
  // Only marks them: this may run from inside a routine being resumed.
  for (auto& r : routines_)
    if (r.owner.get() == &owner) r.owner = {};
}

void World::RunRoutines(RoutineWait::Kind phase) {
  // Resume those whose wait is over. Frame, seconds and condition waits count
  // from the next frame; an end-of-frame wait ends at the end of this one.
  // Routines started during the pass wait for the next one.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines_[i];
    Component* owner = r.owner.get();
    if (!owner || r.routine.Done()) continue;
    if (phase != RoutineWait::Kind::EndOfFrame && r.waitFrame >= time.frameCount) continue;
    const RoutineWait& w = r.routine.Wait();
    bool ready = false;
    if (phase == RoutineWait::Kind::EndOfFrame) {
      ready = w.kind == RoutineWait::Kind::EndOfFrame;
    } else {
      switch (w.kind) {
        case RoutineWait::Kind::Frame: ready = true; break;
        case RoutineWait::Kind::Seconds: ready = time.time >= r.due - 1e-9; break;
        case RoutineWait::Kind::Until: {
          Guard(*owner, "routine condition", [&] { ready = !w.condition || w.condition(); });
          break;
        }
        default: break;
      }
    }
    if (!ready) continue;
    Routine routine = std::move(r.routine);
    Guard(*owner, "routine", [&] { routine.Resume(); });
    RunningRoutine& again = routines_[i];  // the vector may have grown
    again.routine = std::move(routine);
    if (again.routine.Done()) continue;
    if (again.routine.Wait().kind == RoutineWait::Kind::Seconds)
      again.due = time.time + again.routine.Wait().seconds;
    again.waitFrame = time.frameCount;
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner || r.routine.Done(); });
}

void World::RemoveDestroyed() {
  // Inside a hook pass (a scene loaded from a hook) the pass still walks
  // these objects: they go at the end of the frame instead.
  if (!anyDestroyed_ || passDepth_ > 0) return;
  anyDestroyed_ = false;
  ++componentsVersion_;
  for (auto& o : objects_) {
    if (o->destroyed_) {
      if (Transform* p = o->transform().Parent(); p && !p->entity().destroyed_) {
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), &o->transform()), s.end());
      }
    } else {
      std::erase_if(o->components_, [](const std::shared_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  std::erase_if(moved_, [](const Transform* t) { return t->entity().destroyed_; });
  std::erase_if(calls_, [](const PendingCall& c) { return !c.target; });
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner; });
  std::erase_if(objects_, [](const std::shared_ptr<Entity>& o) { return o->destroyed_; });
}

}  // namespace platform
