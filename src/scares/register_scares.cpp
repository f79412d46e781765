#include "platform/core/registry.h"

namespace game {

// The scripted scares register here, one line each.
void RegisterScaresTypes(platform::TypeRegistry& r) { (void)r; }

}  // namespace game
