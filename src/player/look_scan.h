#pragma once
// The look scan's two outcomes, applied to the player record: what a hit on
// an object offers (every row of the scan table, in order), and what a miss
// hides. PlayerController::Update casts the ray and calls one of them.
#include "platform/core/object.h"

namespace game {

class PlayerController;

void ScanHit(PlayerController& player, platform::Entity& hit);
void ScanMiss(PlayerController& player);

}  // namespace game
