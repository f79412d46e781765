#pragma once
// A small dynamic value: what scene files, button bindings, scenarios and the
// inspector hand to the type registry. Keeps JSON out of every script's
// translation unit (only the loaders parse JSON).
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::map<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : v_(i) {}
  // Kept as the double that reads like the float ("0.05", not 0.0500000007).
  Value(float f);
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Object o) : v_(std::move(o)) {}

  bool IsNull() const { return v_.index() == 0; }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<std::int64_t>(v_); }
  bool IsNumber() const { return IsInt() || std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsArray() const { return std::holds_alternative<Array>(v_); }
  bool IsObject() const { return std::holds_alternative<Object>(v_); }

  bool AsBool() const { return std::get<bool>(v_); }
  std::int64_t AsInt() const { return IsInt() ? std::get<std::int64_t>(v_) : static_cast<std::int64_t>(std::get<double>(v_)); }
  double AsNumber() const { return IsInt() ? static_cast<double>(std::get<std::int64_t>(v_)) : std::get<double>(v_); }
  const std::string& AsString() const { return std::get<std::string>(v_); }
  const Array& AsArray() const { return std::get<Array>(v_); }
  const Object& AsObject() const { return std::get<Object>(v_); }
  Array& AsArray() { return std::get<Array>(v_); }
  Object& AsObject() { return std::get<Object>(v_); }

  // Member of an object value, or null when absent / not an object.
  const Value& operator[](const std::string& key) const;
  bool Has(const std::string& key) const;

  // Short name of the held kind, for error messages ("number", "string", ...).
  const char* KindName() const;
  // Compact JSON-like text, for messages and the inspector.
  std::string ToString() const;

  // Numbers compare by value (1 == 1.0); everything else structurally.
  friend bool operator==(const Value& a, const Value& b);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> v_;
};

}  // namespace platform
