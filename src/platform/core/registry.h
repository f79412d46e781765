#pragma once
// The type registry: every component type declares its fields and callable
// methods once, by name. Scene files, button bindings, delayed calls by name,
// scenarios, the inspector and `--describe` all go through it.
//
//   void EnemyController::Describe(TypeBuilder<EnemyController>& t) {
//     t.Field("lookRadius", &EnemyController::lookRadius, "How near the player must come to be noticed.");
//     t.Method("AttackComplete", &EnemyController::AttackComplete);
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/codecs.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace platform {

// Files a string field (or list of strings) names, checked with the content.
enum class AssetKind { None, Sound, Sprite };  // assets/sounds/<name>.wav, assets/sprites/<name>.png

struct FieldInfo {
  std::string name;
  std::string doc;
  std::string typeName;
  Value defaultValue;
  // Writes a value into the field; false with a message on a wrong value.
  std::function<bool(Component&, const Value&, const RefResolver&, std::string& error)> set;
  std::function<Value(const Component&)> get;
  bool required = false;  // the code needs it wired: an empty one is a content fault
  AssetKind asset = AssetKind::None;
  // Run-time state the code keeps: shown by --describe and the inspector,
  // set by scenarios, refused in scene files.
  bool state = false;
  // Allowed values of a number field, both ends included (lo > hi: none);
  // a scene value outside is a content fault, never clamped quietly.
  double lo = 1, hi = 0;
  bool HasRange() const { return lo <= hi; }
};

enum class ArgKind { None, Object, Int, Float, String, Bool };

struct MethodArg {
  Value value;             // ints, floats, strings, bools
  Ref<Entity> object;  // object arguments (resolved at load)
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
  // Reference fields of its own component the method cannot do without: a
  // scene that binds the method with one of them empty has a content fault.
  std::vector<std::string> uses;
  // Whether this row was registered from that member function (type of the
  // class, pointer to a `void (T::*)()`): how CallLater(&T::Method) finds it.
  std::function<bool(const std::type_info&, const void*)> is;
};

struct TypeInfo {
  std::string name;
  std::string doc;
  std::type_index cpp = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<std::shared_ptr<Component>()> create;
  unsigned hooks = kAllHooks;  // HookBits of the per-frame hooks the type overrides
  std::vector<FieldInfo> fields;  // in declaration order
  std::vector<MethodInfo> methods;
  // Rules across fields that the content check enforces (each broken rule
  // adds one message); run once every field of the scene is set.
  std::function<void(const Component&, std::vector<std::string>&)> check;
  // Gives the buttons under its object their listeners while playing (an
  // inventory bar filling its slots), so the content check does not call
  // those buttons idle.
  bool fillsChildButtons = false;

  const FieldInfo* FindField(std::string_view n) const;    // searches bases too
  const MethodInfo* FindMethod(std::string_view n) const;  // searches bases too
  bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member, std::string doc = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.doc = std::move(doc);
    f.typeName = Codec<F>::Name();
    {
      T probe;  // default as the member initialiser leaves it
      f.defaultValue = Codec<F>::Write(probe.*member);
    }
    f.set = [member](Component& c, const Value& v, const RefResolver& r, std::string& err) {
      return Codec<F>::Read(v, r, static_cast<T&>(c).*member, err);
    };
    f.get = [member](const Component& c) { return Codec<F>::Write(static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& Method(std::string name, void (T::*fn)()) {
    Add(std::move(name), ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    info_.methods.back().is = [fn](const std::type_info& type, const void* member) {
      return type == typeid(T) && *static_cast<void (T::* const*)()>(member) == fn;
    };
    return *this;
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(Ref<Entity>)) {
    return Add(std::move(name), ArgKind::Object,
               [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.object); });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
    return Add(std::move(name), ArgKind::Int, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(a.value.IsNumber() ? static_cast<int>(a.value.AsInt()) : 0);
    });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
    return Add(std::move(name), ArgKind::Float, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(a.value.IsNumber() ? static_cast<float>(a.value.AsNumber()) : 0.f);
    });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
    return Add(std::move(name), ArgKind::Bool, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(a.value.IsBool() && a.value.AsBool());
    });
  }
  TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
    return Add(std::move(name), ArgKind::String, [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(a.value.IsString() ? a.value.AsString() : std::string());
    });
  }
  // A row whose handler is any callable taking the script (and, for the
  // second form, an object argument): a table of handlers registers one row
  // per entry instead of one member function each.
  //   for (const Slot& s : kSlots) t.Method(s.handler, [&s](Player& p) { p.Toggle(s); });
  template <class F>
    requires std::is_invocable_v<const F&, T&>
  TypeBuilder& Method(std::string name, F fn) {
    return Add(std::move(name), ArgKind::None, [fn](Component& c, const MethodArg&) { fn(static_cast<T&>(c)); });
  }
  template <class F>
    requires std::is_invocable_v<const F&, T&, Ref<Entity>>
  TypeBuilder& Method(std::string name, F fn) {
    return Add(std::move(name), ArgKind::Object,
               [fn](Component& c, const MethodArg& a) { fn(static_cast<T&>(c), a.object); });
  }
  // Marks the field declared last as one the code cannot do without.
  TypeBuilder& Required() {
    if (!info_.fields.empty()) info_.fields.back().required = true;
    return *this;
  }
  // Names the fields the method declared last needs wired (see MethodInfo::uses).
  TypeBuilder& Uses(std::initializer_list<const char*> fields) {
    if (!info_.methods.empty())
      for (const char* f : fields) info_.methods.back().uses.emplace_back(f);
    return *this;
  }
  // Marks the field declared last as run-time state (see FieldInfo::state).
  TypeBuilder& State() {
    if (!info_.fields.empty()) info_.fields.back().state = true;
    return *this;
  }
  // Limits the number field declared last to [lo, hi] in scene files.
  TypeBuilder& Range(double lo, double hi) {
    if (!info_.fields.empty()) {
      info_.fields.back().lo = lo;
      info_.fields.back().hi = hi;
    }
    return *this;
  }
  // Marks the field declared last as naming asset files of that kind.
  TypeBuilder& Names(AssetKind kind) {
    if (!info_.fields.empty()) info_.fields.back().asset = kind;
    return *this;
  }
  TypeBuilder& Check(void (*rule)(const T&, std::vector<std::string>& faults)) {
    info_.check = [rule](const Component& c, std::vector<std::string>& out) { rule(static_cast<const T&>(c), out); };
    return *this;
  }
  // See TypeInfo::fillsChildButtons.
  TypeBuilder& FillsChildButtons() {
    info_.fillsChildButtons = true;
    return *this;
  }
  TypeBuilder& Doc(std::string d) {
    info_.doc = std::move(d);
    return *this;
  }

 private:
  TypeBuilder& Add(std::string name, ArgKind k, std::function<void(Component&, const MethodArg&)> fn) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = k;
    m.call = std::move(fn);
    info_.methods.push_back(std::move(m));
    return *this;
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  TypeRegistry();  // holds the engine's own component types
  TypeRegistry(const TypeRegistry&) = delete;

  // Registers T under `name`; T needs `static void Describe(TypeBuilder<T>&)`.
  // Base is the registered parent class whose fields T inherits (optional).
  template <class T, class Base = void>
  TypeInfo& Register(std::string name) {
    return RegisterWith<T, Base>(std::move(name), &T::Describe);
  }

  // Same, with the field table written by a free function (engine types).
  template <class T, class Base = void>
  TypeInfo& RegisterWith(std::string name, void (*describe)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cpp = typeid(T);
    info->hooks = HooksOf<T>();
    if constexpr (!std::is_void_v<Base>) info->base = Find(typeid(Base));
    if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_shared<T>(); };
    TypeBuilder<T> b(*info);
    if (describe) describe(b);
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(const std::type_info& t) const;
  const std::vector<const TypeInfo*>& All() const { return order_; }

 private:
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::vector<const TypeInfo*> order_;
};

// What neither a scene file nor a scenario may give a field: a number outside
// its registered range, or a size, distance or speed past the world's limits.
// Empty when the value may be given.
std::string FieldBoundsProblem(const FieldInfo& f, const Value& v);
// "numbers must be finite and within +-limit, got ..."
std::string OutOfRangeText(const Value& given, float limit);

}  // namespace platform
