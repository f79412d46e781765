#pragma once
// DrawerScript: one sliding drawer. Each frame it takes what the player's
// look ray remembers, and the open and close buttons move that object (not
// necessarily this drawer) to the shared open or closed local x at once.
// Opening switches the moved object's collider off so the ray reaches what
// lies in the drawer; closing leaves it off. The player's look scan also
// writes rayObj and reads drawerClosed to offer the open or close button.
#include "platform/core/script.h"

namespace platform {
class Collider;
}

namespace game {

class PlayerController;

class DrawerScript : public platform::Script {
 public:
  static constexpr float kOpenX = -0.052f;
  static constexpr float kClosedX = -0.4788747f;

  platform::Ref<PlayerController> player;
  // The drawer the handlers move: what the player looks at.
  platform::Ref<platform::Entity> rayObj;
  // False once opened, true again once closed.
  bool drawerClosed = true;
  platform::Ref<platform::Collider> rayobjcollider;  // not read by the game

  // A drawer without a player wired keeps whatever the look scan wrote.
  void OnFrame() override;
  void OnOpenDrawer();
  void OnCloseDrawer();

  static void Describe(platform::TypeBuilder<DrawerScript>& t);

 private:
  void MoveToX(float x);
};

}  // namespace game
