/*
 * Loads the build list's scenes in turn into a scratch world, gathers the type names of the
 * components placed there, and returns the registered script types missing from that set.
 */
#include "platform/content/script_usage.h"

#include <set>

#include "platform/content/scene_manager.h"
#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/core/world.h"

namespace platform {

std::vector<std::string> UnusedScriptTypes(const TypeRegistry& types, const std::string& assetDir) {
  WorldOptions options;
  options.assetDir = assetDir;
  World scratch(types, options);
  std::set<std::string> used;
  std::vector<ContentFault> ignored;
  if (scratch.scenes().LoadBuildList(&ignored))
    for (const auto& s : scratch.scenes().BuildList()) {
      // Each load replaces the previous scene's objects, so the names are collected before the
      // next pass.
      if (!scratch.scenes().LoadNow(s.name, &ignored)) continue;
      for (const auto& o : scratch.Objects())
        for (const auto& c : o->Components()) used.insert(c->type().name);
    }
  std::vector<std::string> unused;
  for (const TypeInfo* t : types.All()) {
    if (!t->create || used.count(t->name)) continue;
    // Only a live instance can show through dynamic_cast whether the type derives from Script.
    auto probe = t->create();
    if (dynamic_cast<const Script*>(probe.get())) unused.push_back(t->name);
  }
  return unused;
}

}  // namespace platform
