#include "enemy/enemy_table.h"

#include <algorithm>

#include "shell/game.h"

EnemyTable::EnemyTable() { std::fill(std::begin(aim_angle), std::end(aim_angle), kNotAimed); }

void FreeAllEnemies(Game& game) {
  EnemyTable& t = game.enemies;
  for (Enemy& e : t.enemies) e.state = 0;
  std::fill(std::begin(t.aim_angle), std::end(t.aim_angle), kNotAimed);
}

void ClearGroupMotions(Game& game) {
  for (EnemyGroupMotion& g : game.enemies.group_motion) g = EnemyGroupMotion{};
}
