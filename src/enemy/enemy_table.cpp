/*
 * Fills, frees and counts the fixed slots that hold the enemies. Every spawn writes its parameters
 * into the slot at enemy_cursor and ends in FinishSpawn, which resets the per-life values, marks
 * the slot alive and only then moves the cursor. Slots are reused without being cleared, so
 * whatever a spawn does not write stays from the previous enemy. A new gun field has to be added
 * to WriteGun, GunOf and CopyGun alike.
 */
#include "enemy/enemy_table.h"

#include <algorithm>

#include "shell/game.h"

namespace {

void WriteGun(Enemy& e, int k, const GunParams& g) {
  // Type and pattern are stored in one byte each, so values above 255 wrap.
  e.bullet_type[k] = uint8_t(g.bullet_type);
  e.pattern[k] = uint8_t(g.pattern);
  e.speed[k] = g.speed;
  e.speed_delta[k] = g.speed_delta;
  e.drift_y[k] = g.drift_y;
  e.drift_y_delta[k] = g.drift_y_delta;
  e.drift_x[k] = g.drift_x;
  e.drift_x_delta[k] = g.drift_x_delta;
  e.turn[k] = g.turn;
  e.burst_on[k] = g.burst_on;
  e.spare[k] = g.spare;
  e.start[k] = g.start;
  e.end[k] = g.end;
  e.period[k] = g.period;
  e.interval[k] = g.interval;
  e.angle[k] = g.angle;
  e.spread[k] = g.spread;
  e.spin[k] = g.spin;
  e.ways[k] = g.ways;
  e.muzzle_x[k] = g.muzzle_x;
  e.muzzle_y[k] = g.muzzle_y;
}

// Gun 0 as the head records carry it.
template <typename Head>
GunParams FirstGun(const Head& p) {
  // CopyGun leaves the muzzle out, so it stays 0 until the caller sets it.
  GunParams g;
  CopyGun(g, p);
  return g;
}

// The slot at the cursor, overwritten whatever it holds.
Enemy& SlotAtCursor(Game& game) { return game.enemies.enemies[game.enemies.enemy_cursor]; }

// What every spawn does after writing its parameters: hit points, the
// unused guns, the per-life values, then the cursor's search.
void FinishSpawn(Game& game, int type, int move_mode, float x, float y, int hp, int guns_filled) {
  EnemyTable& t = game.enemies;
  const int s = t.enemy_cursor;
  Enemy& e = t.enemies[s];
  e.type = type;
  // The low byte is read as signed: 255 becomes -1, the group leader, and 254 becomes -2, a
  // follower.
  e.move_mode = int8_t(uint8_t(move_mode));
  e.x = x;
  e.y = y;
  e.hp = e.hp_max = ScaleHitPoints(hp, game.shell.difficulty);
  // Only the pattern is reset; the other fields of unused guns may be leftovers. After SpawnEnemy2
  // guns 2 to 4 are switched off here.
  for (int k = guns_filled; k < kGuns; ++k) e.pattern[k] = kGunOff;
  e.flash = 0;
  e.age = 0.0;
  t.aim_angle[s] = kNotAimed;
  // A flag left by the previous enemy would make RemoveSway move the new one to the old one's
  // position.
  t.swayed[s] = 0;
  // Set before the search, so this slot does not count as free.
  e.state = kEnemyAlive;

  // Forward to the next free slot; with none free the cursor comes back to
  // this one, and the next spawn replaces this enemy.
  for (int i = 0; i < kEnemySlots; ++i) {
    // Wraps from 127 to 0. Slots with a running explosion are not free and are passed over.
    t.enemy_cursor = t.enemy_cursor >= kEnemySlots - 1 ? 0 : t.enemy_cursor + 1;
    if (t.enemies[t.enemy_cursor].state == kEnemyFree) break;
  }
}

template <typename Head>
void WriteMotion(Enemy& e, const Head& p) {
  e.motion0 = p.motion0;
  e.motion1 = p.motion1;
  e.motion2 = p.motion2;
  e.motion3 = p.motion3;
  e.motion4 = p.motion4;
}

void SpawnWithGuns(Game& game, const SpawnParams& p, const GunParams* more, int more_count) {
  Enemy& e = SlotAtCursor(game);
  WriteMotion(e, p);
  GunParams g0 = FirstGun(p);
  g0.muzzle_x = p.muzzle_x;
  g0.muzzle_y = p.muzzle_y;
  WriteGun(e, 0, g0);
  // The extra guns start at index 1 because gun 0 comes from the head. more_count may be at most
  // 4, and nothing here checks it; with 0, `more` may be null.
  for (int k = 0; k < more_count; ++k) WriteGun(e, k + 1, more[k]);
  e.colour = uint8_t(p.colour);
  e.item = p.item;
  FinishSpawn(game, p.type, p.move_mode, p.x, p.y, p.hp, 1 + more_count);
}

}  // namespace

