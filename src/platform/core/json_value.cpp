#include "platform/core/json_value.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
Value FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: return Value(static_cast<std::int64_t>(j.get<std::uint64_t>()));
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
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : v.AsArray()) a.push_back(ToNlohmann(x));
    return a;
  }
  nlohmann::json o = nlohmann::json::object();
  for (const auto& [k, x] : v.AsObject()) o[k] = ToNlohmann(x);
  return o;
}
}  // namespace

std::optional<Value> ParseJson(const std::string& text, std::string* error) {
  try {
    return FromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string ToJson(const Value& v, int indent) { return ToNlohmann(v).dump(indent); }

}  // namespace platform
