#include "flow/on_menu.h"
#include "platform/core/registry.h"

namespace game {

void RegisterFlowTypes(platform::TypeRegistry& r) { r.Register<OnMenu>("OnMenu"); }

}  // namespace game
