/*
 * Shows both maze blocks when the player leaves the volume, then switches its own object off.
 */
#include "enemies/maze_exit_trigger.h"

#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

// Reacting to leaving, not entering, lets the player get through before the blocks appear.
void MazeExitTrigger::OnTriggerExit(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  exitBlock->SetActive(true);
  entryBlock->SetActive(true);
  entity().SetActive(false);
}

void MazeExitTrigger::Describe(platform::TypeBuilder<MazeExitTrigger>& t) {
  t.Doc("The maze's exit: once passed, blocks both ways behind the player.");
  t.Field("exitBlock", &MazeExitTrigger::exitBlock, "Blocks the exit; shown.").Required();
  t.Field("entryBlock", &MazeExitTrigger::entryBlock, "Blocks the entry; shown.").Required();
}

}  // namespace game
