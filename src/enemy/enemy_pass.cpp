#include "enemy/enemy_pass.h"

#include "shell/game.h"

void UpdateEnemies(Game&) {}
