/*
 * Hands a script's requests on to its world, which holds the delayed calls and routines and runs
 * them from its frame loop.
 */
#include "platform/core/script.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

void Script::CallLater(std::string_view method, float seconds) {
  const MethodInfo* m = type().FindMethod(method);
  if (!m || m->arg != ArgKind::None) {
    world().log.Line("CallLater: " + TypeName() + " has no method '" + std::string(method) +
                     "' without arguments (on '" + entity().Path() + "')");
    return;
  }
  // The world keeps the address of this MethodInfo until the call falls due, so the registered
  // type must outlive it.
  world().CallLater(*this, *m, seconds);
}

void Script::CallLaterMember(const std::type_info& type, const void* member, float seconds) {
  // Goes from the script's own type up through its bases, so a method registered only on a base is
  // found too.
  for (const TypeInfo* t = &this->type(); t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.is && m.is(type, member)) {
        world().CallLater(*this, m, seconds);
        return;
      }
  world().log.Line("CallLater: " + TypeName() + " has no registered method without arguments for that member (on '" +
                   entity().Path() + "')");
}

void Script::StartRoutine(Routine routine) { world().StartRoutine(*this, std::move(routine)); }
void Script::StopAllRoutines() { world().StopRoutines(*this); }
Time& Script::time() const { return world().time; }
Random& Script::random() const { return world().random; }
void Script::LogLine(const std::string& line) const { world().log.Line(line); }

}  // namespace platform
