/*
 * Moves each living enemy by its movement program and frees it once it is off the field. MoveEnemy
 * picks the program from move_mode and steps position and speeds by the scroll step, keeping its
 * state in motion0 to motion4, the slot's aim_angle and the group records. Swaying programs store
 * a displaced position together with the plain one, so LeaveField, hits and guns see the enemy
 * where it is shown. RemoveSway has to run before the next MoveEnemy.
 */
#include "enemy/enemy_move.h"

#include <cmath>

#include "enemy/enemy_aim.h"
#include "enemy/enemy_bullets.h"
#include "enemy/enemy_types.h"
#include "shell/game.h"

namespace {

// The direction fixed the first time an aiming program runs.
float AimOnce(Game& game, int slot) {
  // kNotAimed marks a slot that has yet to aim. Spawning and freeing both restore it, so a reused
  // slot does not inherit the previous enemy's direction.
  float& a = game.enemies.aim_angle[slot];
  const Enemy& e = game.enemies.enemies[slot];
  if (a == kNotAimed) a = AimAngle(e.x, e.y, game.player.player_x, game.player.player_y);
  return a;
}

// Moves to (lin_x, lin_y) plus a sway that lasts this update only.
void Sway(Game& game, int slot, float lin_x, float lin_y, double sway_x, double sway_y) {
  EnemyTable& t = game.enemies;
  Enemy& e = t.enemies[slot];
  // With a plain x of 102 and a sway of 10 the enemy stands at 112, and RemoveSway puts it back to
  // 102. Without that, the next step would start from 112 and the sway would pile up.
  t.swayed[slot] = 1;
  t.unswayed_x[slot] = lin_x;
  t.unswayed_y[slot] = lin_y;
  e.x = float(lin_x + sway_x);
  e.y = float(lin_y + sway_y);
}

// The position lines of a group's leader and followers.
void FollowGroup(Game& game, int slot, const EnemyGroupMotion& g, double dt, double step_ratio) {
  // Each member adds the same line step and sway to its own position, which keeps the formation
  // together. The leader advances the phases on its turn, so members in higher slots use the new
  // phase and those in lower slots still use the previous one.
  const Enemy& e = game.enemies.enemies[slot];
  Sway(game, slot, float(e.x + g.vx * dt), float(e.y + g.vy * dt),
       std::sin(g.phase_x / step_ratio) * g.amp_x, std::sin(g.phase_y / step_ratio) * g.amp_y);
}

// The group a leader or follower belongs to; scripts use 0..2, and anything
// outside the table is ignored rather than trusted.
EnemyGroupMotion* GroupOf(Game& game, const Enemy& e) {
  // Written as a negated range test so that NaN also gives null. Values between -1 and 0 pass and
  // truncate to group 0.
  if (!(e.motion0 > -1 && e.motion0 < kGroupMotions)) return nullptr;
  return &game.enemies.group_motion[int(e.motion0)];
}

void Homing(Game& game, int slot, double dt) {
  Enemy& e = game.enemies.enemies[slot];
  float& a = game.enemies.aim_angle[slot];
  const Player& pl = game.player;
  // The first run launches the enemy straight at the ship. Afterwards aim_angle only records that
  // this has happened; the direction lives in motion3 and motion4, which HomingVelocity updates in
  // place.
  if (a == kNotAimed) {
    a = AimAngle(e.x, e.y, pl.player_x, pl.player_y);
    e.motion3 = float(std::cos(a) * e.motion0);
    e.motion4 = float(std::sin(a) * e.motion0);
  }
  HomingVelocity(e.x, e.y, pl.player_x, pl.player_y, e.motion0, e.motion2, dt, e.motion3, e.motion4);
  e.y = float(e.y + e.motion4 * dt);
  e.x = float(e.x + e.motion3 * dt);
  e.motion0 = float(e.motion0 + e.motion1 * dt);
}

// A boss that got away: everything on the field goes, and the run is lost
// exactly as with the last ship.
void BossEscaped(Game& game) {
  // Only living enemies are swept; explosions already running keep their slots.
  for (int i = 0; i < kEnemySlots; ++i)
    if (game.enemies.enemies[i].state == kEnemyAlive) FreeEnemy(game, i);
  FreeAllEnemyBullets(game);
  FrameLoop& f = game.frame;
  // A result that is already set is kept, but the end timer restarts either way.
  if (f.game_over == kRunGoesOn && game.shell.beat_machine == 0) f.game_over = kRunLost;
  f.end_timer = 0;
}

}  // namespace

