#include "player/player_controller.h"

#include "enemies/enemy_controller.h"
#include "flow/pref_keys.h"
#include "platform/services/animation.h"
#include "platform/physics/physics.h"
#include "platform/content/prefs.h"
#include "platform/content/scene_manager.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"
#include "player/hud.h"
#include "player/inventory.h"
#include "player/look_scan.h"

namespace game {

void PlayerController::OnStart() { currentScene = world().scenes().ActiveName(); }

void PlayerController::OnFrame() {
  // The look follows this object, which pitches with the view; the camera
  // only lends its position.
  const platform::vec3 look = transform().Forward();

  if (nailsCounter >= 0) nailsRemaningtxt->text = platform::ToText(nailsCounter);

  // While the enemies are on, their animator knows whether the player hides.
  if (EnemiesOn(world()) == 1) {
    platform::Ref<platform::AnimationGraph> anim = crone->GetComponent<platform::AnimationGraph>();
    anim->SetBool("NotFound", isHidden);
    anim->SetBool("WalkAway", isHidden);
  }

  platform::RaycastHit hit;
  const bool found = world().physics().Raycast(fpsCam->transform().Position(), look, hit,
                                               static_cast<float>(rayLength), layerToInteract);
  if (found && hit.collider) ScanHit(*this, hit.collider->entity());
  else ScanMiss(*this);

  // Asking a playing clip to play again would restart it: let it run on.
  if (playBagAnim) {
    if (!InventoryBtnAnim->IsPlaying(InventoryBtnAnim->clip)) InventoryBtnAnim->Play();
  } else {
    InventoryBtnAnim->Stop();
  }
}

void PlayerController::screenPointerChange() { ShowPointer(*screenPointer, true); }
void PlayerController::screenPointerNormal() { ShowPointer(*screenPointer, false); }

void PlayerController::AddItemToInventory(IInventoryItem& item) { inventory->AddItem(item); }

}  // namespace game
