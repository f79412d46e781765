#include "world/puzzle_chain.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <glm/geometric.hpp>

#include "platform/content/scene_manager.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_reach.h"
#include "platform/physics/physics.h"
#include "platform/services/ui.h"
#include "player/inventory_item.h"
#include "player/look_scan.h"
#include "player/player_controller.h"
#include "world/lock_ins.h"
#include "world/puzzle_props.h"
#include "world/single_locks.h"

namespace game {

namespace {

using platform::Component;
using platform::Entity;
using platform::vec3;
using P = PlayerController;

// ---- what a lock's handler frees --------------------------------------------
// A door it opens (a wall for the walker until then) or the items under an
// object it opens (none can be taken before). Read from the handler's own
// wired fields, so each level's wiring decides which door and which items.

enum class Frees { Door, Items };

struct Release {
  std::string_view type, method;
  Frees kind;
  Entity* (*what)(Component&);
};

template <class T, auto Field>
Entity* FieldOf(Component& c) {
  auto* script = dynamic_cast<T*>(&c);
  return script ? (script->*Field).get() : nullptr;
}
Entity* OwnObject(Component& c) { return &c.entity(); }

// The tag of a door that is locked: the scan offers it no open button.
constexpr std::string_view kLockedDoorTag = "Door8";

const Release kReleases[] = {
    {"FirstFloorMD", "OnUnlockKeyhole", Frees::Door, &FieldOf<FirstFloorMD, &FirstFloorMD::lockedDoor>},
    {"FIrstDoor", "OnOpen", Frees::Door, &OwnObject},
    {"SafeUnlock", "OnSafeUnlock", Frees::Items, &OwnObject},
    {"ToiletPlunger", "OnUnlockBlockage", Frees::Items, &FieldOf<ToiletPlunger, &ToiletPlunger::gear>},
    {"UnlockScrew", "OnUnlockScrew", Frees::Items, &FieldOf<UnlockScrew, &UnlockScrew::codeFile>},
};

// ---- what an exit needs pressed -------------------------------------------------
// Each of these handlers (or the one beside it that sets the same flag) must
// be run from some button of the level, on that many objects, or the exit
// never opens whatever the player does.
struct ExitStep {
  std::vector<std::string_view> handlers;  // any one of them
  int objects = 1;
};
struct Exit {
  std::string_view type;
  std::vector<ExitStep> steps;
};

const std::vector<Exit>& Exits() {
  static const std::vector<Exit> exits = {
      {"MainDoor",
       {{{"UnlockLock1", "setLock1"}},
        {{"UnlockLock2", "setLock2"}},
        {{"UnlockPlank", "setPlank"}},
        {{"UnlockChain", "setChain"}}}},
      {"BasementDoor", {{{"Unlockpannel"}}, {{"UnlockElecticLock"}}, {{"UnlockLock2"}}, {{"UnLockPlanks"}, 2}}},
      // The gate opens on its own button; cutting the current first is not asked.
      {"OutDoorLevelUnlockObj", {{{"OnGateUnlocked"}}}},
      {"FIrstDoor", {{{"OnOpen"}}}},
      {"FirstFloorMD", {{{"OnUnlockKeyhole"}}}},
  };
  return exits;
}

bool Under(const Entity* o, const Entity* ancestor) {
  for (const platform::Transform* t = &o->transform(); t; t = t->Parent())
    if (&t->entity() == ancestor) return true;
  return false;
}

std::string Quoted(const Entity& o) { return "'" + o.Path() + "'"; }

// ---- the player's flags, through its registered fields ------------------------

class NoRefs : public platform::RefResolver {
 public:
  explicit NoRefs(const platform::TypeRegistry& types) : types_(types) {}
  Entity* ResolveObject(const platform::Value&, std::string&) const override { return nullptr; }
  const platform::TypeRegistry& Types() const override { return types_; }

