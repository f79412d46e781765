/*
 * Fires events and converts their bindings to and from scene data. Reading does the hard work up
 * front: paths, type and method names and argument kinds are resolved and checked once, so that
 * Fire only follows stored references. A binding takes one of two forms, a component method with
 * its argument, or an object to show or hide, and a null method marks the second. Writing turns
 * both forms back into target, method and arg; plain callbacks are not written.
 */
#include "platform/core/event.h"

#include <cmath>

#include "platform/core/world.h"

namespace platform {

namespace {
// Both Write and ReadBinding use this name, so what one stores the other recognises.
constexpr const char* kSetActive = "Entity.SetActive";
}  // namespace

// Since the loops run over copies, bindings or callbacks that a handler adds or removes take
// effect at the next Fire, not in this one.
void Event::Fire(World& world) const {
  // Copy first: a handler may rewire this very event.
  auto bindings = bindings_;
  auto callbacks = callbacks_;
  for (const auto& b : bindings) {
    if (!b.method) {  // Entity.SetActive (AddBinding admits nothing else without a method)
      // The reference is looked up when its turn comes, and an object that is gone is passed over.
      if (Entity* e = b.shows.get()) e->SetActive(b.arg.value.AsBool());
      continue;
    }
    if (Component* c = b.target.get())
      world.Guard(*c, b.method->name.c_str(), [&] { b.method->call(*c, b.arg); });
  }
  for (const auto& fn : callbacks) fn();
}

bool Event::AddBinding(Binding b) {
  if (!b.method && !b.shows) return false;
  // Fire calls AsBool on this value without looking at its kind, so anything but a bool has to be
  // stopped here.
  if (b.shows && !b.arg.value.IsBool()) return false;
  bindings_.push_back(std::move(b));
  return true;
}

Value Codec<Event>::Write(const Event& e) {
  Value::Array a;
  for (const auto& b : e.Bindings()) {
    Value::Object o;
    if (!b.method) {
      o["target"] = b.shows.get() ? Value(b.shows->Path()) : Value();
      o["method"] = kSetActive;
      o["arg"] = b.arg.value;
      a.push_back(std::move(o));
      continue;
    }
    o["target"] = b.target ? Value(b.target->entity().Path()) : Value();
    // The type name comes from the live component. When the target is gone, only the bare method
    // name can be written, next to a null target.
    o["method"] = b.method ? Value(b.target ? b.target->TypeName() + "." + b.method->name : b.method->name) : Value();
    // An object argument is stored as its path and takes precedence over a plain value. A binding
    // with neither gets no "arg" at all.
    if (b.arg.object) o["arg"] = b.arg.object->Path();
    else if (!b.arg.value.IsNull()) o["arg"] = b.arg.value;
    a.push_back(std::move(o));
  }
  return a;
}

namespace {
// One binding; false with the reason (without the "binding i: " prefix).
bool ReadBinding(const Value& b, const RefResolver& r, Binding& bind, std::string& err) {
  Entity* target = r.ResolveObject(b["target"], err);
  if (!err.empty()) return false;
  // A null target resolves without an error, so it needs a refusal of its own.
  if (!target) { err = "needs a \"target\""; return false; }
  const std::string method = b["method"].IsString() ? b["method"].AsString() : std::string();
  // Handled before the Type.Method lookup, because this name belongs to no component and would
  // fail there.
  if (method == kSetActive) {  // shows or hides the target itself
    if (!b["arg"].IsBool()) { err = method + " takes true or false"; return false; }
    bind = Binding{};
    bind.shows = target->Self();
    bind.arg.value = b["arg"];
    bind.label = target->Path() + "/" + method;
    return true;
  }
  // Splits at the last dot, so "A.B.Run" would mean method "Run" of type "A.B".
  size_t dot = method.rfind('.');
  if (dot == std::string::npos) { err = "\"method\" must read Type.Method, got " + b["method"].ToString(); return false; }
  const TypeInfo* type = r.Types().Find(std::string_view(method).substr(0, dot));
  if (!type) { err = "unknown type in '" + method + "'"; return false; }
  Component* comp = nullptr;
  // Matches with IsA rather than by equal type, and the first fitting component in the object's
  // order wins.
  for (const auto& c : target->Components())
    if (c->type().IsA(*type)) { comp = c.get(); break; }
  if (!comp) { err = "object '" + target->Path() + "' has no " + type->name; return false; }
  const MethodInfo* m = type->FindMethod(std::string_view(method).substr(dot + 1));
  if (!m) { err = type->name + " has no method '" + method.substr(dot + 1) + "'"; return false; }
  bind = Binding{RefTo(comp), m, {}, target->Path() + "/" + method, {}};
  const Value& arg = b["arg"];
  // The method's declared argument kind decides what "arg" may be, so a mismatch shows up at load
  // and not at the first click. Methods without an argument ignore whatever is given.
  switch (m->arg) {
    case ArgKind::None: break;
    case ArgKind::Object:
      bind.arg.object = nullptr;
      // Null is allowed here and hands the method an empty object; only a path that fails to
      // resolve is an error.
      if (Entity* o = r.ResolveObject(arg, err)) bind.arg.object = o->Self();
      if (!err.empty()) { err = "arg: " + err; return false; }
      break;
    case ArgKind::Int:
      // The limit is the same on both sides, so -2147483648 is refused here although the int codec
      // accepts it.
      if (!arg.IsNumber() || std::trunc(arg.AsNumber()) != arg.AsNumber() || std::fabs(arg.AsNumber()) > 2147483647.0) {
        err = method + " takes a whole number from -2147483647 to 2147483647";
        return false;
      }
      bind.arg.value = arg;
      break;
    case ArgKind::Float:
      if (!arg.IsNumber() || std::fabs(arg.AsNumber()) > 3.4e38) { err = method + " takes a number"; return false; }
      bind.arg.value = arg;
      break;
    case ArgKind::String:
      if (!arg.IsString()) { err = method + " takes a string"; return false; }
      bind.arg.value = arg;
      break;
    case ArgKind::Bool:
      if (!arg.IsBool()) { err = method + " takes true or false"; return false; }
      bind.arg.value = arg;
      break;
  }
  return true;
}
}  // namespace

// Every bad binding is named, not only the first: whoever fixes the scene
// sees the whole list at once.
bool Codec<Event>::Read(const Value& v, const RefResolver& r, Event& out, std::string& err) {
  if (!v.IsArray()) {
    err = std::string("expected a list of bindings, got ") + v.KindName();
    return false;
  }
  Event result;
  std::string errors;
  for (size_t i = 0; i < v.AsArray().size(); ++i) {
    Binding bind;
    // Starts empty for every binding, since ReadBinding takes leftover text as a failure of its
    // own.
    std::string why;
    if (ReadBinding(v.AsArray()[i], r, bind, why)) {
      result.AddBinding(std::move(bind));
    } else {
      errors += (errors.empty() ? "" : "; ") + std::string("binding ") + std::to_string(i) + ": " + why;
    }
  }
  // One bad binding rejects the whole list, and out stays untouched. Faults in the first and third
  // come out as "binding 0: ...; binding 2: ...".
  if (!errors.empty()) {
    err = errors;
    return false;
  }
  // Replaces the whole event, including callbacks that were added to out by code.
  out = std::move(result);
  return true;
}

}  // namespace platform
