#include "player/laser.h"

#include "shell/game.h"

void UpdateLaser(Game&) {}
