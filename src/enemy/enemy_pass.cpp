#include "enemy/enemy_pass.h"

#include <cmath>

#include "enemy/enemy_damage.h"
#include "enemy/enemy_draw.h"
#include "enemy/enemy_guns.h"
#include "enemy/enemy_move.h"
#include "enemy/enemy_types.h"
#include "player/player_death.h"
#include "shell/game.h"

void RamPlayer(Game& game, int slot, float w, float h) {
  const Enemy& e = game.enemies.enemies[slot];
  const Player& pl = game.player;
  if (e.state != kEnemyAlive || !IsAirType(e.type) || e.hp == kHpUnhittable) return;
  if (std::fabs(pl.player_x - e.x) < w + 2 && std::fabs(pl.player_y - e.y) < h + 2 &&
      pl.player_state == kPlayerAlive)
    HitPlayer(game);
}

void UpdateEnemies(Game& game) {
  EnemyTable& t = game.enemies;
  t.hit_sound_played = 0;
  for (int i = 0; i < kEnemySlots; ++i) {
    Enemy& e = t.enemies[i];
    // Every slot, free or not, sets the box its own tests use.
    const HitBox box = EnemyHitBox(e.type);
    if (e.state == kEnemyAlive) {
      MoveEnemy(game, i);
      LeaveField(game, i);
    }
    RamPlayer(game, i, box.w, box.h);
    DamageAndDeathStep(game, i, box);
    if (e.state == kEnemyAlive) {
      StepGuns(game, i);
      e.age += game.shell.scroll_step;
    }
  }
  t.hit_sound_played = 0;

  DrawBossLayer(game);
  // A boss's sway comes out as soon as it is drawn; every other enemy keeps
  // its sway until its beams have hung from the swayed guns.
  for (int i = 0; i < kEnemySlots; ++i)
    if (t.enemies[i].state == kEnemyAlive && IsBossType(t.enemies[i].type)) RemoveSway(game, i);
  DrawEnemyLayers(game);
  UpdateExplosions(game);
  for (int i = 0; i < kEnemySlots; ++i)
    if (t.enemies[i].state == kEnemyAlive) UpdateBeams(game, i);
  for (int i = 0; i < kEnemySlots; ++i)
    if (t.enemies[i].state == kEnemyAlive && !IsBossType(t.enemies[i].type)) RemoveSway(game, i);
}
