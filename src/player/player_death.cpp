#include "player/player_death.h"

#include "shell/game.h"

void UpdatePlayerDeath(Game&) {}
