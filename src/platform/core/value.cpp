/*
 * Builds, looks up, compares and prints values held in one variant; lists and objects hold further
 * values, so printing and comparing recurse.
 */
#include "platform/core/value.h"

#include <charconv>

#include "platform/core/text.h"

namespace platform {

namespace {
// Lookups return a reference, so a miss needs an object that outlives the call; a chained lookup
// through a missing key stays null.
const Value kNull;
}

Value::Value(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  // 0.05f is written as "0.05" and read back as the double 0.05; on failure d keeps the plainly
  // widened value.
  if (ec == std::errc()) std::from_chars(buf, end, d);
  v_ = d;
}

const Value& Value::operator[](const std::string& key) const {
  if (!IsObject()) return kNull;
  auto it = AsObject().find(key);
  return it == AsObject().end() ? kNull : it->second;
}

bool Value::Has(const std::string& key) const { return IsObject() && AsObject().count(key) > 0; }

const char* Value::KindName() const {
  // Case numbers follow the order of the alternatives in v_; reordering those breaks this switch
  // and the one in ToString.
  switch (v_.index()) {
    case 0: return "null";
    case 1: return "bool";
    case 2: return "whole number";
    case 3: return "number";
    case 4: return "string";
    case 5: return "list";
    default: return "object";
  }
}

std::string Value::ToString() const {
  switch (v_.index()) {
    case 0: return "null";
    case 1: return AsBool() ? "true" : "false";
    case 2: return std::to_string(AsInt());
    case 3: return ToText(std::get<double>(v_));
    case 4: return "\"" + AsString() + "\"";
    case 5: {
      std::string s = "[";
      for (size_t i = 0; i < AsArray().size(); ++i) s += (i ? ", " : "") + AsArray()[i].ToString();
      return s + "]";
    }
    default: {
      std::string s = "{";
      bool first = true;
      for (const auto& [k, v] : AsObject()) {
        s += (first ? "\"" : ", \"") + k + "\": " + v.ToString();
        first = false;
      }
      return s + "}";
    }
  }
}

bool operator==(const Value& a, const Value& b) {
  // 1 and 1.0 sit in different alternatives, so the variant's own comparison would call them
  // unequal.
  if (a.IsNumber() && b.IsNumber()) return a.AsNumber() == b.AsNumber();
  return a.v_ == b.v_;
}

}  // namespace platform
