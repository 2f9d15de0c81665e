// The boss at the end of every stage: an ordinary enemy of a boss type in
// slot 0 that leads group record 0, created at 57000, descending until 57700
// and then hovering, with every gun on an invisible emitter that rides with
// it. Its schedule is a script table (stage/boss*.cpp) that runs only while
// the boss lives, so nothing new appears after its death.
#pragma once

#include <span>

#include "stage/stage_scripts.h"

struct Game;

constexpr double kBossCreateDistance = 57000;
constexpr double kBossHoverDistance = 57700;

// What the framework needs of each stage's boss.
struct BossScript {
  int type;
  int hp;  // before the difficulty scaling
  float descent_vy, hover_amp, hover_rate;
  // Everything after the creation: group-record writes, emitters, parts.
  // These rows run only while the boss lives.
  std::span<const ScriptCall> schedule;
  // Rows that run whether or not the boss still lives: parts that come with
  // the body from the start (boss 5's shields) arrive even when a bomb
  // killed it during its descent.
  std::span<const ScriptCall> unguarded = {};
  // How many group records the hover sets: 1 is the body's alone; 3 also
  // gives it to the shields leading groups 1 and 2, when they already ride
  // beside the body as it starts to hover.
  int hover_groups = 1;
};

// The boss of stage `stage` (1..5); nullptr for a stage without one yet.
const BossScript* StageBoss(int stage);
extern const BossScript kBoss1;
extern const BossScript kBoss2;
extern const BossScript kBoss4;
extern const BossScript kBoss5;
extern const BossScript kBoss3;

// True when some slot holds an alive enemy of `type`.
bool IsBossAlive(const Game& game, int type);

// An invisible emitter, as the boss schedules write them: a follower of
// group 0 that cannot be hit, carrying one gun; x and y are offsets from the
// boss. `plain` makes it with SpawnEnemyPlain.
constexpr ScriptCall Emitter(const GunParams& gun, bool plain = false) {
  ScriptCall e{.op = plain ? SpawnOp::kPlain : SpawnOp::kOne, .type = 16,
               .move_mode = kGroupFollower, .from_leader = true, .hp = kHpUnhittable};
  e.guns[0] = gun;
  return e;
}
// An emitter kind placed at distance `t` and offset (dx, dy).
constexpr ScriptCall EmitAt(ScriptCall kind, double t, float dx, float dy) {
  kind.t = t;
  kind.x = dx;
  kind.y = dy;
  return kind;
}
// The two shields (type 183, leading groups 1 and 2) at the boss's sides,
// `dx` left and right of it and `dy` below, hovering in step with it and
// drifting outwards at `vx`.
void SpawnShields(Game& game, float dx, float dy, float vx);
// The boss's hover from 57700: group 0 (and, by `hover_groups`, the
// shields' groups) stops descending and bobs.
void StartHover(Game& game, const BossScript& boss);

// The boss spawn and boss script of the current stage, once per update.
void UpdateBoss(Game& game);
