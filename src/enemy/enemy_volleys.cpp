/*
 * Turns one gun setting into bullets or a launched enemy. FireEnemyGun passes the gun's spread and
 * ways through AdjustVolley, then its switch on the pattern works out angles and speeds. Bullets
 * go through Volley::Emit, which fills the table slot at the cursor shared by the whole game and
 * returns it, so a pattern can still overwrite angle or speed after creation. A missile skips the
 * bullet table and is spawned as an enemy.
 */
#include "enemy/enemy_volleys.h"

#include <algorithm>

#include "enemy/enemy_aim.h"
#include "enemy/enemy_bullets.h"
#include "enemy/enemy_table.h"
#include "enemy/enemy_types.h"
#include "shell/game.h"

namespace {

bool IsAimed(int pattern) {
  return pattern == kGunAimedFan || pattern == kGunAimedLayeredFan ||
         pattern == kGunAimedJitteredFan || pattern == kGunAimedSpray ||
         pattern == kGunAimedLayeredSpray;
}

// The values one volley hands to each of its bullets.
struct BulletValues {
  // Filled by position in FireEnemyGun, so the order of these fields is binding; all are floats,
  // and a swap would compile without complaint.
  float speed, speed_delta, drift_y, drift_y_delta, drift_x, drift_x_delta, turn;
};

class Volley {
 public:
  Volley(Game& game, int type, float x, float y) : game_(game), type_(type), x_(x), y_(y) {}

  // Creates a bullet at the cursor, points it and moves the cursor on.
  EnemyBullet& Emit(const BulletValues& v, float angle) {
    BulletTable& t = game_.bullets;
    // Taken before the cursor moves, so the angle lands in the slot that was current during
    // creation.
    EnemyBullet& b = t.bullets[t.bullet_cursor];
    CreateEnemyBullet(game_, v.speed, v.speed_delta, v.drift_y, v.drift_y_delta, v.drift_x,
                      v.drift_x_delta, v.turn, x_, y_, type_);
    b.angle = angle;
    t.bullet_cursor = t.bullet_cursor >= kEnemyBulletSlots - 1 ? 0 : t.bullet_cursor + 1;
    return b;
  }

 private:
  Game& game_;
  int type_;
  float x_, y_;
};

// A spray's random speed: 80 to 120 % of the gun's, per update.
double SpraySpeed(Game& game, float speed) {
  return ((Rand(game.random) % 41) + 80) / 100.0 * speed * game.shell.scroll_step;
}

// The difficulty's share of a spray's speed, which the spray adds after its
// random speed (at UNBELIEVABLE twice).
double SprayDifficultyTerm(int difficulty) {
  // Difficulty 0 gives -0.14, 1 gives -0.07, 2 nothing, 3 gives 0.09 and 6 gives 4 * 0.09 * 2 =
  // 0.72.
  if (difficulty < 2) return -(2 - difficulty) * 0.07;
  return (difficulty - 2) * 0.09 * (difficulty == 6 ? 2 : 1);
}

void LaunchMissile(Game& game, int type, float x, float y, float speed, float speed_delta,
                   float drift_y, float spin, int ways) {
  PlainSpawnParams p;
  p.type = type;
  p.move_mode = int(spin);
  p.x = x;
  p.y = y;
  p.motion0 = speed;
  p.motion1 = speed_delta;
  p.motion2 = drift_y;
  p.period = 1;
  p.interval = 1;
  // The ways arrive here already adjusted for difficulty, so a missile set to 5 hit points has 7
  // at difficulty 3.
  p.hp = ways;
  SpawnEnemyPlain(game, p);
  if (type == kMissileType) PlaySfx(game, Sfx::kMainMissile2);
}

}  // namespace

// Ways change only in steps of two, so an odd fan keeps its middle bullet and a positive count
// never drops below 1. The tests run in order on the value changed so far: at difficulty 0, spread
// 10 and 7 ways become 20 and 7, 5, 3. At difficulty 6 a single shot becomes 3 ways, then 5,
// spaced 3 degrees apart. Difficulty 2 changes nothing.
VolleyShape AdjustVolley(int s, int n, int d) {
  if (d < 2) {
    if (s >= 5 && s <= 30) s += (2 - d) * 5;
    if (n % 2 == 0 && n >= 4) n -= 2;
    if (d <= 0) {
      if (n % 2 == 1 && n != 1) n -= 2;
      if (n >= 7) n -= 2;
    }
    if (n >= 5) n -= 2;
    if (n >= 8) n -= 2;
  } else if (d > 2) {
    if (d >= 6) {
      if (n == 1) s = 3;
      n += 2;
    }
    if (s >= 10 && s <= 30) s = int(s * (10 - (d - 2) * 1.5) / 10);
    if (n >= 7) n += 2;
    if (d >= 5 && n >= 5) n += 2;
    if (n >= 11 - 2 * d && !(d == 5 && n == 1)) n += 2;
  }
  return {s, n};
}

