// The enemy table: every enemy, from the smallest fighter to a boss and its
// invisible turrets, lives in one of 128 fixed slots; the bosses' parts move
// together through 16 group-motion records.
#pragma once

#include <cstdint>

struct Game;

constexpr int kEnemySlots = 128;
constexpr int kGroupMotions = 16;
// An aim_angle of this value means the enemy has not aimed at the ship yet.
constexpr float kNotAimed = 100000.0f;

struct Enemy {
  int8_t state = 0;  // 0 free, 1 alive, 2 and more exploding
};

struct EnemyGroupMotion {
  float values[16] = {};
};

struct EnemyTable {
  Enemy enemies[kEnemySlots];
  float aim_angle[kEnemySlots];
  int enemy_cursor = 0;
  EnemyGroupMotion group_motion[kGroupMotions];

  EnemyTable();
};

// Frees every slot and forgets every aim.
void FreeAllEnemies(Game& game);
void ClearGroupMotions(Game& game);