GunParams GunOf(const Enemy& e, int k) {
  // Returns a copy, so changing it does not alter the enemy. The named initialisers must stay in
  // GunParams' declaration order.
  return {.bullet_type = e.bullet_type[k],
          .pattern = e.pattern[k],
          .speed = e.speed[k],
          .speed_delta = e.speed_delta[k],
          .drift_y = e.drift_y[k],
          .drift_y_delta = e.drift_y_delta[k],
          .drift_x = e.drift_x[k],
          .drift_x_delta = e.drift_x_delta[k],
          .turn = e.turn[k],
          .burst_on = e.burst_on[k],
          .spare = e.spare[k],
          .start = e.start[k],
          .end = e.end[k],
          .period = e.period[k],
          .interval = e.interval[k],
          .angle = e.angle[k],
          .spread = e.spread[k],
          .spin = e.spin[k],
          .ways = e.ways[k],
          .muzzle_x = e.muzzle_x[k],
          .muzzle_y = e.muzzle_y[k]};
}

// aim_angle needs this because 0 is a real direction, to the right, and not a sign of having no
// aim.
EnemyTable::EnemyTable() { std::fill(std::begin(aim_angle), std::end(aim_angle), kNotAimed); }

int ScaleHitPoints(int hp, int difficulty) {
  // Worked in single precision, as the game always has: 80 x 0.4f is just
  // above 32 where the double product would fall just below it.
  if (hp >= 0 && difficulty < 2) return int(float(hp) * (0.2f * float(difficulty) + 0.6f));
  // Negative values are markers and must stay exact: at factor 0.6, -2 would truncate to -1 and
  // turn a shield into an unhittable enemy. Scaled values lose their fraction, so 7 at difficulty
  // 0 gives 4.
  return hp;
}

void SpawnEnemyPlain(Game& game, const PlainSpawnParams& p) {
  Enemy& e = SlotAtCursor(game);
  WriteMotion(e, p);
  GunParams g0 = FirstGun(p);
  g0.muzzle_x = g0.muzzle_y = 0;
  WriteGun(e, 0, g0);
  // Plain spawns carry no colour or item, so both are cleared lest the slot's previous enemy pass
  // its drop on.
  e.colour = 0;
  e.item = 0;
  FinishSpawn(game, p.type, p.move_mode, p.x, p.y, p.hp, 1);
}

void SpawnEnemy1(Game& game, const SpawnParams& p) { SpawnWithGuns(game, p, nullptr, 0); }

void SpawnEnemy2(Game& game, const SpawnParams& p, const GunParams& g1) {
  const GunParams more[] = {g1};
  SpawnWithGuns(game, p, more, 1);
}

void SpawnEnemy3(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2) {
  const GunParams more[] = {g1, g2};
  SpawnWithGuns(game, p, more, 2);
}

void SpawnEnemy4(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2,
                 const GunParams& g3) {
  const GunParams more[] = {g1, g2, g3};
  SpawnWithGuns(game, p, more, 3);
}

void SpawnEnemy5(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2,
                 const GunParams& g3, const GunParams& g4) {
  // All five guns are filled, so FinishSpawn switches none off. The array need only last for the
  // call, since WriteGun copies the values.
  const GunParams more[] = {g1, g2, g3, g4};
  SpawnWithGuns(game, p, more, 4);
}

void FreeEnemy(Game& game, int slot) {
  // The cursor does not move to the freed slot; a later search finds it on its way round.
  game.enemies.enemies[slot].state = kEnemyFree;
  game.enemies.aim_angle[slot] = kNotAimed;
}

void FreeAllEnemies(Game& game) {
  for (int i = 0; i < kEnemySlots; ++i) FreeEnemy(game, i);
}

void ClearGroupMotions(Game& game) {
  // With zero velocity and amplitude, group members stand still until new values are written.
  for (EnemyGroupMotion& g : game.enemies.group_motion) g = EnemyGroupMotion{};
}

int CountAliveEnemies(const Game& game) {
  int n = 0;
  // Exploding enemies have a state of 2 or more and are not counted.
  for (const Enemy& e : game.enemies.enemies) n += e.state == kEnemyAlive;
  return n;
}
