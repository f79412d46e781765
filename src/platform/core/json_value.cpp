/*
 * Turns JSON text into a Value tree and back, with nlohmann's own tree as the step between.
 * Reading goes through the size limit, the depth scan, the parser and then a recursive copy into
 * Value; a refusal at any stage gives nullopt.
 */
#include "platform/core/json_value.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
Value FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
    // The parser gives whole numbers without a minus sign this type, so a plain 5 arrives here and
    // leaves as signed, like -5.
    case nlohmann::json::value_t::number_unsigned: {
      // Past the signed range a wrap would turn a huge number into a small or
      // negative one; as a double it stays huge and range checks refuse it.
      const std::uint64_t u = j.get<std::uint64_t>();
      // 9223372036854775807 stays an integer; 9223372036854775808 leaves as a double.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return Value(static_cast<double>(u));
      return Value(static_cast<std::int64_t>(u));
    }
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value::Array a;
      a.reserve(j.size());
      for (const auto& x : j) a.push_back(FromJson(x));
      return a;
    }
    case nlohmann::json::value_t::object: {
      Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), FromJson(it.value()));
      return o;
    }
    default: return Value();
  }
}

nlohmann::json ToNlohmann(const Value& v) {
  if (v.IsNull()) return nullptr;
  if (v.IsBool()) return v.AsBool();
  if (v.IsInt()) return v.AsInt();
  if (v.IsNumber()) return v.AsNumber();
  if (v.IsString()) return v.AsString();
  if (v.IsArray()) {
    // Made explicitly so that an empty array is written as [] and not as null.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : v.AsArray()) a.push_back(ToNlohmann(x));
    return a;
  }
  // Reached by elimination: a new kind of Value needs its own test above.
  nlohmann::json o = nlohmann::json::object();
  for (const auto& [k, x] : v.AsObject()) o[k] = ToNlohmann(x);
  return o;
}
}  // namespace

std::string JsonDepthError(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped byte, so an escaped quote does not end the string and the brackets after
      // it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // In a text of opening brackets alone, 256 pass and the next is refused at byte 256,
      // counting from 0.
      if (++depth > kMaxJsonDepth)
        return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " + std::to_string(i);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

std::optional<Value> ParseJson(const std::string& text, std::string* error) {
  if (text.size() > kMaxJsonBytes) {
    if (error)
      *error = "larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB (" + std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  // Must come before the parse: the catch below handles the parser's exceptions, but not a stack
  // exhausted by recursion.
  if (std::string deep = JsonDepthError(text); !deep.empty()) {
    if (error) *error = deep;
    return std::nullopt;
  }
  try {
    return FromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string ToJson(const Value& v, int indent) { return ToNlohmann(v).dump(indent); }

}  // namespace platform
