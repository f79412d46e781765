#pragma once
// What the player carries, kept with a save slot beside the position: the
// bag, the inventory's items in the order taken and which of them is in the
// hand, the keys and tools taken into the hand by their pick-up buttons, the
// battery and its charge, and whether the flashlight is on. Each
// part has its own slot key; a save made before these keys existed lacks
// them, and each missing part starts as the level made it.
namespace game {

class PlayerController;

void SaveCarried(PlayerController& player, int slot);
// At the first frame, once every script of the level has started (the
// inventory bar fills its slots as the items come back).
void RestoreCarried(PlayerController& player, int slot);

}  // namespace game