 private:
  const platform::TypeRegistry& types_;
};

std::vector<const platform::FieldInfo*> BoolFields(const Component& c) {
  std::vector<const platform::FieldInfo*> out;
  for (const platform::TypeInfo* t = &c.type(); t; t = t->base)
    for (const auto& f : t->fields)
      if (f.typeName == "bool") out.push_back(&f);
  return out;
}

// A handler of another script that an item's button (or a button its pick-up
// shows) runs: the item is needed by it.
struct Handler {
  Component* target = nullptr;
  std::string method;
  std::string Label() const { return "'" + target->entity().Path() + "' (" + target->TypeName() + "." + method + ")"; }
};

// What running some of the player's own handlers does to a record with every
// flag cleared: the flags it sets and the other scripts' handlers on the
// buttons it brings up. The flags, the objects' shown flags and tags and the
// components' enabled flags are put back after; anything else a handler
// changes stays (the check runs in a scratch world).
class Prober {
 public:
  Prober(platform::World& world, P& player)
      : world_(world), player_(player), flags_(BoolFields(player)), refs_(world.Types()) {}

  struct Result {
    std::vector<std::string> flags;  // set from cleared, or cleared from set
    std::vector<Handler> handlers;
  };

  // With `from` false: the flags the calls set on a record with none set;
  // with `from` true: the flags they clear on a record with all set.
  Result Run(const std::vector<std::function<void()>>& calls, bool from = false) {
    std::vector<platform::Value> saved;
    for (const auto* f : flags_) {
      saved.push_back(f->get(player_));
      Set(*f, from);
    }
    const platform::Ref<Entity> looked = player_.rayCastObj;
    player_.rayCastObj = {};  // so no handler hides what the ray last saw
    // What the handlers show, hide, switch on or off (a lid's collider, a
    // button) is put back, so that the walk after sees the level as loaded.
    std::vector<std::pair<Entity*, bool>> shown;
    std::vector<std::pair<Entity*, std::string>> tags;  // the keyhole retags its door
    std::vector<std::pair<Component*, bool>> enabled;
    for (const auto& o : world_.Objects()) {
      shown.push_back({o.get(), o->ActiveSelf()});
      tags.push_back({o.get(), o->Tag()});
      for (const auto& c : o->Components()) enabled.push_back({c.get(), c->Enabled()});
    }
    std::vector<platform::Button*> hiddenButtons;
    for (platform::Button* b : world_.FindComponents<platform::Button>(true))
      if (!b->entity().ActiveSelf()) hiddenButtons.push_back(b);
    for (const auto& call : calls) {
      try {
        call();
      } catch (const std::exception&) {
        // An unwired reference is the field check's fault; what ran still counts.
      }
    }
    Result r;
    for (size_t i = 0; i < flags_.size(); ++i) {
      const platform::Value v = flags_[i]->get(player_);
      if (v.IsBool() && v.AsBool() != from) r.flags.push_back(flags_[i]->name);
      Set(*flags_[i], saved[i]);
    }
    for (platform::Button* b : hiddenButtons)
      if (b->entity().ActiveSelf()) Add(*b, r.handlers);
    for (auto& [c, was] : enabled)
      if (c->Enabled() != was) c->SetEnabled(was);
    for (auto& [o, was] : shown)
      if (o->ActiveSelf() != was) o->SetActive(was);
    for (auto& [o, was] : tags)
      if (o->Tag() != was) o->SetTag(was);
    player_.rayCastObj = looked;
    return r;
  }

  // The other scripts' handlers among a button's bindings.
  void Add(const platform::Button& b, std::vector<Handler>& out) const {
    for (const platform::Binding& bind : b.onClick.Bindings())
      if (bind.method && bind.target && bind.target.get() != &player_)
        out.push_back({bind.target.get(), bind.method->name});
  }

  // A button's bindings as calls: the player's own, or all of them.
  std::vector<std::function<void()>> Calls(const platform::Button& b, bool ownOnly) const {
    std::vector<std::function<void()>> calls;
    for (const platform::Binding& bind : b.onClick.Bindings())
      if (bind.method && bind.target && (!ownOnly || bind.target.get() == &player_))
        calls.push_back([&bind] { bind.method->call(*bind.target, bind.arg); });
    return calls;
  }

