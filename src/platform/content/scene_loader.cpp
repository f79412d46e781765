/*
 * Turns a parsed scene into live objects in a World, collecting a ContentFault for each problem it
 * reports instead of stopping at the first. BuildScene drives the work: prefabs go into a Builder,
 * environment and animation are read, and every entry of "objects" is expanded to plain JSON and
 * then created. Creation only queues the components. Their fields are set in a second pass, when
 * all objects exist for references to find, and the checks on rules, bindings and world places
 * follow. The world is then told that loading has finished, and the navigation mesh is baked last.
 * The passes share the Builder's queue of components and its tables of ids and prefabs.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/content/asset_paths.h"
#include "platform/content/files.h"
#include "platform/content/images.h"
#include "platform/content/wav.h"
#include "platform/core/json_value.h"
#include "platform/core/event.h"
#include "platform/services/animation.h"
#include "platform/navigation/navigation.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/core/world.h"
#include "platform/core/world_limits.h"

namespace platform {

// Declared outside the unnamed namespace below: a type in there is distinct in each source file,
// so no declaration elsewhere could refer to it.
struct SceneLoaderAccess {
  static void FinishLoading(World& world, const std::vector<Entity*>& objects) { world.FinishLoading(objects); }
};

namespace {


std::string VecText(const vec3& v) { return "(" + Decimals(v.x) + ", " + Decimals(v.y) + ", " + Decimals(v.z) + ")"; }

// Set on an object that was a prefab instance before expansion: such a child
// of an instance is added next to the prefab's children, never merged into one.
const std::string kFromPrefab = "\x01from prefab";

// Create reports any key that is not in this set. The marker is listed because Expand writes it
// into the descriptions that Create reads. It must stay defined above this line, since constants
// in one file are initialised in order and the set copies its text.
const std::set<std::string> kObjectKeys = {"name", "id", "tag", "layer", "active", "position", "rotation",
                                           "scale", "prefab", "components", "children", kFromPrefab};

// A component that exists but whose fields are still unset. The pointers refer to objects the
// world holds. The JSON is a copy because the expanded description is a temporary that is gone
// once Create returns, long before SetFields runs.
struct Pending {
  Component* component;
  Entity* owner;
  Value fields;
};

// Holds the state of one scene's build. Expand works on JSON alone, Create makes objects and fills
// pending_, and SetFields, CheckRules and CheckHandlerWiring then walk pending_ in that order. It
// is also the resolver handed to each field setter, which is how reference text in the file
// becomes an object.
class Builder : public RefResolver {
 public:
  Builder(World& w, std::string scene, std::vector<ContentFault>& faults)
      : world_(w), scene_(std::move(scene)), faults_(faults) {}

  const TypeRegistry& Types() const override { return world_.Types(); }

  // Three forms are understood: "#door" looks up the id "door", "./Label" searches from the object
  // whose component is being set, and other text goes to the world's own search. Both null and a
  // failure return nullptr, so a caller tells them apart by whether error was filled.
  Entity* ResolveObject(const Value& v, std::string& error) const override {
    if (v.IsNull()) return nullptr;
    if (!v.IsString()) {
      error = std::string("expected an object path, got ") + v.KindName();
      return nullptr;
    }
    const std::string& s = v.AsString();
    Entity* found = nullptr;
    // Ids are known only once Create has run over the whole scene, so an id reference resolved
    // earlier could miss an object written further down the file.
    if (!s.empty() && s[0] == '#') {
      auto it = ids_.find(s.substr(1));
      found = it == ids_.end() ? nullptr : it->second;
    } else if (s.rfind("./", 0) == 0 && owner_) {
      Transform* t = owner_->transform().Find(s.substr(2));
      found = t ? &t->entity() : nullptr;
    } else {
      found = world_.Find(s);
    }
    if (!found) error = "no object '" + s + "' in the scene";
    return found;
  }

  // Scene-wide blocks pass an empty object, and faults that concern no single field pass an empty
  // field. Recording a fault never stops the build by itself; the caller decides what to skip.
  void Fault(const std::string& object, const std::string& field, const std::string& message) {
    faults_.push_back(ContentFault{scene_, object, field, message});
  }

  // Prefab instances become plain objects: the prefab's description (itself
  // expanded) with the instance's keys on top (see MergeInto). Objects are
  // moved down the tree, not copied (only a prefab's own description is
  // copied, once per instance). `chain` holds the prefabs whose descriptions
  // are being expanded around this object, so a prefab that contains itself,
  // at any depth, is caught at once instead of recursing without end. A
  // prefab may still be a variant of another (its description names a prefab
  // of its own), and an instance may add children of any kind.
  Value Expand(Value object, const std::string& where, std::vector<std::string>& chain) {
    // Anything that is not an object passes through unchanged, and Create reports it later with
    // the path it was given.
    if (!object.IsObject()) return object;
    // Children and prefabs within prefabs nest without the file nesting: a
    // chain of thousands of prefabs would overflow the stack here.
    struct Level {
      // The destructor lowers the count on every way out of Expand, so the early returns below
      // cannot leave depth_ too high for the siblings that follow.
      int& depth;
      explicit Level(int& d) : depth(++d) {}
      ~Level() { --depth; }
    } level(depth_);
    if (depth_ > kMaxNesting) {
      // Many branches can cross the limit in one scene. The exchange lets the first report and
      // keeps the rest silent.
      if (!std::exchange(nestingReported_, true))
        Fault(where, "", "objects and prefabs nest more than " + std::to_string(kMaxNesting) + " levels deep");
      return Value();
    }
    // Counts calls, not finished objects: an instance of a prefab with two children costs four,
    // one for the instance, one for the prefab's description and two for the children. Prefabs
    // that each hold several others multiply quickly without ever forming a loop, which the chain
    // check alone would not stop.
    if (++expanded_ > kMaxObjects) {
      // The count passes this exact value once, so the fault is given once however many more
      // objects are refused.
      if (expanded_ == kMaxObjects + 1)
        Fault(where, "", "the scene expands to more than " + std::to_string(kMaxObjects) + " objects");
      return Value();
    }
    // The object's own children belong to where the object is written.
    if (object["children"].IsArray()) {
      // Children are expanded before the object's own prefab is looked at, while the chain does
      // not yet hold that prefab. An instance of P may therefore carry another instance of P as an
      // added child without being taken for a loop.
      for (auto& c : object.AsObject()["children"].AsArray()) {
        // The path must be built before the next line moves the child away, as its name goes with
        // it.
        std::string child = where + "/" + (c["name"].IsString() ? c["name"].AsString() : std::string("?"));
        c = Expand(std::move(c), child, chain);
      }
    }
    if (!object.Has("prefab")) return object;
    const std::string name = object["prefab"].IsString() ? object["prefab"].AsString() : std::string();
    auto base = object["prefab"].IsString() ? prefabs_.find(name) : prefabs_.end();
    if (base == prefabs_.end() || !base->second.IsObject()) {
      Fault(where, "", "unknown prefab " + object["prefab"].ToString());
    } else if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
      std::string loop;
      for (const auto& c : chain) loop += c + " > ";
      Fault(where, "prefab", "prefab '" + name + "' contains itself: " + loop + name);
    } else {
      // The name is on the chain only while its description is being expanded. With it popped
      // again, a sibling may use the same prefab. If A holds B and B holds A, the second A is
      // found on the chain and reported as "A > B > A".
      chain.push_back(name);
      // The description is passed by value, so the table's entry stays intact for the next
      // instance. If it names a prefab itself, that one is expanded and merged first, so the
      // layers go from the innermost prefab outwards to this instance.
      Value merged = Expand(base->second, where, chain);
      chain.pop_back();
      // A null comes back when a limit was hit inside; there is nothing to merge the instance's
      // keys into.
      if (!merged.IsObject()) return merged;
      MergeInto(merged, object);
      // The "prefab" key is gone after merging, so this marker is the only trace that
      // MergeChildren can use to tell an instance from a plain child.
      merged.AsObject()[kFromPrefab] = true;
      return merged;
    }
    object.AsObject().erase("prefab");  // reported; what is left is a plain object
    return object;
  }

  // An instance's keys over its prefab's: components merged by type, and a
  // child named like one of the prefab's merged into it the same way (so an
  // instance can retitle a button's label), other children appended. The
  // instance's values are moved over.
  static void MergeInto(Value& merged, Value& object) {
    // Keys outside the two merged lists are replaced whole: a prefab at [0, 1, 0] with an instance
    // at [5, 0, 0] ends at [5, 0, 0], not at a sum. Keys the instance leaves out keep the prefab's
    // values.
    for (auto& [k, v] : object.AsObject()) {
      if (k == "prefab") continue;
      if (k == "components") MergeComponents(merged, v);
      else if (k == "children" && merged["children"].IsArray() && v.IsArray()) MergeChildren(merged, v);
      else merged.AsObject()[k] = std::move(v);
    }
  }

  static void MergeChildren(Value& merged, Value& extra) {
    auto& list = merged.AsObject()["children"].AsArray();
    for (auto& c : extra.AsArray()) {
      Value* same = nullptr;
      // Only a plain object with a text name can amend an existing child. The test for the marker
      // matters because children have been expanded by now, so an instance no longer shows a
      // "prefab" key.
      if (c.IsObject() && c["name"].IsString() && !c.Has("prefab") && !c.Has(kFromPrefab))
        for (auto& m : list)
          if (m.IsObject() && m["name"] == c["name"]) same = &m;
      // The pointer into the list is used before anything is appended, and is looked up afresh for
      // each child, because push_back may move the list's elements.
      if (same) MergeInto(*same, c);
      else list.push_back(std::move(c));
    }
  }

  // Fields are laid over one by one: a prefab's {"type": "T", "a": 1, "b": 2} under an instance's
  // {"type": "T", "a": 5} gives a = 5 and b = 2. A type the prefab does not have is appended.
  static void MergeComponents(Value& merged, const Value& extra) {
    if (!extra.IsArray()) return;
    if (!merged["components"].IsArray()) merged.AsObject()["components"] = Value::Array();
    auto& list = merged.AsObject()["components"].AsArray();
    for (const auto& c : extra.AsArray()) {
      Value* same = nullptr;
      for (auto& m : list)
        if (m["type"] == c["type"]) same = &m;
      if (same && same->IsObject() && c.IsObject())
        for (const auto& [k, v] : c.AsObject()) same->AsObject()[k] = v;
      else list.push_back(c);
    }
  }

  // Works depth first: the object, its own values, its components, then its children. That order
  // is also the order of pending_, and so of the faults the later passes report.
  void Create(const Value& desc, Transform* parent) {
    std::string name = desc["name"].IsString() ? desc["name"].AsString() : std::string("Object");
    Entity& o = world_.CreateObject(name, parent);
    std::string path = o.Path();
    if (!desc.IsObject()) {
      Fault(path, "", "an object must be a JSON object");
      return;
    }
    for (const auto& [k, v] : desc.AsObject())
      if (!kObjectKeys.count(k)) Fault(path, "", "unknown key '" + k + "'");
    if (desc["id"].IsString()) {
      if (ids_.count(desc["id"].AsString())) Fault(path, "", "id '" + desc["id"].AsString() + "' is used twice");
      // On a repeated id the later object takes the entry, so "#id" references lead to it; the
      // clash has already been reported.
      ids_[desc["id"].AsString()] = &o;
      o.SetId(desc["id"].AsString());
    }
    if (desc.Has("tag")) {
      if (desc["tag"].IsString()) o.SetTag(desc["tag"].AsString());
      else Fault(path, "tag", "expected a string");
    }
    if (desc.Has("layer")) {
      const Value& l = desc["layer"];
      // Range-checked before narrowing: 4294967299 is no layer, not layer 3.
      int layer = l.IsString() ? LayerIndex(l.AsString())
                  : l.IsInt() && l.AsInt() >= 0 && l.AsInt() < kLayerCount ? static_cast<int>(l.AsInt())
                                                                           : -1;
      // One test covers both an unknown layer name and a number refused above, which arrives here
      // as -1. The object then keeps the layer it was created with.
      if (layer < 0 || layer >= kLayerCount) Fault(path, "layer", "unknown layer " + l.ToString());
      else o.SetLayer(layer);
    }
    ReadVec(desc, "position", kMaxCoordinate, path, [&](vec3 v) { o.transform().SetLocalPosition(v); });
    ReadVec(desc, "rotation", kMaxAngle, path, [&](vec3 v) { o.transform().SetLocalEulerAngles(v); });
    ReadVec(desc, "scale", kMaxScale, path, [&](vec3 v) { o.transform().SetLocalScale(v); });
    if (desc.Has("active")) {
      if (desc["active"].IsBool()) o.SetActive(desc["active"].AsBool());
      else Fault(path, "active", "expected true or false");
    }
    if (desc.Has("components")) {
      if (!desc["components"].IsArray()) Fault(path, "components", "expected a list");
      else
        for (const auto& c : desc["components"].AsArray()) AddComponent(o, c, path);
    }
    if (desc.Has("children")) {
      if (!desc["children"].IsArray()) Fault(path, "children", "expected a list");
      else
        for (const auto& c : desc["children"].AsArray()) Create(c, &o.transform());
    }
  }

  template <class F>
  void ReadVec(const Value& desc, const char* key, float limit, const std::string& path, F&& apply) {
    // A missing key leaves the transform as it was created, and so does a value that fails either
    // test, since apply runs only after both have passed.
    if (!desc.Has(key)) return;
    vec3 v;
    std::string err;
    // Three floats are written starting at v.x, which relies on x, y and z lying next to each
    // other in vec3.
    if (!ReadFloats(desc[key], &v.x, 3, 3, err)) Fault(path, key, err);
    else if (!Within(v, limit)) Fault(path, key, OutOfRangeText(desc[key], limit));
    else apply(v);
  }

  void AddComponent(Entity& o, const Value& c, const std::string& path) {
    if (!c["type"].IsString()) {
      Fault(path, "", "a component needs a \"type\"");
      return;
    }
    const std::string& typeName = c["type"].AsString();
    const TypeInfo* type = world_.Types().Find(typeName);
    if (!type) {
      Fault(path, typeName, "unknown component type '" + typeName + "'");
      return;
    }
    Component* comp = nullptr;
    // Every object already has its transform, so an entry of this type refers to the existing one
    // instead of adding a second.
    if (type->cpp == typeid(Transform)) {
      comp = &o.transform();
    } else if (!type->create) {
      Fault(path, typeName, "type '" + typeName + "' cannot be placed in a scene");
      return;
    } else {
      comp = &o.AddComponent(*type);
    }
    // Fields wait until all objects are made: a component on the first object may refer to the
    // last one in the file.
    pending_.push_back(Pending{comp, &o, c});
  }

  // Every name in a sound or sprite field must be a file under the assets
  // that the game can play or show.
  void CheckAssets(const std::string& path, const std::string& field, AssetKind kind, const Value& names) {
    const bool sound = kind == AssetKind::Sound;
    const std::string folder = sound ? "sounds" : "sprites";
    // Entries that are not text, or are empty, name no file and are passed over.
    auto check = [&](const Value& n) {
      if (!n.IsString() || n.AsString().empty()) return;
      const std::string& name = n.AsString();
      std::filesystem::path file = world_.Options().assetDir / folder / (name + (sound ? ".wav" : ".png"));
      // Each file is examined once per scene and the outcome kept, since the check opens and reads
      // it. The fault itself is repeated for every field that names a bad file, so each place can
      // be found.
      auto [it, fresh] = assetSeen_.try_emplace(file.string());
      if (fresh) it->second = AssetFileProblem(world_.Options().assetDir, name, file, sound);
      if (!it->second.empty()) Fault(path, field, it->second);
    };
    if (names.IsArray())
      for (const Value& n : names.AsArray()) check(n);
    else
      check(names);
  }

  void SetFields() {
    for (auto& p : pending_) {
      // ResolveObject reads this when a setter below meets a "./" reference, so it has to change
      // with each component.
      owner_ = p.owner;
      const TypeInfo& type = p.component->type();
      std::string path = p.owner->Path();
      std::set<std::string> given;
      for (const auto& [key, v] : p.fields.AsObject()) {
        if (key == "type") continue;
        if (key == "enabled") {
          if (v.IsBool()) p.component->SetEnabled(v.AsBool());
          else Fault(path, type.name + ".enabled", "expected true or false");
          continue;
        }
        const FieldInfo* f = type.FindField(key);
        if (!f) {
          Fault(path, type.name + "." + key, "unknown field '" + key + "' of " + type.name);
          continue;
        }
        given.insert(key);
        // Tested before the value is looked at, so a field of this kind is refused whatever the
        // scene gives for it.
        if (f->state) {
          Fault(path, type.name + "." + key, "'" + key + "' is run-time state kept by the code; a scene file cannot set it");
          continue;
        }
        // Bounds come before the setter, so a value that is out of range never reaches the
        // component.
        if (std::string why = FieldBoundsProblem(*f, v); !why.empty()) {
          Fault(path, type.name + "." + key, why);
          continue;
        }
        std::string err;
        // The asset check reads the value back from the component, not from the JSON, so it sees
        // what the setter stored. It is skipped when the setter failed.
        if (!f->set(*p.component, v, *this, err)) Fault(path, type.name + "." + key, err);
        else if (f->asset != AssetKind::None) CheckAssets(path, type.name + "." + key, f->asset, f->get(*p.component));
      }
      // Runs after all of the component's given fields are set and goes up through the base types,
      // so a required field inherited from a base is checked too, whether or not the scene
      // mentions it.
      for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
          if (f.required && f.get(*p.component).IsNull())
            Fault(path, type.name + "." + f.name, "must be wired: " + (f.doc.empty() ? f.typeName : f.doc));
    }
    // With no owner, a later "./" reference would go to the world's search instead of starting
    // from the last component's object.
    owner_ = nullptr;
  }

  // Each type's own rules across its fields, once every reference is wired.
  void CheckRules() {
    for (auto& p : pending_)
      for (const TypeInfo* t = &p.component->type(); t; t = t->base) {
        if (!t->check) continue;
        std::vector<std::string> broken;
        t->check(*p.component, broken);
        // The fault carries the type whose rule was broken, which may be a base of the component's
        // own type.
        for (const auto& m : broken) Fault(p.owner->Path(), t->name, m);
      }
  }

  // A button or slider bound to a handler that needs a reference its own
  // component left empty would fail with a null reference at the first tap;
  // the binding is reported with the empty field named.
  // Each object's own values are checked as they are read; parents multiply
  // them, and what physics is handed must hold once they have.
  void CheckWorldPlaces(const std::vector<Entity*>& created) {
    for (Entity* o : created) {
      // A child at local x = 5 under a parent scaled by 10 lies at x = 50, so two values that each
      // passed ReadVec can still break the limit together. At most one fault is given per object,
      // the position first.
      const vec3 at = o->transform().Position();
      const vec3 scale = o->transform().LossyScale();
      if (!Within(at, kMaxCoordinate))
        Fault(o->Path(), "position", "with its parents it lies at " + VecText(at) + ", beyond " + Decimals(kMaxCoordinate) + " m");
      else if (!Within(scale, kMaxScale))
        Fault(o->Path(), "scale", "with its parents its scale is " + VecText(scale) + ", beyond " + Decimals(kMaxScale));
    }
  }

  void CheckHandlerWiring() {
    // Event fields are recognised by comparing type names as text, so both sides must take the
    // name from the same Codec.
    const std::string eventType = Codec<Event>::Name();
    for (auto& p : pending_) {
      const TypeInfo& type = p.component->type();
      for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields) {
          if (f.typeName != eventType) continue;
          // Bindings are read back in their JSON form from the component, so they must have been
          // set by SetFields first.
          const Value bindings = f.get(*p.component);
          if (!bindings.IsArray()) continue;
          for (const Value& b : bindings.AsArray()) CheckBinding(p.owner->Path(), type.name + "." + f.name, b);
        }
    }
  }

  void CheckBinding(const std::string& path, const std::string& field, const Value& binding) {
    // A binding without a target or method in text form gives nothing to look up here and is
    // passed over.
    if (!binding["target"].IsString() || !binding["method"].IsString()) return;
    Entity* target = world_.Find(binding["target"].AsString());
    const std::string& method = binding["method"].AsString();
    // The method is written as type and name: "Menu.Play" splits at the last dot into the
    // component type "Menu" and its method "Play".
    const size_t dot = method.rfind('.');
    if (!target || dot == std::string::npos) return;
    for (const auto& c : target->Components()) {
      // The type name must match exactly. The search ends at the first component of that type,
      // whose fields stand for the binding.
      if (c->type().name != method.substr(0, dot)) continue;
      const MethodInfo* m = c->type().FindMethod(std::string_view(method).substr(dot + 1));
      if (!m) return;
      // Each entry of uses is a field name the method declares it needs; one fault is given for
      // each such field that is still null.
      for (const std::string& used : m->uses) {
        const FieldInfo* uf = c->type().FindField(used);
        if (uf && uf->get(*c).IsNull())
          Fault(path, field, method + " needs " + c->type().name + "." + used + " wired on '" + target->Path() + "'");
      }
      return;
    }
  }

  // Both limits apply to Expand and are inclusive: the 256th level is still expanded and the 257th
  // is refused.
  static constexpr int kMaxObjects = 100000;
  static constexpr int kMaxNesting = 256;

  World& world_;
  std::string scene_;
  std::vector<ContentFault>& faults_;
  // Never reset, so the limit covers the scene as a whole and not each root object.
  int expanded_ = 0;
  int depth_ = 0;  // of Expand's recursion
  bool nestingReported_ = false;
  std::map<std::string, std::string> assetSeen_;  // file -> its fault, or empty
  std::map<std::string, Entity*> ids_;
  // Filled directly by ReadPrefabLibraries and then by BuildScene. It must be complete before the
  // first Expand, which looks names up here.
  std::map<std::string, Value, std::less<>> prefabs_;
  std::vector<Pending> pending_;
  Entity* owner_ = nullptr;  // for "./" references
};

Color ReadColor(const Value& v, Color fallback) {
  Color c = fallback;
  std::string err;
  // Set before reading, so three numbers give an opaque colour whatever alpha the fallback has,
  // while a fourth number overwrites it.
  c.a = 1;
  // Returns the fallback and not c, which a failed read may have partly filled.
  if (!ReadFloats(v, &c.r, 3, 4, err)) return fallback;
  return c;
}

// A number of a scene-wide block, read only when it lies in [lo, hi]: a
// double outside float's range cannot even be converted.
void ReadBounded(const Value& v, float lo, float hi, float& out, Builder& b, const std::string& field) {
  // An absent value is no fault: out keeps the default the caller put there. A refused number
  // leaves it alone as well.
  if (v.IsNull()) return;
  if (v.IsNumber() && v.AsNumber() >= lo && v.AsNumber() <= hi) out = static_cast<float>(v.AsNumber());
  else b.Fault("", field, "expected a number from " + Decimals(lo) + " to " + Decimals(hi) + ", got " + v.ToString());
}

void ReadEnvironment(World& world, const Value& env, Builder& b) {
  // Starts from defaults and replaces the world's environment as a whole, so a key the scene omits
  // does not keep a value from before.
  Environment e;
  if (env.Has("ambient")) e.ambient = ReadColor(env["ambient"], e.ambient);
  if (env.Has("fogColor")) e.fogColor = ReadColor(env["fogColor"], e.fogColor);
  ReadBounded(env["fogDensity"], 0, 100, e.fogDensity, b, "environment.fogDensity");
  world.environment = e;
}

void ReadAnimation(World& world, const Value& block, Builder& b) {
  std::map<std::string, AnimationClip> clips;
  std::map<std::string, AnimationGraphDef> controllers;
  // A missing or wrongly shaped table is walked as an empty one, so a scene without animation
  // passes through with no clips. Clips are read before controllers because the states below are
  // checked against them.
  for (const auto& [name, c] : block["clips"].IsObject() ? block["clips"].AsObject() : Value::Object()) {
    AnimationClip clip;
    clip.name = name;
    ReadBounded(c["length"], 0, kMaxExtent, clip.length, b, "animation.clips." + name + ".length");
    if (c["loop"].IsBool()) clip.loop = c["loop"].AsBool();
    if (c["keys"].IsArray()) {
      for (const auto& k : c["keys"].AsArray()) {
        ClipKey key;
        std::string err;
        ReadBounded(k["t"], 0, kMaxExtent, key.t, b, "animation.clips." + name + ".keys.t");
        // A key moves its object there: within the world's limits, as a placed object is.
        auto place = [&](const char* what, float limit, vec3& out) {
          // Returns whether the key holds a usable value. A value of the wrong shape leaves its
          // reason in err, reported once for the key further down; one out of range is reported
          // here, and the false result keeps it from being used.
          if (!k.Has(what) || !ReadFloats(k[what], &out.x, 3, 3, err)) return false;
          if (NumbersWithin(k[what], limit)) return true;
          b.Fault("", "animation.clips." + name + ".keys." + what, OutOfRangeText(k[what], limit));
          return false;
        };
        key.hasPosition = place("position", kMaxCoordinate, key.position);
        key.hasRotation = place("rotation", kMaxAngle, key.rotation);
        if (k.Has("intensity")) {
          ReadBounded(k["intensity"], 0, kMaxExtent, key.intensity, b, "animation.clips." + name + ".keys.intensity");
          key.hasIntensity = true;
        }
        if (k.Has("emission")) {
          ReadBounded(k["emission"], 0, 1, key.emission, b, "animation.clips." + name + ".keys.emission");
          key.hasEmission = true;
        }
        if (!err.empty()) b.Fault("", "animation.clips." + name, err);
        clip.keys.push_back(key);
      }
      // Keys may be written in any order: times 0, 1, 0.5 become 0, 0.5, 1. The sort is stable so
      // that two keys at the same time stay in the order the file gives them.
      std::stable_sort(clip.keys.begin(), clip.keys.end(), [](const ClipKey& a, const ClipKey& c2) { return a.t < c2.t; });
    }
    clips[name] = clip;
  }
  for (const auto& [name, c] : block["controllers"].IsObject() ? block["controllers"].AsObject() : Value::Object()) {
    AnimationGraphDef ctl;
    ctl.name = name;
    // Only a literal true starts a parameter as true; any other value starts it as false.
    for (const auto& [p, v] : c["parameters"].IsObject() ? c["parameters"].AsObject() : Value::Object())
      ctl.parameters[p] = v.IsBool() && v.AsBool();
    for (const auto& [s, v] : c["states"].IsObject() ? c["states"].AsObject() : Value::Object()) {
      std::string clip = v["clip"].IsString() ? v["clip"].AsString() : std::string();
      // A state may name no clip at all. One that names an unknown clip is reported but still
      // kept, so transitions leading to it do not add faults of their own.
      if (!clip.empty() && !clips.count(clip)) b.Fault("", "animation.controllers." + name, "state '" + s + "' plays unknown clip '" + clip + "'");
      ctl.stateClips[s] = clip;
    }
    // Without a named default the first entry of stateClips is used, or an empty name when there
    // are no states.
    ctl.defaultState = c["default"].IsString() ? c["default"].AsString()
                       : ctl.stateClips.empty() ? std::string() : ctl.stateClips.begin()->first;
    for (const auto& t : c["transitions"].IsArray() ? c["transitions"].AsArray() : Value::Array()) {
      AnimationGraphTransition tr;
      tr.from = t["from"].IsString() ? t["from"].AsString() : std::string();
      tr.to = t["to"].IsString() ? t["to"].AsString() : std::string();
      if (!ctl.stateClips.count(tr.to)) b.Fault("", "animation.controllers." + name, "transition to unknown state '" + tr.to + "'");
      for (const auto& [p, v] : t["when"].IsObject() ? t["when"].AsObject() : Value::Object()) {
        // Parameters are complete by now, so a misspelt name in a condition is caught here; the
        // condition is recorded all the same.
        if (!ctl.parameters.count(p)) b.Fault("", "animation.controllers." + name, "transition tests undeclared parameter '" + p + "'");
        tr.when[p] = v.IsBool() && v.AsBool();
      }
      ctl.transitions.push_back(tr);
    }
    controllers[name] = ctl;
  }
  world.animation().SetContent(std::move(clips), std::move(controllers));
}

// Prefabs shared between scenes live in library files under the assets
// ({"prefabs": {...}, "animation": {"clips": {...}, "controllers": {...}}}:
// the clips and graphs those prefabs play), named by the scene's
// "prefabLibrary" list. Returns the libraries' animation block. The scene's
// own prefabs, clips and controllers of the same name win; two libraries
// defining one name is a fault, as the scene would otherwise depend on the
// order of the list.
Value ReadPrefabLibraries(World& world, const Value& list, Builder& b) {
  Value animation = Value::Object();
  if (list.IsNull()) return animation;
  if (!list.IsArray()) {
    b.Fault("", "prefabLibrary", "expected a list of files under the assets");
    return animation;
  }
  std::map<std::string, std::string> from;  // "prefab 'Key'" -> library that defined it
  auto take = [&](const Value& table, const std::string& kind, const std::string& file, auto&& store) {
    if (!table.IsObject()) return;
    for (const auto& [name, v] : table.AsObject()) {
      // The kind is part of the key, so a prefab and a clip may share a name. On a clash the entry
      // from the earlier library stays, and the fault names both files.
      auto [it, fresh] = from.try_emplace(kind + " '" + name + "'", file);
      if (!fresh) b.Fault("", "prefabLibrary", it->first + " is defined in both " + it->second + " and " + file);
      else store(name, v);
    }
  };
  for (const Value& entry : list.AsArray()) {
    const std::string file = entry.IsString() ? entry.AsString() : std::string();
    const std::filesystem::path rel(file);
    // The test for ".." looks at the whole text, so it refuses "../x.json" and also a file name
    // such as "a..b.json".
    if (file.empty() || rel.is_absolute() || file.find("..") != std::string::npos) {
      b.Fault("", "prefabLibrary", "a library must be a file under the assets, got " + entry.ToString());
      continue;
    }
    FileRead read = ReadAssetInside(world.Options().assetDir, world.Options().assetDir / rel);
    const bool text = read.status == FileRead::Status::Ok;
    std::string error;
    auto v = text ? ParseJson(read.bytes, &error) : std::nullopt;
    // One fault covers three cases, an unreadable file, broken JSON and a missing "prefabs" table.
    // The library is then skipped and the others are still read.
    if (!v || !(*v)["prefabs"].IsObject()) {
      b.Fault("", "prefabLibrary", !text ? "cannot read prefab library " + file + (read.error.empty() ? "" : " (" + read.error + ")")
                                         : "prefab library " + file + " must hold {\"prefabs\": {...}}" +
                                               (error.empty() ? "" : ": " + error));
      continue;
    }
    take((*v)["prefabs"], "prefab", file, [&](const std::string& n, const Value& p) { b.prefabs_[n] = p; });
    for (const char* section : {"clips", "controllers"})
      take((*v)["animation"][section], std::string("animation.") + section, file, [&](const std::string& n, const Value& a) {
        // A section is created on its first entry, so one that no library fills stays absent from
        // the result.
        if (!animation[section].IsObject()) animation.AsObject()[section] = Value::Object();
        animation.AsObject()[section].AsObject()[n] = a;
      });
  }
  return animation;
}

// The scene's animation block over the libraries'.
Value MergeAnimation(Value libraries, const Value& scene) {
  for (const char* section : {"clips", "controllers"}) {
    if (!scene[section].IsObject()) continue;
    if (!libraries[section].IsObject()) libraries.AsObject()[section] = Value::Object();
    // A clip or controller is replaced whole, not merged: a library clip with three keys under a
    // scene clip of the same name with one key leaves one key.
    for (const auto& [n, a] : scene[section].AsObject()) libraries.AsObject()[section].AsObject()[n] = a;
  }
  return libraries;
}

}  // namespace

// Returns an empty string when the file can be used. The checks go from cheap to costly, and each
// one relies on those before it: the name and the file's existence, then its place under the
// assets, then its content. A missing sound "tap" gives "no sound clip 'tap' under assets/sounds".
std::string AssetFileProblem(const std::filesystem::path& assetDir, const std::string& name, const std::filesystem::path& file, bool sound) {
  const std::string what = std::string(sound ? "sound clip '" : "sprite '") + name + "' under assets/" + (sound ? "sounds" : "sprites");
  if (!PathProblem(name).empty() || !AssetExists(file)) return "no " + what;
  std::string why = OutsideFolder(assetDir, file);
  if (!why.empty()) return what + ": " + why;
  if (sound ? !ReadWavHeader(file, why) : LoadPng(file, &why).Empty()) return what + ": " + why;
  return {};
}

// Returns false only when the scene is not an object or has no "objects" list. True does not mean
// free of faults, so a caller has to look at the list too. In the second false case the world's
// environment and animation have already been replaced.
bool BuildScene(World& world, const Value& scene, const std::string& sceneName, std::vector<ContentFault>& faults) {
  Builder b(world, sceneName, faults);
  if (!scene.IsObject()) {
    b.Fault("", "", "a scene file must hold a JSON object");
    return false;
  }
  Value libraryAnimation = ReadPrefabLibraries(world, scene["prefabLibrary"], b);
  // Comes after the libraries so that a scene's prefab overwrites a library's of the same name.
  if (scene["prefabs"].IsObject())
    for (const auto& [k, v] : scene["prefabs"].AsObject()) b.prefabs_[k] = v;
  ReadEnvironment(world, scene["environment"], b);
  ReadAnimation(world, MergeAnimation(std::move(libraryAnimation), scene["animation"]), b);

  const Value& objects = scene["objects"];
  if (!objects.IsArray()) {
    b.Fault("", "objects", "a scene needs an \"objects\" list");
    return false;
  }
  std::vector<Entity*> created;
  // Remembered so that objects already in the world are left out of the final check and of
  // FinishLoading; this relies on new objects being added at the end of the list.
  size_t before = world.Objects().size();
  for (const auto& o : objects.AsArray()) {
    // Each root starts with an empty chain, as no prefab is being expanded around it.
    std::vector<std::string> chain;
    b.Create(b.Expand(o, o["name"].IsString() ? o["name"].AsString() : std::string("?"), chain), nullptr);
  }
  b.SetFields();
  b.CheckRules();
  b.CheckHandlerWiring();
  // Collected after the fields are set, so that objects added while components were created or set
  // are included as well.
  for (size_t i = before; i < world.Objects().size(); ++i) created.push_back(world.Objects()[i].get());
  b.CheckWorldPlaces(created);
  SceneLoaderAccess::FinishLoading(world, created);

  NavBakeSettings nav;
  const Value& n = scene["navigation"];
  // The baker divides by these and sizes its grid from them: each must be a
  // number in its range, or the file's fault names it.
  auto num = [&](const char* key, float& out, float lo, float hi, bool zeroAllowed) {
    if (!n.Has(key)) return;
    const Value& v = n[key];
    const double d = v.IsNumber() ? v.AsNumber() : 0;
    // Climb and slope may be zero, while radius and height may not. A refused value is reported
    // and the setting keeps its default, so the bake below never receives it.
    if (!v.IsNumber() || !std::isfinite(d) || d < lo || d > hi || (!zeroAllowed && d == 0))
      b.Fault("", std::string("navigation.") + key,
              "expected a number " + std::string(zeroAllowed ? "from " : "above ") + Decimals(lo) + " to " + Decimals(hi) +
                  ", got " + v.ToString());
    else
      out = static_cast<float>(d);
  };
  num("agentRadius", nav.agentRadius, 0, 10, false);
  num("agentHeight", nav.agentHeight, 0, 20, false);
  num("agentClimb", nav.agentClimb, 0, 10, true);
  num("agentSlope", nav.agentSlope, 0, 90, true);
  world.navigation().sceneSettings = nav;
  // A "navigation" object asks for a bake unless it says "bake": false, even in a scene with no
  // agent. Without such an object, the bake depends on whether the world has a NavAgent.
  bool wanted = n.IsObject() ? !(n["bake"].IsBool() && !n["bake"].AsBool())
                             : !world.FindComponents<NavAgent>(true).empty();
  if (wanted && !world.navigation().Bake(nav)) b.Fault("", "navigation", "the navigation mesh could not be baked");
  return true;
}

}  // namespace platform
