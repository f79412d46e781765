#pragma once
// What neither a scene file nor a scenario may give a field: a number outside
// its registered range, or a size, distance or speed past the world's limits.
#include <string>

#include "platform/core/value.h"

namespace platform {

struct FieldInfo;

// Empty when the value may be given; otherwise why not.
std::string FieldBoundsProblem(const FieldInfo& f, const Value& v);

}  // namespace platform