  // The registered name of one of the player's flags.
  std::string NameOf(bool P::*flag) {
    std::vector<platform::Value> before;
    for (const auto* f : flags_) before.push_back(f->get(player_));
    player_.*flag = !(player_.*flag);
    std::string name;
    for (size_t i = 0; i < flags_.size() && name.empty(); ++i)
      if (flags_[i]->get(player_).ToString() != before[i].ToString()) name = flags_[i]->name;
    player_.*flag = !(player_.*flag);
    return name;
  }

 private:
  void Set(const platform::FieldInfo& f, const platform::Value& v) {
    std::string error;
    f.set(player_, v, refs_, error);
  }
  platform::World& world_;
  P& player_;
  std::vector<const platform::FieldInfo*> flags_;
  NoRefs refs_;
};

// ---- the level's puzzle as nodes -------------------------------------------------
// A node is an object the look ray offers something on: a lock (its button
// waits for a flag), a pick-up (its button or its inventory slot sets flags),
// or both (the nails wait for the nail gun).

struct Node {
  Entity* object = nullptr;
  std::string needs;                         // flag its button waits for, "" none
  const platform::Button* button = nullptr;  // null for an inventory item
  std::vector<std::string> gives;
  std::vector<Handler> handlers;  // other scripts' handlers it reaches
  std::vector<size_t> freedBy;    // releases that must run first
  bool usesUp = false;            // undoing it clears `needs` (the key stays in the lock)
  bool reusable = false;          // an inventory item: its slot puts it back in hand after use
  bool done = false;
};

struct ReleaseRun {
  Entity* freed = nullptr;
  Frees kind = Frees::Items;
  std::vector<size_t> group;  // the nodes whose undoing runs it (all of them); none: it never runs
  bool ran = false;
};

class Chain {
 public:
  Chain(platform::World& world, P& player, std::string scene, std::vector<platform::ContentFault>& faults)
      : world_(world), player_(player), scene_(std::move(scene)), faults_(faults), probe_(world, player) {}

  void Run() {
    Gather();
    if (!Matters()) return;
    if (!Start()) {
      Fault("the player's start " + platform::ToText(start_) + " reaches nothing: " + open_->Why());
      return;
    }
    Walk();
    Report();
    ReportExits();
  }

  // The walk again with nothing undone, from the player's start or from the
  // trial's place with its door shut: what finishing the level takes that it
  // gets done (the locks, the items they need, the objects whose buttons
  // open an exit).
  std::vector<const Entity*> WalkFrom(const ChainTrial* trial) {
    for (Node& n : nodes_) n.done = false;
    for (ReleaseRun& r : releases_) r.ran = false;
    given_.clear();
    available_.clear();
    trial_ = trial;
    if (!Start()) return {};
    Walk();
    return GoalsDone();
  }

 private:
  // The walk's start, what can be reached from there, and the eye above it.
  bool Start() {
    start_ = trial_ ? trial_->start : player_.entity().transform().Position();
    std::vector<platform::NavBox> forGood;
    if (trial_) forGood = trial_->shut;
    open_ = std::make_unique<platform::NavReach>(world_, world_.navigation().sceneSettings, forGood, start_);
    if (!open_->StartOnMesh()) return false;
    if (trial_) {
      eyeUp_ = trial_->eyeUp;
    } else {
      vec3 floor;
      open_->Nearest(start_, &floor);
      const float eye = player_.fpsCam ? player_.fpsCam->transform().Position().y : start_.y;
      eyeUp_ = std::max(0.f, eye - floor.y);
    }
    reach_ = static_cast<float>(player_.rayLength);
    return true;
  }

  std::vector<const Entity*> GoalsDone() const {
    std::vector<const Entity*> done;
    for (const Node& n : nodes_)
      if (n.done && (!n.needs.empty() || Needed(n) || OpensExit(n)) &&
          std::find(done.begin(), done.end(), n.object) == done.end())
        done.push_back(n.object);
    return done;
  }