// An even fan straddles a0: 4 bullets spaced 10 leave at -15, -5, 5 and 15 degrees from it. An odd
// fan has one bullet on a0: 3 spaced 20 give -20, 0 and 20.
float FanAngle(float a0, int n, int s, int j) {
  if (n == 1) return a0;
  if (n % 2 == 0) return a0 - float((n / 2 - 1) * s + s / 2) + float(j * s);
  return a0 - float((n - 1) / 2 * s) + float(j * s);
}

void FireEnemyGun(Game& game, const GunParams& gun, float x, float y) {
  const int pattern = gun.pattern;
  const float speed = gun.speed, drift_x = gun.drift_x, spin = gun.spin;
  const VolleyShape shape = AdjustVolley(gun.spread, gun.ways, game.shell.difficulty);
  const int s = shape.spread, n = shape.ways;
  const double dt = game.shell.scroll_step, r = game.shell.step_ratio;
  const Player& pl = game.player;
  // The centre of the volley; aimed patterns look at the ship each time.
  auto centre = [&]() {
    const float a = IsAimed(pattern) ? RadiansToDegrees(AimAngle(x, y, pl.player_x, pl.player_y))
                                     : gun.angle;
    return float(a + spin * dt * r);
  };
  const BulletValues plain{speed,   gun.speed_delta,   gun.drift_y, gun.drift_y_delta,
                           drift_x, gun.drift_x_delta, gun.turn};
  BulletValues steady = plain;  // the layered and jittered patterns spend drift_x on themselves
  steady.drift_x = steady.drift_x_delta = 0;
  Volley volley(game, gun.bullet_type, x, y);

  switch (pattern) {
    case kGunFan:
    case kGunAimedFan: {
      const float a0 = centre();
      for (int j = 0; j < n; ++j) volley.Emit(plain, FanAngle(a0, n, s, j));
      break;
    }
    case kGunJitteredFan:
    case kGunAimedJitteredFan: {
      const float a0 = centre();
      for (int j = 0; j < n; ++j) {
        EnemyBullet& b = volley.Emit(steady, FanAngle(a0, n, s, j));
        // Adds zero to nine tenths of drift_x, so the jitter turns bullets to one side only: a
        // drift_x of 20 gives 0 to 18 degrees.
        b.angle += float((Rand(game.random) % 10) * drift_x / 10);
      }
      break;
    }
    case kGunLayeredFan:
    case kGunAimedLayeredFan:
      for (int layer = 0; float(layer) < drift_x; ++layer) {
        const float a0 = centre();
        BulletValues v = steady;
        // With drift_x 3 and drift_x_delta 0.2 the layers fly at 1, 0.8 and 0.6 of the speed.
        v.speed = (1 - layer * gun.drift_x_delta) * speed;
        for (int j = 0; j < n; ++j) volley.Emit(v, FanAngle(a0, n, s, j));
      }
      break;
    case kGunSpray:
    case kGunAimedSpray: {
      if (n < 1) break;
      const float a0 = centre();
      for (int i = 0; i < n; ++i) {
        EnemyBullet& b = volley.Emit(plain, 0);
        // A spread of 30 gives whole steps from -15 to 14 around a0; the max keeps the modulo from
        // dividing by zero when the spread is 0.
        b.angle = float(a0 - s / 2 + Rand(game.random) % std::max(s, 1));
        b.speed = float(SpraySpeed(game, speed) + SprayDifficultyTerm(game.shell.difficulty));
      }
      break;
    }
    case kGunLayeredSpray:
    case kGunAimedLayeredSpray: {
      if (n < 1) break;
      const float a0 = centre();
      for (int i = 0; i < n; ++i) {
        const float a = float(a0 - s / 2 + Rand(game.random) % std::max(s, 1));
        // Rolled once per direction, outside the layer loop, so the layers of one ray share angle
        // and base speed and stay in line.
        const double q = SpraySpeed(game, speed);
        for (int layer = 0; float(layer) < drift_x; ++layer) {
          EnemyBullet& b = volley.Emit(steady, a);
          b.speed = float((1 - layer * gun.drift_x_delta) * q);
        }
      }
      break;
    }
    case kGunMissile:
      LaunchMissile(game, gun.bullet_type, x, y, speed, gun.speed_delta, gun.drift_y, spin, n);
      break;
    default:  // beams are the gun step's own; others fire nothing
      break;
  }
}
