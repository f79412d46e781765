#include "flow/bannerads.h"
#include "flow/on_menu.h"
#include "platform/core/registry.h"

namespace game {

void RegisterFlowTypes(platform::TypeRegistry& r) {
  r.Register<OnMenu>("OnMenu");
  r.Register<bannerads>("bannerads");
}

}  // namespace game