  // ---- gathering
  void Gather() {
    for (const ScanOffer& offer : ScanOffers()) {
      Entity* shown = (player_.*offer.button).get();
      const platform::Button* button = shown ? shown->GetComponent<platform::Button>().get() : nullptr;
      if (!button || button->onClick.Bindings().empty()) continue;  // nothing to press
      const std::string needs = offer.needs ? probe_.NameOf(offer.needs) : std::string();
      for (const auto& o : world_.Objects()) {
        if (!o->HasTag(offer.tag)) continue;
        Node n;
        n.object = o.get();
        n.needs = needs;
        n.button = button;
        const Prober::Result& r =
            Probed("tag " + std::string(offer.tag), [&] { return probe_.Run(probe_.Calls(*button, true)); });
        n.gives = r.flags;
        n.handlers = r.handlers;
        probe_.Add(*button, n.handlers);
        if (!needs.empty()) {
          const Prober::Result& used =
              Probed("uses " + std::string(offer.tag), [&] { return probe_.Run(probe_.Calls(*button, false), true); });
          n.usesUp = std::count(used.flags.begin(), used.flags.end(), needs) > 0;
        }
        nodes_.push_back(std::move(n));
      }
    }
    // Inventory items are taken by looking at them whatever their tag now
    // (a script may tag one later, as the screws do the code file); the slot
    // handler for the item's name puts it in hand.
    for (IInventoryItem* item : world_.FindComponents<IInventoryItem>(true)) {
      auto slot = P::SlotHandlerFor(item->Name());
      const platform::MethodInfo* m = slot ? player_.type().FindMethod(slot->method) : nullptr;
      if (!m) continue;
      Node n;
      n.object = &item->entity();
      // A slot handler toggles: it runs once, its first tap is the taking.
      const Prober::Result& r =
          Probed(std::string("slot ") + slot->method, [&] { return probe_.Run({[&] { m->call(player_, {}); }}); });
      n.gives = r.flags;
      n.handlers = r.handlers;
      n.reusable = true;
      nodes_.push_back(std::move(n));
    }
    for (size_t i = 0; i < nodes_.size(); ++i)
      for (const Handler& h : nodes_[i].handlers) AddRelease(i, h);
    // A door tagged locked at the start stays shut for good, unless a lock's
    // handler opens it (the keyhole's door).
    for (const auto& o : world_.Objects())
      if (o->HasTag(kLockedDoorTag) &&
          std::none_of(releases_.begin(), releases_.end(), [&](const ReleaseRun& r) { return r.freed == o.get(); }))
        releases_.push_back({o.get(), Frees::Door, {}, false});
    for (size_t r = 0; r < releases_.size(); ++r)
      if (releases_[r].kind == Frees::Items)
        for (size_t i = 0; i < nodes_.size(); ++i) {
          const auto& group = releases_[r].group;
          // The safe's own lock sits in the safe: what undoes a release is not behind it.
          if (Under(nodes_[i].object, releases_[r].freed) && std::find(group.begin(), group.end(), i) == group.end())
            nodes_[i].freedBy.push_back(r);
        }
  }

  const Prober::Result& Probed(const std::string& key, const std::function<Prober::Result()>& run) {
    auto it = probed_.find(key);
    if (it == probed_.end()) it = probed_.emplace(key, run()).first;
    return it->second;
  }

  void AddRelease(size_t node, const Handler& h) {
    for (const Release& rel : kReleases) {
      if (h.target->TypeName() != rel.type || h.method != rel.method) continue;
      Entity* freed = rel.what(*h.target);
      if (!freed) continue;
      auto same = std::find_if(releases_.begin(), releases_.end(),
                               [&](const ReleaseRun& r) { return r.freed == freed && r.kind == rel.kind; });
      if (same == releases_.end()) {
        releases_.push_back({freed, rel.kind, {}, false});
        same = releases_.end() - 1;
      }
      // Every node behind the same button takes part: the screws free the
      // code file once all three are out.
      for (size_t i = 0; i < nodes_.size(); ++i)
        if ((i == node || (nodes_[node].button && nodes_[i].button == nodes_[node].button)) &&
            std::find(same->group.begin(), same->group.end(), i) == same->group.end())
          same->group.push_back(i);
    }
  }

