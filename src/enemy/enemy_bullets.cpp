#include "enemy/enemy_bullets.h"

#include "shell/game.h"

void FreeAllEnemyBullets(Game& game) {
  for (EnemyBullet& b : game.bullets.bullets) b.active = 0;
}

void UpdateEnemyBullets(Game&) {}
