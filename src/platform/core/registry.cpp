/*
 * Finds component types by name or C++ class, finds their fields and methods by name, and checks
 * the numbers given for a field. The name table owns each type, while the class table and the
 * ordered list only point to it. Member searches follow the base links upward, so a type also
 * answers for what its bases declare.
 */
#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"
#include "platform/core/world_limits.h"

namespace platform {

// The nearest type wins: a field declared again in a derived type hides the base's. The pointer
// leads into that type's own list, so changing the list can invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Compares addresses, not names; a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) throw std::logic_error("component type registered twice: " + info->name);
  // Taken before info is moved from below. The object stays where it is when its owner moves, so
  // the pointers in the other tables remain valid.
  TypeInfo& ref = *info;
  byType_[ref.cpp] = &ref;
  order_.push_back(&ref);
  byName_.emplace(ref.name, std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const std::type_info& t) const {
  auto it = byType_.find(std::type_index(t));
  return it == byType_.end() ? nullptr : it->second;
}

std::string OutOfRangeText(const Value& given, float limit) {
  return "numbers must be finite and within +-" + std::to_string(static_cast<long long>(limit)) + ", got " +
         given.ToString();
}

namespace {

// Float and vector fields hold sizes, radii, distances, speeds: all bounded.
bool IsMeasure(const FieldInfo& f) {
  // Searching backwards from position 0 makes rfind a prefix test, so any type name that starts
  // with "vector" matches.
  return f.typeName == "float" || f.typeName.rfind("vector", 0) == 0 || f.typeName == "list of float" ||
         f.typeName.rfind("list of vector", 0) == 0;
}

}  // namespace

// An empty result means the value is accepted.
std::string FieldBoundsProblem(const FieldInfo& f, const Value& v) {
  if (IsMeasure(f) && !NumbersWithin(v, kMaxExtent)) return OutOfRangeText(v, kMaxExtent);
  // A range limits a number, or each number of a vector.
  auto outside = [&](const Value& n) { return n.IsNumber() && !(n.AsNumber() >= f.lo && n.AsNumber() <= f.hi); };
  // The comparison is negated so that NaN counts as outside. With a range of 0 to 1, [0.5, 2] is
  // refused for its second part.
  if (f.HasRange() && (outside(v) || (v.IsArray() && std::any_of(v.AsArray().begin(), v.AsArray().end(), outside))))
    return "must be from " + Decimals(static_cast<float>(f.lo)) + " to " + Decimals(static_cast<float>(f.hi)) +
           (v.IsArray() ? " in each part" : "") + ", got " + v.ToString();
  return {};
}

}  // namespace platform
