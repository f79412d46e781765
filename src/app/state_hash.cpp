#include "app/state_hash.h"

#include <cstdio>
#include <cstring>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace app {

namespace {
// FNV-1a: simple, and the same on every machine.
struct Fnv {
  std::uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Text(const std::string& s) {
    Bytes(s.data(), s.size());
    Bytes("", 1);  // "ab"+"c" and "a"+"bc" differ
  }
  template <class T> void Plain(const T& v) { Bytes(&v, sizeof v); }
  // A field's value as it stands, without printing it first (the hash runs
  // every frame over every field of big scenes).
  void Of(const platform::Value& v) {
    if (v.IsNull()) {
      Plain('n');
    } else if (v.IsBool()) {
      Plain(v.AsBool() ? 'T' : 'F');
    } else if (v.IsInt()) {
      Plain('i');
      Plain(v.AsInt());
    } else if (v.IsNumber()) {
      Plain('d');
      Plain(v.AsNumber());
    } else if (v.IsString()) {
      Plain('s');
      Text(v.AsString());
    } else if (v.IsArray()) {
      Plain('[');
      for (const auto& x : v.AsArray()) Of(x);
      Plain(']');
    } else {
      Plain('{');
      for (const auto& [k, x] : v.AsObject()) {
        Text(k);
        Of(x);
      }
      Plain('}');
    }
  }
};
}  // namespace

std::uint64_t StateHash::Of(const platform::World& world) {
  Fnv f;
  for (const auto& o : world.Objects()) {
    f.Text(o->Name());  // objects are in creation order: the name is enough to tell them apart
    f.Plain(o->ActiveSelf());
    const platform::Transform& t = o->transform();
    f.Plain(t.LocalPosition());
    f.Plain(t.LocalRotation());
    f.Plain(t.LocalScale());
    for (const auto& c : o->Components()) {
      f.Text(c->TypeName());
      f.Plain(c->Enabled());
      for (const platform::TypeInfo* type = &c->type(); type; type = type->base)
        for (const auto& field : type->fields) f.Of(field.get(*c));
    }
  }
  return f.h;
}

void StateHash::AddFrame(const platform::World& world) {
  Fnv f;
  f.h = hash_;
  f.Plain(Of(world));
  hash_ = f.h;
  ++frames_;
}

std::string StateHash::Text() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash_));
  return buf;
}

}  // namespace app
