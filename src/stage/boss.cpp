/*
 * Brings the stage's boss on at its creation distance and then feeds its script tables to the row
 * runner on every update. UpdateBoss picks the BossScript by stage, spawns the body as leader of
 * group 0, runs the unguarded rows, and runs the schedule only while an enemy of the boss's type
 * is alive. Scripts reach StartHover and SpawnShields through event rows, and both steer through
 * the shared group-motion records.
 */
#include "stage/boss.h"

#include "shell/game.h"

namespace {

// The body's own gun never fires; the bosses keep its other values as a
// spare program.
constexpr GunParams kSilentBodyGun{.speed = 0.5f, .speed_delta = 0.0009f, .turn = -0.07f,
                                   .burst_on = 100, .start = 300, .end = 3800, .period = 200,
                                   .interval = 34, .angle = -90, .spread = 40, .spin = 0.1f,
                                   .ways = 8};

void CreateBoss(Game& game, const BossScript& boss) {
  game.enemies.enemy_cursor = 0;  // the boss always takes slot 0
  ScriptCall body{.op = SpawnOp::kPlain, .type = boss.type, .move_mode = kGroupLeader, .x = 320,
                  .y = -127, .hp = boss.hp};
  body.guns[0] = kSilentBodyGun;
  SpawnScriptRow(game, body);
  EnemyGroupMotion& g = game.enemies.group_motion[0];
  g.vy = boss.descent_vy;
  // With a phase rate of 0 the bob stands still during the descent; StartHover sets it going.
  g.amp_y = 10;
  g.phase_rate_y = 0;
}

}  // namespace

const BossScript* StageBoss(int stage) {
  switch (stage) {
    case 1: return &kBoss1;
    case 2: return &kBoss2;
    case 4: return &kBoss4;
    case 5: return &kBoss5;
    case 3: return &kBoss3;
    default: return nullptr;
  }
}

bool IsBossAlive(const Game& game, int type) {
  for (const Enemy& e : game.enemies.enemies)
    if (e.type == type && e.state == kEnemyAlive) return true;
  return false;
}

void StartHover(Game& game, const BossScript& boss) {
  for (int k = 0; k < boss.hover_groups; ++k) {
    EnemyGroupMotion& g = game.enemies.group_motion[k];
    g.vy = 0;
    g.amp_y = boss.hover_amp;
    g.phase_rate_y = boss.hover_rate;
  }
}

void SpawnShields(Game& game, float dx, float dy, float vx) {
  EnemyTable& t = game.enemies;
  for (int group : {1, 2}) {
    const float side = group == 1 ? -1.0f : 1.0f;
    ScriptCall shield{.op = SpawnOp::kPlain, .type = 183, .move_mode = kGroupLeader, .x = dx * side,
                      .y = dy, .motion0 = float(group), .from_leader = true, .hp = kHpShield};
    shield.guns[0] = kSilentBodyGun;
    shield.guns[0].bullet_type = 5;
    SpawnScriptRow(game, shield);
    // Taking over the body's speed, amplitude, rate and phase makes the shields bob in step with
    // it from the start.
    const EnemyGroupMotion& body = t.group_motion[0];
    EnemyGroupMotion& g = t.group_motion[group];
    g.vy = body.vy;
    g.amp_y = body.amp_y;
    g.phase_rate_y = body.phase_rate_y;
    g.phase_y = body.phase_y;
    g.vx = vx * side;
  }
}

void UpdateBoss(Game& game) {
  const BossScript* boss = StageBoss(game.shell.stage_index + 1);
  if (!boss) return;
  // The window below is half open and one scroll step wide, so a distance advancing by that step
  // hits it once: with a step of 4, 56998 misses, 57002 creates the boss and 57006 misses.
  const double d = game.stage.scroll_distance;
  if (kBossCreateDistance <= d && d < kBossCreateDistance + game.shell.scroll_step)
    CreateBoss(game, *boss);
  FireScriptRows(game, boss->unguarded);
  if (IsBossAlive(game, boss->type)) FireScriptRows(game, boss->schedule);
}
