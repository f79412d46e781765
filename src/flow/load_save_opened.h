#pragma once
// The locks the player undid, kept with a save slot: each as its lock
// script's object and unlock handler, with the key it used up when that key
// was taken from the level by its pick-up button. Continuing runs the level's
// own binding of that handler again (the lock and the model in the hand go
// as they went in play) and hides the used-up key, so neither comes back.
// A slot saved before this key existed keeps every lock closed.
namespace game {

class PlayerController;

void SaveOpened(PlayerController& player, int slot);
// Before the carried things: an unlock clears the hand it was used from.
void RestoreOpened(PlayerController& player, int slot);

}  // namespace game
