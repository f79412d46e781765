#pragma once
// Any registered field of a component, read or written through the type
// registry, as a scenario's `set` step does: tests reach scripts' private
// settings and run-time state this way. Reference fields cannot be written
// here (they are wired in the scene). Both throw on an unknown field or a
// value the field refuses.
#include <string>

#include "platform/core/object.h"
#include "platform/core/value.h"

namespace platform {

Value FieldOf(const Component& c, const std::string& name);
void SetFieldOf(Component& c, const std::string& name, const Value& v);

}  // namespace platform