  // A pick-up (it sets a flag) whose button also runs another script's handler is needed by
  // that handler (the gate key's button undoes the basement's lock 2); a
  // lock's handlers are what undoing it does.
  static bool NeededByHandler(const Node& n) { return n.needs.empty() && !n.gives.empty() && !n.handlers.empty(); }

  bool Needed(const Node& n) const {
    if (NeededByHandler(n)) return true;
    for (const Node& lock : nodes_)
      if (!lock.needs.empty() && std::count(n.gives.begin(), n.gives.end(), lock.needs)) return true;
    return false;
  }

  static bool OpensExit(const Node& n) {
    return std::any_of(n.handlers.begin(), n.handlers.end(), [](const Handler& h) {
      for (const Exit& exit : Exits())
        if (h.target->TypeName() == exit.type)
          for (const ExitStep& step : exit.steps)
            if (std::count(step.handlers.begin(), step.handlers.end(), h.method)) return true;
      return false;
    });
  }

  bool Matters() const {
    return std::any_of(nodes_.begin(), nodes_.end(), [this](const Node& n) { return !n.needs.empty() || Needed(n); });
  }

  // ---- walking the chain
  // A shut door: its own solid boxes (the lock on it is no part of the wall).
  struct Shut {
    platform::NavBox box;
    const Entity* door;
  };

  std::vector<Shut> ShutDoors(const Entity* leaveOpen = nullptr) const {
    std::vector<Shut> shut;
    for (const ReleaseRun& r : releases_) {
      if (r.kind != Frees::Door || r.ran || r.freed == leaveOpen) continue;
      const platform::Transform& t = r.freed->transform();
      const vec3 scale = glm::abs(t.LossyScale());
      for (const auto& box : r.freed->GetComponents<platform::BoxCollider>())
        if (!box->isTrigger)
          shut.push_back(
              {{t.Position() + t.Rotation() * (box->center * scale), box->size * 0.5f * scale, t.Rotation()}, r.freed});
    }
    if (trial_)
      for (const platform::NavBox& box : trial_->shut) shut.push_back({box, trial_->door});
    return shut;
  }

  std::unique_ptr<platform::NavReach> Bake(const std::vector<Shut>& shut) {
    std::vector<platform::NavBox> walls;
    for (const Shut& s : shut) walls.push_back(s.box);
    return std::make_unique<platform::NavReach>(world_, world_.navigation().sceneSettings, walls, start_);
  }

  // Whether the segment a-b passes through the box (slabs in its own frame).
  static bool Crosses(const platform::NavBox& box, const vec3& a, const vec3& b) {
    const glm::quat back = glm::inverse(box.rotation);
    const vec3 p = back * (a - box.center), d = back * (b - a);
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(d[i]) < 1e-6f) {
        if (std::abs(p[i]) > box.halfSize[i]) return false;
        continue;
      }
      float lo = (-box.halfSize[i] - p[i]) / d[i], hi = (box.halfSize[i] - p[i]) / d[i];
      if (lo > hi) std::swap(lo, hi);
      t0 = std::max(t0, lo);
      t1 = std::min(t1, hi);
      if (t0 > t1) return false;
    }
    return true;
  }

