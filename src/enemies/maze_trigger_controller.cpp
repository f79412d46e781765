/*
 * Closes the maze's entry behind the player, opens its exit and switches on the exit trigger, then
 * switches its own object off.
 */
#include "enemies/maze_trigger_controller.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void MazeTriggerController::OnTriggerExit(platform::Collider& other) {
  // Other bodies, such as an enemy passing through, leave the maze as it is.
  if (!other.entity().HasTag("Player")) return;
  exitBlock->SetActive(false);
  entryBlock->SetActive(true);
  // Its turn comes once the player is inside.
  exitTrigger->SetActive(true);
  entity().SetActive(false);
}

void MazeTriggerController::Describe(platform::TypeBuilder<MazeTriggerController>& t) {
  t.Doc("The maze's entry: once passed, blocks the way back, opens the way out and arms the exit trigger.");
  t.Field("exitBlock", &MazeTriggerController::exitBlock, "Blocks the exit; hidden.").Required();
  t.Field("exitTrigger", &MazeTriggerController::exitTrigger, "The exit's trigger; shown.").Required();
  t.Field("entryBlock", &MazeTriggerController::entryBlock, "Blocks the entry; shown.").Required();
}

}  // namespace game
