// The enemy table: every enemy, from the smallest fighter to a boss and its
// invisible turrets, lives in one of 128 fixed slots; the bosses' parts move
// together through 16 group-motion records. Owns the record, the six spawn
// operations the stage and boss scripts call, and the cursor that finds the
// next free slot.
//
// A spawn carries everything the enemy will ever do: type, movement program,
// hit points, up to five guns with their complete firing programs, and the
// item it drops. There is no per-type behaviour table; two enemies of one
// type can move and shoot completely differently.
#pragma once

#include <cstdint>

#include "enemy/enemy_move.h"
#include "enemy/enemy_volleys.h"

struct Game;

constexpr int kEnemySlots = 128;
constexpr int kGroupMotions = 16;
constexpr int kGuns = 5;
// An aim_angle of this value means the enemy has not aimed at the ship yet.
constexpr float kNotAimed = 100000.0f;

// state values; 2 and up is the explosion's timer.
enum : int8_t { kEnemyFree = 0, kEnemyAlive = 1, kEnemyExploding = 2 };
// hp values that are not hit points.
constexpr int kHpUnhittable = -1;  // boss turrets: shots fly through
constexpr int kHpShield = -2;      // takes hits, never damage


struct Enemy {
  int32_t type = 0;
  int8_t move_mode = 0;
  float flash = 0;  // 0 none, 1..15 (60 Hz updates) while a hit shows
  float x = 0, y = 0;
  float motion0 = 0, motion1 = 0, motion2 = 0, motion3 = 0, motion4 = 0;
  int32_t hp = 0;
  int32_t hp_max = 0;
  // One element per gun.
  uint8_t bullet_type[kGuns] = {};  // pattern 6: the enemy type it launches
  uint8_t pattern[kGuns] = {};      // 0: gun not used
  float speed[kGuns] = {}, speed_delta[kGuns] = {};
  float drift_y[kGuns] = {}, drift_y_delta[kGuns] = {};
  float drift_x[kGuns] = {}, drift_x_delta[kGuns] = {};
  float turn[kGuns] = {};
  int32_t burst_on[kGuns] = {};
  int32_t spare[kGuns] = {};  // carried by the scripts, read by nothing
  int32_t start[kGuns] = {}, end[kGuns] = {};
  int32_t period[kGuns] = {};
  int32_t interval[kGuns] = {};
  float angle[kGuns] = {};  // degrees, 0 right, 90 down
  int32_t spread[kGuns] = {};
  float spin[kGuns] = {};
  int32_t ways[kGuns] = {};
  uint8_t colour = 0;  // colour file 0..2 of the image set
  int32_t muzzle_x[kGuns] = {}, muzzle_y[kGuns] = {};
  int32_t item = 0;  // n > 0 drops item kind n - 1
  double age = 0;    // age units since spawn
  int8_t state = kEnemyFree;
};

// The shared motion of a boss and its parts. The leader writes x, y; the
// boss scripts write the rest.
struct EnemyGroupMotion {
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  float phase_x = 0, phase_y = 0;
  float phase_rate_x = 0, phase_rate_y = 0;
  float amp_x = 0, amp_y = 0;
};

struct EnemyTable {
  Enemy enemies[kEnemySlots];
  float aim_angle[kEnemySlots];  // radians, or kNotAimed
  int enemy_cursor = 0;
  EnemyGroupMotion group_motion[kGroupMotions];
  // At most one hit sound per update, and one small-explosion sound per 16
  // age units, however many enemies are hit or die together.
  uint8_t hit_sound_played = 0;
  int32_t explosion_sound_lock = 0;
  // The position each swayed enemy had before its sway was added this
  // update: putting it back leaves only the linear motion in the record.
  uint8_t swayed[kEnemySlots] = {};
  float unswayed_x[kEnemySlots] = {}, unswayed_y[kEnemySlots] = {};

  EnemyTable();
};

