/*
 * Runs the enemy bullets as a fixed pool in which a nonzero active marks a slot as live.
 * CreateEnemyBullet fills the slot at the cursor with values already scaled to one update, so the
 * motion code only has to add them up. In UpdateEnemyBullets a bullet is moved first, then tested
 * against the edges, then against the ship, and drawn last if LastUpdate holds.
 */
#include "enemy/enemy_bullets.h"

#include <cmath>

#include "enemy/enemy_aim.h"
#include "player/player_death.h"
#include "player/terrain.h"
#include "shell/frame_timing.h"
#include "shell/game.h"

namespace {

// The two ranges split types 0 to 39 without overlap, so a live bullet gets one update per call; a
// type outside them would hold its slot without moving.
bool IsLarge(int type) { return (type >= 10 && type <= 19) || (type >= 30 && type <= 39); }
bool IsSmall(int type) { return (type >= 0 && type <= 9) || (type >= 20 && type <= 29); }

void DrawBullet(Game& game, const EnemyBullet& b) {
  Platform& p = *game.platform;
  const SharedImages& img = game.assets.images;
  // The frame changes every 16 clock units: at clock 40 it is 2, so type 5 uses tile 5 * 4 + 2 =
  // 22.
  const int frame = (int(game.frame.anim_clock) / 16) % 4;
  const int t = b.type;
  if (t >= 0 && t <= 3) {
    p.DrawImage(int(b.x - 8), int(b.y - 8), img.tama[t * 4 + frame], 1);
  } else if (t >= 4 && t <= 7) {
    // Needles point along their flight.
    p.DrawImageRotated(int(b.x), int(b.y), 1.0, VectorAngle(b.vx, b.vy) + kQuarterTurn,
                       img.tama[t * 4 + frame], 1, 0);
  } else if (t >= 10 && t <= 19) {
    p.DrawImage(int(b.x - 16), int(b.y - 16), img.tamab[(t - 10) * 4 + frame], 1);
  } else if (t >= 20 && t <= 29) {
    p.DrawImage(int(b.x - 8), int(b.y - 8), img.tama2[(t - 20) * 4 + frame], 1);
  } else if (t >= 30 && t <= 39) {
    p.DrawImage(int(b.x - 16), int(b.y - 16), img.tamab2[(t - 30) * 4 + frame], 1);
  }
  // Types 8 and 9 fly unseen.
}

void UpdateBullet(Game& game, EnemyBullet& b, float k, bool draw) {
  b.speed += b.speed_delta;
  b.drift_y += b.drift_y_delta;
  b.drift_x += b.drift_x_delta;
  b.angle += b.turn;
  const double a = b.angle * kEnemyPi / 180;
  b.vx = float(std::cos(a) * b.speed + b.drift_x);
  b.vy = float(std::sin(a) * b.speed + b.drift_y);
  uint8_t active = uint8_t(b.active);
  MoveWithTerrain(game, b.x, b.y, b.vx, b.vy, 4, kContactBullet, &active);
  b.active = int8_t(active);
  if (b.y < -16 || b.y > 496 || b.x < 112 || b.x > 528) b.active = 0;
  // The ship is hit within 4 units of a large bullet's centre on both axes, 3 for a small one.
  const Player& pl = game.player;
  // The bullet flies on through the ship it hit.
  if (b.active && std::fabs(pl.player_x - b.x) < k + 2 && std::fabs(pl.player_y - b.y) < k + 2 &&
      pl.player_state == kPlayerAlive)
    HitPlayer(game);
  // Does not depend on active, so a bullet removed in this update is still drawn once more.
  if (draw) DrawBullet(game, b);
}

}  // namespace

void FreeAllEnemyBullets(Game& game) {
  for (EnemyBullet& b : game.bullets.bullets) b.active = 0;
}

int CountActiveBullets(const Game& game) {
  int n = 0;
  for (const EnemyBullet& b : game.bullets.bullets) n += b.active != 0;
  return n;
}

double AdjustBulletSpeed(double speed, int difficulty) {
  if (difficulty < 2) return speed - (2 - difficulty) * 0.07;
  return speed + (difficulty - 2) * 0.09;
}

void CreateEnemyBullet(Game& game, float speed, float speed_delta, float drift_y,
                       float drift_y_delta, float drift_x, float drift_x_delta, float turn, float x,
                       float y, int type) {
  // Deltas take the step twice, once as a speed and once because they are added every update: with
  // dt 2 and step_ratio 1, a speed_delta of 0.1 becomes 0.4.
  const double dt = game.shell.scroll_step, r = game.shell.step_ratio;
  EnemyBullet& b = game.bullets.bullets[game.bullets.bullet_cursor];
  b.speed = float(AdjustBulletSpeed(speed, game.shell.difficulty) * dt);
  b.speed_delta = float(speed_delta * dt * dt * r);
  b.drift_y = float(drift_y * dt);
  b.drift_y_delta = float(drift_y_delta * dt * dt * r);
  b.drift_x = float(drift_x * dt);
  b.drift_x_delta = float(drift_x_delta * dt * dt * r);
  b.turn = float(turn * dt);
  b.x = x;
  b.y = y;
  b.type = uint8_t(type);
  b.active = 1;
}

void UpdateEnemyBullets(Game& game) {
  const bool draw = LastUpdate(game);
  // Large bullets first: the small ones are drawn over them.
  for (EnemyBullet& b : game.bullets.bullets)
    if (b.active && IsLarge(b.type)) UpdateBullet(game, b, 2, draw);
  for (EnemyBullet& b : game.bullets.bullets)
    if (b.active && IsSmall(b.type)) UpdateBullet(game, b, 1, draw);
}
