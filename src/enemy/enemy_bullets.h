// Enemy bullets: the 1024-slot table, bullet motion against the ground and
// the edges, the hit test on the ship, and the two drawing passes (large
// bullets first, so the small ones show over them).
#pragma once

#include <cstdint>

struct Game;

constexpr int kEnemyBulletSlots = 1024;

struct EnemyBullet {
  int32_t type = 0;
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // this update's displacement
  // Per-update values: creation has already multiplied in the time step.
  float speed = 0;  // along angle
  float speed_delta = 0;
  float drift_y = 0;
  float drift_y_delta = 0;
  float drift_x = 0;
  float drift_x_delta = 0;
  float turn = 0;   // degrees per update
  float angle = 0;  // degrees, 0 right, 90 down
  int8_t active = 0;
};

struct BulletTable {
  EnemyBullet bullets[kEnemyBulletSlots];
  int bullet_cursor = 0;
};

void FreeAllEnemyBullets(Game& game);
int CountActiveBullets(const Game& game);

// Writes a bullet into the slot at bullet_cursor, adjusting its speed to the
// difficulty and turning the gun's time-based values into per-update ones.
// Leaves the angle and the cursor to the caller.
void CreateEnemyBullet(Game& game, float speed, float speed_delta, float drift_y,
                       float drift_y_delta, float drift_x, float drift_x_delta, float turn, float x,
                       float y, int type);

// The bullet speed after the difficulty: slower below NORMAL, faster above.
double AdjustBulletSpeed(double speed, int difficulty);

// Moves, tests and draws every live bullet.
void UpdateEnemyBullets(Game& game);
