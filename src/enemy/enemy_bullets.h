// Enemy bullets: the 1024-slot table, bullet motion against the ground and
// the edges, the hit test on the ship, and the two drawing passes.
#pragma once

#include <cstdint>

struct Game;

constexpr int kEnemyBulletSlots = 1024;

struct EnemyBullet {
  uint8_t active = 0;
};

struct BulletTable {
  EnemyBullet bullets[kEnemyBulletSlots];
  int bullet_cursor = 0;
};

void FreeAllEnemyBullets(Game& game);

// Moves, tests and draws every live bullet.
void UpdateEnemyBullets(Game& game);
