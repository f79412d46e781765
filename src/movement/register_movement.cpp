/*
 * Enters the movement scripts in the type registry, each under a name given as a string.
 */
#include "movement/captions.h"
#include "movement/comfort.h"
#include "movement/crouch.h"
#include "movement/cursors.h"
#include "movement/first_person_controller.h"
#include "movement/fixed_touch_field.h"
#include "movement/foot_step_sound.h"
#include "movement/input_words.h"
#include "movement/play_shortcuts.h"
#include "movement/swipe_rotation_player.h"
#include "movement/touch_logic.h"
#include "platform/core/registry.h"

namespace game {

// The names are plain strings that nothing ties to the classes: renaming a class leaves its
// registered name as it was.
void RegisterMovementTypes(platform::TypeRegistry& r) {
  r.Register<FirstPersonController>("FirstPersonController");
  r.Register<TouchLogic>("TouchLogic");
  // The second template argument is the base class, TouchLogic, itself registered just above.
  r.Register<SwipeRotationPlayer, TouchLogic>("SwipeRotationPlayer");
  r.Register<FixedTouchField>("FixedTouchField");
  r.Register<Cursors>("Cursors");
  r.Register<Crouch>("Crouch");
  r.Register<FootStepSound>("FootStepSound");
  r.Register<PlayShortcuts>("PlayShortcuts");
  r.Register<ComfortSettings>("ComfortSettings");
  r.Register<Captions>("Captions");
  r.Register<InputWords>("InputWords");
}

}  // namespace game