  // In reach: the eye above the reachable point nearest the object is within
  // the look ray's length of its collider, and no shut door stands between.
  bool Within(const platform::NavReach& reach, const Entity& o, const std::vector<Shut>& shut) const {
    const auto box = o.GetComponent<platform::BoxCollider>();
    const platform::Transform& t = o.transform();
    const vec3 scale = glm::abs(t.LossyScale());
    const vec3 centre = t.Position() + (box ? t.Rotation() * (box->center * scale) : vec3(0));
    vec3 foot;
    if (!reach.Nearest(centre - vec3(0, eyeUp_, 0), &foot)) return false;
    const vec3 eye = foot + vec3(0, eyeUp_, 0);
    // The ray stops at the collider's surface: measure to the box, not its centre.
    vec3 local = glm::inverse(t.Rotation()) * (eye - centre);
    vec3 surface = centre;
    if (box) {
      const vec3 half = box->size * 0.5f * scale;
      surface = centre + t.Rotation() * glm::clamp(local, -half, half);
      local -= glm::clamp(local, -half, half);
    }
    if (glm::length(local) > reach_) return false;
    return std::none_of(shut.begin(), shut.end(),
                        [&](const Shut& w) { return !Under(&o, w.door) && Crosses(w.box, eye, surface); });
  }

  bool Ready(const Node& n) const {
    if (n.done) return false;
    if (!n.needs.empty() && Available(n.needs) < 1) return false;
    for (size_t r : n.freedBy)
      if (!releases_[r].ran) return false;
    return true;
  }

  // Undoes everything in reach, over and over until nothing more can be;
  // true when a door opened, so the walk goes on with a new mesh.
  bool Settle(const platform::NavReach& reach, const std::vector<Shut>& shut) {
    bool doorOpened = false;
    for (bool changed = true; changed;) {
      changed = false;
      for (Node& n : nodes_)
        if (Ready(n) && Within(reach, *n.object, shut)) {
          n.done = changed = true;
          for (const std::string& f : n.gives) {
            given_.insert(f);
            available_[f] += n.reusable ? kReusable : 1;
          }
          if (n.usesUp) --available_[n.needs];
        }
      for (ReleaseRun& r : releases_)
        if (!r.ran && !r.group.empty() &&
            std::all_of(r.group.begin(), r.group.end(), [&](size_t i) { return nodes_[i].done; })) {
          r.ran = changed = true;
          doorOpened |= r.kind == Frees::Door;
        }
    }
    return doorOpened;
  }

  // Every door a lock opens starts shut; each one that opens takes its wall
  // out of the next bake.
  void Walk() {
    for (;;) {
      const auto shut = ShutDoors();
      const platform::NavReach* reach = open_.get();
      if (!shut.empty()) {
        walled_ = Bake(shut);
        reach = walled_.get();
      }
      if (!Settle(*reach, shut)) return;
    }
  }

  // ---- what is wrong
  void Fault(const std::string& message) { faults_.push_back({scene_, "", "", message}); }

  // The releases (not run) that hold a node back, as "behind ..." words.
  std::string Behind(const Node& n, const Node* needer) {
    auto holders = [&](const ReleaseRun& r) {
      std::string who;
      for (size_t i : r.group) {
        if (needer && (&nodes_[i] == needer || (needer->button && nodes_[i].button == needer->button)))
          return std::string("that same lock");
        if (who.find(Quoted(*nodes_[i].object)) == std::string::npos)
          who += (who.empty() ? "lock " : ", ") + Quoted(*nodes_[i].object);
      }
      return who;
    };
    for (size_t r : n.freedBy)
      if (!releases_[r].ran) return "lies behind " + holders(releases_[r]);
    for (const ReleaseRun& r : releases_) {
      if (r.kind != Frees::Door || r.ran) continue;
      const auto shut = ShutDoors(r.freed);
      if (Within(*Bake(shut), *n.object, shut))
        return "lies behind " + Quoted(*r.freed) +
               (r.group.empty() ? ", locked for good" : ", opened by " + holders(r));
    }
    return "lies behind doors that the puzzle chain never opens";
  }

  void ReportItem(const Node& item, const std::string& neededBy, const Node* needer) {
    const std::string what = Quoted(*item.object) + " (needed by " + neededBy + ")";
    if (!Within(*open_, *item.object, {})) {
      Fault(what + " is not reachable on the navigation mesh from the player's start");
      return;
    }
    std::string why = Behind(item, needer);
    if (!item.needs.empty() && !given_.count(item.needs))
      why = "waits for '" + item.needs + "', which the puzzle chain never gives";
    Fault(what + " " + why + ": the puzzle chain cannot be completed");
  }

