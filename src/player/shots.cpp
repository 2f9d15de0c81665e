#include "player/shots.h"

#include "shell/game.h"

void UpdatePlayerShots(Game&) {}
void DrawPlayerShots(Game&) {}
