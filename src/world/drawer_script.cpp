#include "world/drawer_script.h"

#include "platform/core/registry.h"

namespace game {

void DrawerScript::Describe(platform::TypeBuilder<DrawerScript>& t) {
  t.Doc("A drawer that slides open and shut from on-screen buttons.");
  t.Field("rayObj", &DrawerScript::rayObj, "Set by code: the drawer in view, which the buttons move.");
  t.Field("drawerClosed", &DrawerScript::drawerClosed, "Set by code: the drawer is shut (starts true).");
}

}  // namespace game