void HomingVelocity(float x, float y, float px, float py, float speed, float turn_limit, double dt,
                    float& vx, float& vy) {
  const double v_x = vx, v_y = vy;
  const double d_x = double(px) - x, d_y = double(py) - y;
  const double r = std::sqrt(d_x * d_x + d_y * d_y);
  // With the ship exactly on the enemy there is no direction to divide out, so the wanted velocity
  // is straight down.
  const double u_x = r > 0 ? d_x / r * speed : 0, u_y = r > 0 ? d_y / r * speed : speed;
  const double t = turn_limit * dt * kEnemyPi / 180;
  const double c = std::cos(t), s = std::sin(t);
  // The two candidates are the old velocity turned by the limit either way. For velocity (0, 4), a
  // 2 degree turn and the ship directly to the right, minus is about (0.14, 4) and plus about
  // (-0.14, 4); minus points closer to the ship and is taken.
  const double plus_x = c * v_x - s * v_y, plus_y = s * v_x + c * v_y;
  const double minus_x = c * v_x + s * v_y, minus_y = -s * v_x + c * v_y;
  double new_x, new_y;
  // Dot products stand in for angles: at equal speeds the right side is larger when the ship's
  // direction is nearer than the turned one. An enemy at rest gives 0 on both sides and heads
  // straight for the ship.
  if (v_x * plus_x + v_y * plus_y <= v_x * u_x + v_y * u_y) {
    new_x = u_x;  // the ship lies within the turn limit
    new_y = u_y;
  } else if (d_x * minus_x + d_y * minus_y > d_x * plus_x + d_y * plus_y) {
    new_x = minus_x;
    new_y = minus_y;
  } else {
    // A ship exactly behind is a tie and turns this way. Turned velocities keep their old length,
    // so a changed speed shows only when the ship lies within the limit.
    new_x = plus_x;
    new_y = plus_y;
  }
  vx = float(new_x);
  vy = float(new_y);
}

