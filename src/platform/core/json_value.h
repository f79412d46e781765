#pragma once
// JSON text <-> Value, kept in one translation unit (nlohmann-json is slow to
// compile).
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace platform {

// Parses JSON; on failure returns nullopt and a message with the position.
std::optional<Value> ParseJson(const std::string& text, std::string* error);
std::string ToJson(const Value& v, int indent = -1);

}  // namespace platform
