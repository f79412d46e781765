// Must not compile: the engine layer cannot see the game.
#include "player/player_controller.h"