  // An exit with a step that no button of the level runs (on enough objects)
  // never opens. A step whose objects the walk could not undo has its fault
  // already.
  void ReportExits() {
    for (const auto& o : world_.Objects())
      for (const auto& c : o->Components())
        for (const Exit& exit : Exits()) {
          if (c->TypeName() != exit.type) continue;
          for (const ExitStep& step : exit.steps) {
            int objects = 0;
            for (const Node& n : nodes_)
              objects += std::any_of(n.handlers.begin(), n.handlers.end(), [&](const Handler& h) {
                return h.target == c.get() && std::count(step.handlers.begin(), step.handlers.end(), h.method);
              });
            if (objects >= step.objects) continue;
            const std::string run = std::string(exit.type) + "." + std::string(step.handlers.front());
            Fault("'" + o->Path() + "' (" + std::string(exit.type) + ") never opens: " +
                  (objects == 0 ? "no button the look ray offers runs " + run
                                : run + " runs on " + std::to_string(objects) + " object, and it takes " +
                                      std::to_string(step.objects)));
          }
        }
  }

  void Report() {
    for (const Node& lock : nodes_) {
      if (lock.needs.empty() || lock.done) continue;
      const std::string name = "lock " + Quoted(*lock.object);
      std::vector<const Node*> providers;
      for (const Node& n : nodes_)
        if (std::count(n.gives.begin(), n.gives.end(), lock.needs)) providers.push_back(&n);
      if (providers.empty()) {
        Fault(name + " needs '" + lock.needs + "', which no item of the level gives");
      } else if (given_.count(lock.needs) && Available(lock.needs) < 1 && Within(*open_, *lock.object, {})) {
        Fault(name + " needs '" + lock.needs + "' once more, but every item that gives it was used up by other locks");
      } else if (given_.count(lock.needs)) {
        if (!Within(*open_, *lock.object, {}))
          Fault(name + " is not reachable on the navigation mesh from the player's start");
        else
          Fault(name + " " + Behind(lock, nullptr) + ": the puzzle chain cannot be completed");
      } else {
        for (const Node* p : providers) ReportItem(*p, name, &lock);
      }
    }
    for (const Node& n : nodes_) {
      if (n.done || !NeededByHandler(n)) continue;
      for (const Handler& h : n.handlers) ReportItem(n, h.Label(), nullptr);
    }
  }

  platform::World& world_;
  P& player_;
  std::string scene_;
  std::vector<platform::ContentFault>& faults_;
  Prober probe_;
  std::vector<Node> nodes_;
  std::vector<ReleaseRun> releases_;
  // An item taken by a button is used up by a lock that clears its flag; an
  // inventory item's slot hands it out again, as good as unlimited.
  static constexpr int kReusable = 1 << 20;
  int Available(const std::string& flag) const {
    auto it = available_.find(flag);
    return it == available_.end() ? 0 : it->second;
  }
  std::set<std::string> given_;           // every flag the walk ever got
  std::map<std::string, int> available_;  // how many of it are at hand
  vec3 start_{0};
  float eyeUp_ = 0, reach_ = 0;
  std::unique_ptr<platform::NavReach> open_, walled_;
  std::map<std::string, Prober::Result> probed_;  // one run per button or slot handler
  const ChainTrial* trial_ = nullptr;
};

}  // namespace

void CheckPuzzleChain(platform::World& world, const std::string& scene, std::vector<platform::ContentFault>& faults) {
  auto players = world.FindComponents<PlayerController>(true);
  if (players.empty()) return;
  Chain chain(world, *players.front(), scene, faults);
  chain.Run();
  CheckLockIns(world, scene, [&](const ChainTrial* trial) { return chain.WalkFrom(trial); }, faults);
}

}  // namespace game
