/*
 * Reads and writes component fields by name for tests: both functions look the field up in the
 * component's type and go through its get or set, turning a failure into an exception.
 */
#include "testing/fields.h"

#include <stdexcept>

#include "game_types.h"
#include "platform/core/registry.h"

namespace platform {

Value FieldOf(const Component& c, const std::string& name) {
  const FieldInfo* f = c.type().FindField(name);
  if (!f) throw std::runtime_error(c.type().name + " has no field " + name);
  return f->get(c);
}

void SetFieldOf(Component& c, const std::string& name, const Value& v) {
  struct NoReferences : RefResolver {
    Entity* ResolveObject(const Value&, std::string& error) const override {
      error = "references are wired in the scene";
      return nullptr;
    }
    const TypeRegistry& Types() const override { return game::GameTypes(); }
  } resolver;
  std::string err;
  const FieldInfo* f = c.type().FindField(name);
  // The lookup is tested first, so an unknown field throws with err still empty.
  if (!f || !f->set(c, v, resolver, err)) throw std::runtime_error("cannot set " + name + ": " + err);
}

}  // namespace platform
