#include "player/player_controller.h"

#include "enemies/enemy_controller.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "player/inventory.h"
#include "player/look_scan.h"

namespace game {

void PlayerController::Start() { currentScene = world().scenes().ActiveName(); }

void PlayerController::Update() {
  // The look follows this object, which pitches with the view; the camera
  // only lends its position.
  const platform::vec3 look = transform().Forward();

  if (nailsCounter >= 0) nailsRemaningtxt->text = platform::ToText(nailsCounter);

  // While the enemies are on, their animator knows whether the player hides.
  if (world().prefs().GetInt("BunnyOn") == 1) {
    platform::Ref<platform::Animator> anim = crone->GetComponent<platform::Animator>();
    anim->SetBool("NotFound", isHidden);
    anim->SetBool("WalkAway", isHidden);
  }

  platform::RaycastHit hit;
  const bool found = world().physics().Raycast(fpsCam->transform().Position(), look, hit,
                                               static_cast<float>(rayLength), layerToInteract);
  if (found && hit.collider) ScanHit(*this, hit.collider->gameObject());
  else ScanMiss(*this);

  // Asking a playing clip to play again would restart it: let it run on.
  if (playBagAnim) {
    if (!InventoryBtnAnim->IsPlaying(InventoryBtnAnim->clip)) InventoryBtnAnim->Play();
  } else {
    InventoryBtnAnim->Stop();
  }
}

void PlayerController::screenPointerChange() { screenPointer->color = platform::Color::Red(); }
void PlayerController::screenPointerNormal() { screenPointer->color = platform::Color::White(); }

void PlayerController::AddItemToInventory(IInventoryItem& item) { inventory->AddItem(item); }

}  // namespace game
