/*
 * Fills a static handle on creation and describes the one wired field.
 */
#include "player/player_manager.h"

#include "platform/core/registry.h"

namespace game {

platform::Ref<PlayerManager> PlayerManager::instance;

// A later instance simply replaces the handle, so the last one created wins.
void PlayerManager::OnCreate() { instance = platform::RefTo(this); }

void PlayerManager::Describe(platform::TypeBuilder<PlayerManager>& t) {
  t.Doc("Keeps the level's player manager reachable from PlayerManager::instance.");
  t.Field("player", &PlayerManager::player, "The player's body object.");
}

}  // namespace game