void MoveEnemy(Game& game, int slot) {
  Enemy& e = game.enemies.enemies[slot];
  const double dt = game.shell.scroll_step, ratio = game.shell.step_ratio;
  switch (e.move_mode) {
    case kGroupLeader: {
      EnemyGroupMotion* g = GroupOf(game, e);
      if (!g) return;
      // The group's position is the leader's before this update's step and without sway.
      g->x = e.x;
      g->y = e.y;
      g->phase_x = float(g->phase_x + g->phase_rate_x * dt);
      g->phase_y = float(g->phase_y + g->phase_rate_y * dt);
      FollowGroup(game, slot, *g, dt, ratio);
      return;
    }
    case kGroupFollower: {
      if (EnemyGroupMotion* g = GroupOf(game, e)) FollowGroup(game, slot, *g, dt, ratio);
      return;
    }
    case kMoveLine:
    case kMoveLineTurned:
      // Position moves with the old speed before the speed changes: vy 2 with change 0.1 and dt 1
      // moves 2 now and 2.1 next time.
      e.y = float(e.y + e.motion0 * dt);
      e.motion0 = float(e.motion0 + e.motion1 * dt);
      e.x = float(e.x + e.motion2 * dt);
      e.motion2 = float(e.motion2 + e.motion3 * dt);
      return;
    case kMoveAimed:
    case kMoveAimedTurned: {
      const float a = AimOnce(game, slot);
      e.y = float(e.y + std::sin(a) * e.motion0 * dt);
      e.x = float(e.x + std::cos(a) * e.motion0 * dt);
      // Nothing stops the speed at zero, so a negative change ends up carrying the enemy backwards
      // along its line.
      e.motion0 = float(e.motion0 + e.motion1 * dt);
      return;
    }
    case kMoveAimedSlide: {
      const float a = AimOnce(game, slot);
      e.y = float(e.y + std::sin(a) * e.motion0 * dt);
      // The speed along the aimed line stays constant here; only the sideways drift accelerates.
      e.x = float(e.x + e.motion1 * dt + std::cos(a) * e.motion0 * dt);
      e.motion1 = float(e.motion1 + e.motion2 * dt);
      return;
    }
    case kMoveAimedSink: {
      const float a = AimOnce(game, slot);
      e.y = float(e.y + e.motion1 * dt + std::sin(a) * e.motion0 * dt);
      e.x = float(e.x + std::cos(a) * e.motion0 * dt);
      e.motion1 = float(e.motion1 + e.motion2 * dt);
      return;
    }
    // The sway's phase is m4 times a 60 Hz step: m4 itself grows with the
    // distance, so the sway keeps its pace in seconds at any refresh rate.
    case kMoveSwayX: {
      const double sway = std::sin(e.motion4 * kScrollStepAt60Hz) * e.motion2;
      Sway(game, slot, float(e.x + e.motion1 * dt), float(e.y + e.motion0 * dt), sway, 0);
      e.motion4 = float(e.motion4 + e.motion3 * dt);
      return;
    }
    case kMoveSwayY: {
      const double sway = std::sin(e.motion4 * kScrollStepAt60Hz) * e.motion2;
      Sway(game, slot, float(e.x + e.motion1 * dt), float(e.y + e.motion0 * dt), 0, sway);
      e.motion4 = float(e.motion4 + e.motion3 * dt);
      return;
    }
    case kMoveCircle: {
      const double phase = e.motion4 * kScrollStepAt60Hz;
      // The stored position is the circle's centre. With no line motion, phase 0 and radius 50, an
      // enemy spawned at x 300 first shows at 350.
      Sway(game, slot, float(e.x + e.motion1 * dt), float(e.y + e.motion0 * dt),
           std::cos(phase) * e.motion2, std::sin(phase) * e.motion2);
      e.motion4 = float(e.motion4 + e.motion3 * dt);
      return;
    }
    case kMoveHoming:
    case kMoveHomingTurned:
      Homing(game, slot, dt);
      return;
    default:
      return;
  }
}

bool LeaveField(Game& game, int slot) {
  const Enemy& e = game.enemies.enemies[slot];
  // Missiles are dropped as soon as they are off the playfield.
  const bool missile_gone =
      e.type == kMissileType && (e.y < -130 || e.y > 512 || e.x < 96 || e.x > 544);
  // Tested on the swayed position. An enemy spawned beyond these limits is freed on its first
  // update unless that step brings it inside.
  const bool gone = e.y < -130 || e.y > 610 || e.x < -2 || e.x > 642;
  if (!missile_gone && !gone) return false;
  FreeEnemy(game, slot);
  // FreeEnemy leaves the type in the slot, so it can still be read here.
  if (IsBossType(e.type)) BossEscaped(game);
  return true;
}

void RemoveSway(Game& game, int slot) {
  EnemyTable& t = game.enemies;
  if (!t.swayed[slot]) return;
  // Clearing the flag makes a second call harmless, and enemies on programs without sway are left
  // where they are.
  t.swayed[slot] = 0;
  t.enemies[slot].x = t.unswayed_x[slot];
  t.enemies[slot].y = t.unswayed_y[slot];
}
