#pragma once
// The look scan's two outcomes, applied to the player record: what a hit on
// an object offers (every row of the scan table, in order), and what a miss
// hides. PlayerController::Update casts the ray and calls one of them.
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "player/player_controller.h"

namespace game {

void ScanHit(PlayerController& player, platform::Entity& hit);
void ScanMiss(PlayerController& player);

// What the scan offers on a tag, read from the same table ScanHit runs, for
// the content check's puzzle chain: looking at an object tagged `tag` shows
// `button` while the player's flag `needs` is set (always when it is null).
// The rows that take an inventory item, open a drawer or only show a hint
// have no offer.
struct ScanOffer {
  std::string_view tag;
  bool PlayerController::*needs = nullptr;
  PlayerController::Object PlayerController::*button = nullptr;
};
std::vector<ScanOffer> ScanOffers();

}  // namespace game