// One gun's block of spawn parameters, in the scripts' order (guns 1..4 of
// SpawnEnemy2..5). Gun 0's values sit inside the head record instead,
// because the scripts put the hit points in the middle of them.
struct GunParams {
  int bullet_type = 0, pattern = 0;
  float speed = 0, speed_delta = 0, drift_y = 0, drift_y_delta = 0, drift_x = 0,
        drift_x_delta = 0, turn = 0;
  int burst_on = 0, spare = 0, start = 0, end = 0, period = 0, interval = 0;
  float angle = 0;
  int spread = 0;
  float spin = 0;
  int ways = 0;
  int muzzle_x = 0, muzzle_y = 0;
};

// Copies a gun's firing program (everything but the muzzle) between records
// that name its fields alike: a GunParams and a spawn's head, which carries
// gun 0 among its own values.
template <typename To, typename From>
constexpr void CopyGun(To& to, const From& from) {
  to.bullet_type = from.bullet_type;
  to.pattern = from.pattern;
  to.speed = from.speed;
  to.speed_delta = from.speed_delta;
  to.drift_y = from.drift_y;
  to.drift_y_delta = from.drift_y_delta;
  to.drift_x = from.drift_x;
  to.drift_x_delta = from.drift_x_delta;
  to.turn = from.turn;
  to.burst_on = from.burst_on;
  to.spare = from.spare;
  to.start = from.start;
  to.end = from.end;
  to.period = from.period;
  to.interval = from.interval;
  to.angle = from.angle;
  to.spread = from.spread;
  to.spin = from.spin;
  to.ways = from.ways;
}

// The 29 parameters of SpawnEnemyPlain, in order.
struct PlainSpawnParams {
  int type = 0;
  int move_mode = 0;  // low byte, signed: the scripts write 255 for -1, 254 for -2
  float x = 0, y = 0;
  float motion0 = 0, motion1 = 0, motion2 = 0, motion3 = 0, motion4 = 0;
  int bullet_type = 0, pattern = 0;
  float speed = 0, speed_delta = 0, drift_y = 0, drift_y_delta = 0, drift_x = 0,
        drift_x_delta = 0, turn = 0;
  int burst_on = 0, spare = 0, start = 0, end = 0;
  int hp = 0;  // before the difficulty scaling; -1 and -2 are kept
  int period = 0, interval = 0;
  float angle = 0;
  int spread = 0;
  float spin = 0;
  int ways = 0;
};

// The 33 parameters of SpawnEnemy1 (and the head of SpawnEnemy2..5), in order.
struct SpawnParams {
  int type = 0;
  int colour = 0;
  int move_mode = 0;
  float x = 0, y = 0;
  float motion0 = 0, motion1 = 0, motion2 = 0, motion3 = 0, motion4 = 0;
  int bullet_type = 0, pattern = 0;
  float speed = 0, speed_delta = 0, drift_y = 0, drift_y_delta = 0, drift_x = 0,
        drift_x_delta = 0, turn = 0;
  int burst_on = 0, spare = 0, start = 0, end = 0;
  int hp = 0;
  int period = 0, interval = 0;
  float angle = 0;
  int spread = 0;
  float spin = 0;
  int ways = 0;
  int muzzle_x = 0, muzzle_y = 0;
  int item = 0;
};

// Each fills the slot at enemy_cursor (whatever it holds) and moves the
// cursor to the next free slot.
void SpawnEnemyPlain(Game& game, const PlainSpawnParams& p);
void SpawnEnemy1(Game& game, const SpawnParams& p);
void SpawnEnemy2(Game& game, const SpawnParams& p, const GunParams& g1);
void SpawnEnemy3(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2);
void SpawnEnemy4(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2,
                 const GunParams& g3);
void SpawnEnemy5(Game& game, const SpawnParams& p, const GunParams& g1, const GunParams& g2,
                 const GunParams& g3, const GunParams& g4);

// Hit points after the difficulty scaling: the easy settings take 40, 60
// and 80 % of them; -1 and -2 are never scaled.
int ScaleHitPoints(int hp, int difficulty);

// Gun `k` of an enemy as a record, muzzle included.
GunParams GunOf(const Enemy& e, int k);

// Frees every slot and forgets every aim.
void FreeAllEnemies(Game& game);
// Frees one slot; its next enemy aims afresh.
void FreeEnemy(Game& game, int slot);
void ClearGroupMotions(Game& game);
int CountAliveEnemies(const Game& game);
