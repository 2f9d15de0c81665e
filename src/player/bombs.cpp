#include "player/bombs.h"

#include "shell/game.h"

void UpdateBomb(Game&) {}
