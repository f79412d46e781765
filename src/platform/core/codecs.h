/*
 * Turns typed fields into Values and back through one template, Codec<T>, picked at compile time
 * by the field's type. Read checks the input's kind and range, fills out and returns true, or
 * returns false with a message in err. Lists and enums build on the codec of a simpler type, while
 * object and component references go through the RefResolver that is passed down to them. Callers
 * hand in an empty err, because the reference codecs take a non-empty one as a sign of failure.
 */
#pragma once
// How each field type reads from and writes to a Value. A new field type gets
// one Codec specialisation here (or beside its own type).
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace platform {

class TypeRegistry;

// What a codec needs from the loader: object references by path or id, layer
// names, and the registry (for button bindings).
class RefResolver {
 public:
  // Codecs borrow the resolver for the length of one Read and keep no pointer to it.
  virtual ~RefResolver() = default;
  // Null value -> nullptr without error; an unresolved path -> nullptr with error.
  virtual Entity* ResolveObject(const Value& v, std::string& error) const = 0;
  virtual const TypeRegistry& Types() const = 0;
};

// Declared but not defined, so a field type without a specialisation fails to compile instead of
// being stored wrongly. The second parameter is the slot for enable_if conditions, used below for
// enums and component references.
template <class T, class = void> struct Codec;

template <> struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static Value Write(bool b) { return b; }
  static bool Read(const Value& v, const RefResolver&, bool& out, std::string& err) {
    if (v.IsBool()) { out = v.AsBool(); return true; }
    // The integers 0 and 1 also count as bools; 2 is refused rather than taken as true.
    if (v.IsInt() && (v.AsInt() == 0 || v.AsInt() == 1)) { out = v.AsInt() == 1; return true; }
    err = std::string("expected a bool, got ") + v.KindName();
    return false;
  }
};

template <> struct Codec<int> {
  static std::string Name() { return "int"; }
  static Value Write(int i) { return i; }
  static bool Read(const Value& v, const RefResolver&, int& out, std::string& err) {
    // Whole numbers only, and only those an int holds: 4294967299 is not 3.
    if (v.IsNumber() && std::trunc(v.AsNumber()) == v.AsNumber() && v.AsNumber() >= -2147483648.0 &&
        v.AsNumber() <= 2147483647.0 && (!v.IsInt() || (v.AsInt() >= INT32_MIN && v.AsInt() <= INT32_MAX))) {
      // A whole number written with a fraction part is fine: 3.0 reads as 3, while 3.5 fails the
      // trunc test. NaN fails it as well, since it is not equal to itself, and infinity fails the
      // range test, so the cast only sees values an int can hold.
      out = v.IsInt() ? static_cast<int>(v.AsInt()) : static_cast<int>(v.AsNumber());
      return true;
    }
    err = std::string("expected a whole number from -2147483648 to 2147483647, got ") + v.ToString();
    return false;
  }
};

template <> struct Codec<float> {
  static std::string Name() { return "float"; }
  static Value Write(float f) { return f; }
  static bool Read(const Value& v, const RefResolver&, float& out, std::string& err) {
    // The limit is tested on the double, before narrowing: 1e39 is refused here instead of
    // reaching a cast that float has no room for. NaN fails the comparison too and is reported as
    // out of range.
    if (v.IsNumber() && std::fabs(v.AsNumber()) <= 3.4e38) { out = static_cast<float>(v.AsNumber()); return true; }
    err = v.IsNumber() ? "number " + v.ToString() + " is out of range" : std::string("expected a number, got ") + v.KindName();
    return false;
  }
};

template <> struct Codec<std::string> {
  static std::string Name() { return "string"; }
  static Value Write(const std::string& s) { return s; }
  static bool Read(const Value& v, const RefResolver&, std::string& out, std::string& err) {
    if (v.IsString()) { out = v.AsString(); return true; }
    err = std::string("expected a string, got ") + v.KindName();
    return false;
  }
};

// Vectors and colours: arrays of numbers ([x, y, z]; colours [r, g, b] or [r, g, b, a]).
bool ReadFloats(const Value& v, float* out, int minCount, int maxCount, std::string& err);
// Reads count floats in a row starting at in, so the caller must pass the first of that many
// adjacent floats.
Value WriteFloats(const float* in, int count);

template <int N> struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Name() { return "vector" + std::to_string(N); }
  // Relies on glm keeping a vector's components side by side, so that the address of the first one
  // serves as an array of N floats.
  static Value Write(const V& v) { return WriteFloats(&v[0], N); }
  static bool Read(const Value& v, const RefResolver&, V& out, std::string& err) {
    return ReadFloats(v, &out[0], N, N, err);
  }
};

