/*
 * Puts the doors, exits and puzzle props into the type registry in one call, pairing each class
 * with a name. The strings repeat the C++ class names letter for letter, so a renamed class and
 * its string have to be kept in step deliberately.
 */
#include "platform/core/registry.h"
#include "world/animation_controller.h"
#include "world/basement_door.h"
#include "world/door.h"
#include "world/door_lockers.h"
#include "world/drawer_script.h"
#include "world/enemy_door_triggers.h"
#include "world/gear_box.h"
#include "world/house_door.h"
#include "world/lock_door.h"
#include "world/main_door.h"
#include "world/outdoor_level_unlock_obj.h"
#include "world/puzzle_props.h"
#include "world/single_locks.h"

namespace game {

void RegisterWorldTypes(platform::TypeRegistry& r) {
  // doors and door locks
  r.Register<AnimationController>("AnimationController");
  r.Register<HouseDoor>("HouseDoor");
  r.Register<BrownDoorEnemy>("BrownDoorEnemy");
  r.Register<BasementDoorTrigger>("BasementDoorTrigger");
  r.Register<SecondLvlDoor>("SecondLvlDoor");
  r.Register<DoorLocker>("DoorLocker");
  r.Register<BasementDoorLocker>("BasementDoorLocker");
  r.Register<Door>("Door");
  r.Register<LockDoor>("LockDoor");
  // exits
  r.Register<MainDoor>("MainDoor");
  r.Register<BasementDoor>("BasementDoor");
  r.Register<OutDoorLevelUnlockObj>("OutDoorLevelUnlockObj");
  r.Register<FIrstDoor>("FIrstDoor");
  r.Register<FirstFloorMD>("FirstFloorMD");
  // puzzle props
  r.Register<DrawerScript>("DrawerScript");
  r.Register<GearBox>("GearBox");
  r.Register<SafeUnlock>("SafeUnlock");
  r.Register<ToiletPlunger>("ToiletPlunger");
  r.Register<UnlockScrew>("UnlockScrew");
  // This class and the two after it add no fields or methods of their own; registering them only
  // makes the markers known by name.
  r.Register<Nails>("Nails");
  r.Register<ShutterTrigger>("ShutterTrigger");
  r.Register<MoveableObjects>("MoveableObjects");
}

}  // namespace game
