#pragma once
// JSON text <-> Value, kept in one translation unit (nlohmann-json is slow to
// compile).
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace platform {

// Deeper nesting than this is refused before anything is built: the
// conversions (and Value itself) recurse once per level.
constexpr int kMaxJsonDepth = 256;
// A longer text is refused unread: the largest scene is some 150 KB, and
// every byte can become a value of its own.
constexpr std::size_t kMaxJsonBytes = std::size_t(8) << 20;

// Parses JSON; on failure returns nullopt and a message with the position
// (or the size or depth that is too much).
std::optional<Value> ParseJson(const std::string& text, std::string* error);
// Empty when `text` nests arrays and objects at most kMaxJsonDepth deep;
// otherwise the message to give ("nested deeper than 256 levels at byte N").
std::string JsonDepthError(const std::string& text);
std::string ToJson(const Value& v, int indent = -1);

}  // namespace platform