template <> struct Codec<Color> {
  static std::string Name() { return "color"; }
  // Treats the colour as an array of four floats, which holds only while r, g, b and a are
  // adjacent members in this order. Read depends on the same layout. Alpha is written even when it
  // is 1.
  static Value Write(const Color& c) { return WriteFloats(&c.r, 4); }
  static bool Read(const Value& v, const RefResolver&, Color& out, std::string& err) {
    // Must come before the read: a three-number list writes r, g and b only, so [1, 0, 0] ends up
    // opaque instead of keeping the alpha that out had before.
    out.a = 1;
    return ReadFloats(v, &out.r, 3, 4, err);
  }
};

// Layer masks: a number (bit i = layer i) or a list of layer names.
template <> struct Codec<LayerMask> {
  static std::string Name() { return "layer mask"; }
  // Widened to 64 bits, which leaves room for a full 32-bit mask such as 4294967295, the largest
  // number Read takes. A mask read from layer names is therefore written back as a number.
  static Value Write(const LayerMask& m) { return static_cast<std::int64_t>(m.value); }
  static bool Read(const Value& v, const RefResolver&, LayerMask& out, std::string& err);
};

// Enums are stored as their number.
template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() { return "enum"; }
  static Value Write(E e) { return static_cast<int>(e); }
  static bool Read(const Value& v, const RefResolver& r, E& out, std::string& err) {
    // Goes through a local int and the int codec, so enums follow the same whole-number rule and
    // out keeps its value when the input is refused.
    int i = 0;
    if (!Codec<int>::Read(v, r, i, err)) return false;
    out = static_cast<E>(i);
    return true;
  }
};

Value WriteObjectRef(const Entity* o);  // its path, or null
std::string ComponentTypeLabel(const RefResolver& r, const std::type_info& t);

template <> struct Codec<Ref<Entity>> {
  static std::string Name() { return "object"; }
  static Value Write(const Ref<Entity>& r) { return WriteObjectRef(r.get()); }
  static bool Read(const Value& v, const RefResolver& r, Ref<Entity>& out, std::string& err) {
    Entity* o = r.ResolveObject(v, err);
    // The error text, not the pointer, tells failure apart: a null value also resolves to nullptr,
    // but with err empty, and then clears the reference.
    if (!err.empty()) return false;
    out = o ? o->Self() : Ref<Entity>();
    return true;
  }
};

// A reference to a component: the object's path; the object must carry one.
template <class C> struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static std::string Name() { return "component"; }
  // Only the object's path is stored. Which component was meant is not written; Read finds it
  // again through its type C.
  static Value Write(const Ref<C>& r) { return WriteObjectRef(r ? &r->entity() : nullptr); }
  static bool Read(const Value& v, const RefResolver& r, Ref<C>& out, std::string& err) {
    Entity* o = r.ResolveObject(v, err);
    if (!err.empty()) return false;
    if (!o) { out = {}; return true; }
    // Assigned before the check, so when the object lacks the component, out has already lost its
    // former reference.
    out = o->GetComponent<C>();
    if (!out) {
      err = "object '" + o->Path() + "' has no " + ComponentTypeLabel(r, typeid(C));
      return false;
    }
    return true;
  }
};

template <class T> struct Codec<std::vector<T>> {
  static std::string Name() { return "list of " + Codec<T>::Name(); }
  static Value Write(const std::vector<T>& xs) {
    Value::Array a;
    for (const auto& x : xs) a.push_back(Codec<T>::Write(x));
    return a;
  }
  static bool Read(const Value& v, const RefResolver& r, std::vector<T>& out, std::string& err) {
    if (!v.IsArray()) { err = std::string("expected a list, got ") + v.KindName(); return false; }
    // Filled on the side and moved into out at the end, so one bad item leaves the caller's list
    // as it was.
    std::vector<T> result(v.AsArray().size());
    for (size_t i = 0; i < result.size(); ++i) {
      if (!Codec<T>::Read(v.AsArray()[i], r, result[i], err)) {
        // Nested lists stack these prefixes, outermost first: a bad number in the second list's
        // first place reads "item 1: item 0: ...".
        err = "item " + std::to_string(i) + ": " + err;
        return false;
      }
    }
    out = std::move(result);
    return true;
  }
};

template <> struct Codec<std::map<std::string, float>> {
  static std::string Name() { return "map of numbers"; }
  static Value Write(const std::map<std::string, float>& m) {
    Value::Object o;
    for (const auto& [k, v] : m) o[k] = v;
    return o;
  }
  static bool Read(const Value& v, const RefResolver&, std::map<std::string, float>& out, std::string& err) {
    if (!v.IsObject()) { err = std::string("expected an object of numbers, got ") + v.KindName(); return false; }
    // Collected apart from out, which is replaced as a whole once every entry has proved to be a
    // number; keys that were in out before do not survive.
    std::map<std::string, float> m;
    for (const auto& [k, x] : v.AsObject()) {
      if (!x.IsNumber()) { err = "'" + k + "' is not a number"; return false; }
      m[k] = static_cast<float>(x.AsNumber());
    }
    out = std::move(m);
    return true;
  }
};

}  // namespace platform
