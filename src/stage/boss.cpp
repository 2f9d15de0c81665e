#include "stage/boss.h"

#include "shell/game.h"

void UpdateBoss(Game&) {}
