/*
 * Answers lookups of component types, fields and methods. The registry owns each TypeInfo through
 * the name map, while the type map and the ordered list point to the same objects.
 */
#include "platform/core/registry.h"

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  // Starts at the most derived type, so its field hides a base field of the same name.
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

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // Checked before any index changes, so a duplicate name leaves the registry as it was.
  if (byName_.count(info->name)) throw std::logic_error("component type registered twice: " + info->name);
  // Moving the unique_ptr later doesn't move the TypeInfo itself, so this reference and the stored
  // pointers stay valid.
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

}  // namespace platform
