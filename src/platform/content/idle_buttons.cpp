/*
 * Reports buttons that would do nothing when pressed. A first pass over the world gathers the
 * paths of objects that script fields refer to or that button bindings show or hide, and a second
 * tests every button against that set, its listeners, the components above it and its own active
 * flag. Matching is by path text, so a reference to a path excuses every button that has it.
 */
#include "platform/content/idle_buttons.h"

#include <string_view>
#include <unordered_set>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/ui.h"

namespace platform {
namespace {

// The word is searched for inside the type name, so longer names that contain it count as well.
bool IsReferenceField(const FieldInfo& f) {
  return !f.state && (f.typeName.find("object") != std::string::npos ||
                      f.typeName.find("component") != std::string::npos);
}

void CollectPaths(const Value& v, std::unordered_set<std::string>& out) {
  if (v.IsString()) out.insert(v.AsString());
  if (v.IsArray())
    for (const Value& x : v.AsArray()) CollectPaths(x, out);
}

// Paths of every object some script field of the scene refers to, and of
// every object a button shows or hides.
std::unordered_set<std::string> ReferencedPaths(const World& world) {
  std::unordered_set<std::string> paths;
  for (const auto& object : world.Objects())
    for (const auto& c : object->Components()) {
      // Fields declared by a base type are listed on the base's own TypeInfo, so the whole chain
      // is walked.
      for (const TypeInfo* t = &c->type(); t; t = t->base)
        for (const FieldInfo& f : t->fields)
          if (IsReferenceField(f) && f.get) CollectPaths(f.get(*c), paths);
      if (const auto* button = dynamic_cast<const Button*>(c.get()))
        for (const Binding& b : button->onClick.Bindings())
          if (b.shows) paths.insert(b.shows->Path());
    }
  return paths;
}

// The walk starts at the button's own transform, so a filling component on the button itself
// counts too.
bool FilledFromAbove(const Entity& button) {
  for (const Transform* t = &button.transform(); t; t = t->Parent())
    for (const auto& c : t->entity().Components())
      for (const TypeInfo* type = &c->type(); type; type = type->base)
        if (type->fillsChildButtons) return true;
  return false;
}

}  // namespace

void CheckIdleButtons(const World& world, const std::string& scene, std::vector<ContentFault>& faults) {
  const auto referenced = ReferencedPaths(world);
  for (const auto& object : world.Objects()) {
    const auto button = object->GetComponent<Button>();
    if (!button || button->onClick.ListenerCount() > 0) continue;
    const std::string path = object->Path();
    if (referenced.count(path) || FilledFromAbove(*object)) continue;
    // Hidden by itself with nothing to show it: the player never meets it.
    if (!object->ActiveSelf()) continue;
    faults.push_back({scene, path, "Button.onClick",
                      "the button does nothing: it has no listener and no script refers to it"});
  }
}

}  // namespace platform
