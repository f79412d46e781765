/*
 * Moves the object the player's look ray remembers between two fixed local x positions. OnFrame
 * copies that object into rayObj, and the button handlers move it through MoveToX before noting
 * the new state in drawerClosed. They need rayObj to be set by then.
 */
#include "world/drawer_script.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "player/player_controller.h"

namespace game {

void DrawerScript::OnFrame() {
  if (player) rayObj = player->rayCastObj;
}

// Local y and z are read back and kept, so the object shifts along one axis of its parent only.
void DrawerScript::MoveToX(float x) {
  platform::Transform& t = rayObj->transform();
  const platform::vec3 p = t.LocalPosition();
  t.SetLocalPosition({x, p.y, p.z});
}

void DrawerScript::OnOpenDrawer() {
  MoveToX(kOpenX);
  if (auto collider = rayObj->GetComponent<platform::Collider>()) collider->SetEnabled(false);
  // This flag belongs to this script's instance, even when rayObj is some other drawer.
  drawerClosed = false;
  Log("in open");
}

void DrawerScript::OnCloseDrawer() {
  MoveToX(kClosedX);
  drawerClosed = true;
  Log("in close ");
}

void DrawerScript::Describe(platform::TypeBuilder<DrawerScript>& t) {
  t.Doc("A drawer that slides open and shut from on-screen buttons.");
  t.Field("player", &DrawerScript::player, "The player record whose remembered object the buttons move.");
  t.Field("rayObj", &DrawerScript::rayObj, "Set by code: the drawer in view, which the buttons move.").State();
  t.Field("drawerClosed", &DrawerScript::drawerClosed, "Set by code: the drawer is shut (starts true).").State();
  t.Field("rayobjcollider", &DrawerScript::rayobjcollider, "Not read by the game.");
  t.Method("OnOpenDrawer", &DrawerScript::OnOpenDrawer);
  t.Method("OnCloseDrawer", &DrawerScript::OnCloseDrawer);
}

}  // namespace game
