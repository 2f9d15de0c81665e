#include "player/ship.h"

#include "shell/game.h"

void UpdateOptionTrail(Game&) {}
void MovePlayerShip(Game&) {}
void DrawPlayerShip(Game&) {}
