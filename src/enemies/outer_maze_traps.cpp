/*
 * Decides by the stored "TrapedFree" value, not the armed flag, whether the player's entry springs
 * the trap. The catch, the enemy calls and the timers are TrapScript's. Its exit timer ends in the
 * override here, which clears the stored value.
 */
#include "enemies/outer_maze_traps.h"

#include "enemies/enemy_controller.h"
#include "platform/content/prefs.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"

namespace game {

void OuterMazeTraps::OnTriggerEnter(platform::Collider& other) {
  if (!other.entity().HasTag("Player")) return;
  Log("trap = ", isTraped);
  if (world().prefs().GetInt("TrapedFree") != 0) return;
  Catch();
  if (enemy1->ActiveInHierarchy()) {
    // The agent is off while its transform jumps to point, then starts again from there.
    platform::NavAgent& agent = *enemy1->GetComponent<platform::NavAgent>();
    agent.SetEnabled(false);
    enemy1->transform().SetPosition(point->Position());
    agent.SetEnabled(true);
  }
  Call({&enemy1, &enemy2, &enemy3});
  CallLater("TrapOff", 2);
  isTraped = false;
}

// Reached by name from the base's exit handler, so a non-zero "TrapedFree" blocks entries only
// until 10 s after the next exit.
void OuterMazeTraps::TrapedFalse() {
  trap->SetActive(true);
  world().prefs().SetInt("TrapedFree", 0);
}

void OuterMazeTraps::Describe(platform::TypeBuilder<OuterMazeTraps>& t) {
  t.Doc("The maze's foot trap: fires on every entry while \"TrapedFree\" is 0, first putting the first enemy at point.");
  t.Field("point", &OuterMazeTraps::point, "Where the first enemy is put when the trap fires.").Required();
}

}  // namespace game
