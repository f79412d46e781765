#include "platform/core/registry.h"
#include "world/drawer_script.h"

namespace game {

void RegisterWorldTypes(platform::TypeRegistry& r) { r.Register<DrawerScript>("DrawerScript"); }

}  // namespace game
