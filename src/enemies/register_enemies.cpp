/*
 * Enters the scripts for enemies, traps, hiding spots, the maze and their sounds in the type
 * registry, each under a text name equal to its class name. It changes nothing but the registry it
 * is given.
 */
#include "enemies/base_offset_handler.h"
#include "enemies/check_point1.h"
#include "enemies/check_point2.h"
#include "enemies/chase_music.h"
#include "enemies/check_point3.h"
#include "enemies/crone_voice.h"
#include "enemies/enemy_controller.h"
#include "enemies/hiding_script.h"
#include "enemies/locker_hiding_trigger.h"
#include "enemies/maze_exit_trigger.h"
#include "enemies/maze_trigger_controller.h"
#include "enemies/outer_maze_traps.h"
#include "enemies/passing_by_crone.h"
#include "enemies/trap_script.h"
#include "enemies/waypoints.h"
#include "platform/core/registry.h"

namespace game {

void RegisterEnemiesTypes(platform::TypeRegistry& r) {
  r.Register<EnemyController>("EnemyController");
  r.Register<BaseOffsetHandler>("BaseOffsetHandler");
  r.Register<Waypoints>("Waypoints");
  r.Register<CheckPoint1>("CheckPoint1");
  r.Register<CheckPoint2>("CheckPoint2");
  r.Register<CheckPoint3>("CheckPoint3");
  r.Register<PassingByCrone>("PassingByCrone");
  r.Register<HidingScript>("HidingScript");
  r.Register<LockerHidingTrigger>("LockerHidingTrigger");
  r.Register<TrapScript>("TrapScript");
  // The second template argument names TrapScript as the base class, and the line before registers
  // that base first. The other scripts here name no base.
  r.Register<OuterMazeTraps, TrapScript>("OuterMazeTraps");
  r.Register<MazeTriggerController>("MazeTriggerController");
  r.Register<MazeExitTrigger>("MazeExitTrigger");
  r.Register<CroneVoice>("CroneVoice");
  r.Register<ChaseMusic>("ChaseMusic");
}

}  // namespace game
