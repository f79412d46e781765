/*
 * Enters the player's script types in the type registry, each under a string spelled like its
 * class. The string is separate from the type, so renaming a class does not change the name it is
 * registered by.
 */
#include "platform/core/registry.h"
#include "player/flash_light.h"
#include "player/hint_stack.h"
#include "player/hud.h"
#include "player/hud_scale.h"
#include "player/inventory.h"
#include "player/item.h"
#include "player/player_controller.h"
#include "player/player_manager.h"
#include "player/take_note.h"

namespace game {

void RegisterPlayerTypes(platform::TypeRegistry& r) {
  r.Register<PlayerController>("PlayerController");
  r.Register<PlayerManager>("PlayerManager");
  r.Register<Item>("Item");
  r.Register<Inventory>("Inventory");
  r.Register<HUD>("HUD");
  r.Register<HudScale>("HudScale");
  r.Register<FlashLight>("FlashLight");
  r.Register<HintStack>("HintStack");
  r.Register<TakeNote>("TakeNote");
}

}  // namespace game
