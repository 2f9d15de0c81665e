/*
 * Turns script rows into spawn calls or events as the stage's distance passes them. The current
 * stage selects a table, every row is tested against this update's distance, and a matching row is
 * filled in with values known only at that moment: the whole step, the ground speed and the
 * leader's position. The result goes to the spawn function for the row's number of guns. No
 * position in the table is remembered, so the distance alone decides what fires.
 */
#include "stage/stage_scripts.h"

#include <algorithm>

#include "shell/frame_timing.h"
#include "shell/game.h"
#include "stage/stage_script_tables.h"

namespace {

GunParams WithWholeStep(GunParams g, int whole) {
  if (g.burst_on == kWholeStep) g.burst_on = whole;
  if (g.interval == kWholeStep) g.interval = whole;
  return g;
}

// The head of a spawn: position, motion and gun 0 (whose values the spawn
// operations take inside the head).
template <typename Head>
void FillHead(Head& h, const ScriptCall& row, const GunParams& g0, float x, float y, float motion0) {
  h.type = row.type;
  h.move_mode = row.move_mode;
  h.x = x;
  h.y = y;
  h.motion0 = motion0;
  h.motion1 = row.motion1;
  h.motion2 = row.motion2;
  h.motion3 = row.motion3;
  h.motion4 = row.motion4;
  CopyGun(h, g0);
  h.hp = row.hp;
}

}  // namespace

int WholeStep(const Game& game) { return std::max(1, int(game.shell.scroll_step)); }

void SpawnScriptRow(Game& game, const ScriptCall& row) {
  // An event row ends here, so its spawn fields have no effect.
  if (row.event) {
    row.event(game);
    return;
  }
  const int whole = WholeStep(game);
  GunParams guns[kGuns];
  // Works on copies, leaving the constant table with its kWholeStep markers for the next run.
  for (int k = 0; k < GunCount(row.op); ++k) guns[k] = WithWholeStep(row.guns[k], whole);

  float x = row.x, y = row.y;
  if (row.from_leader) {
    const EnemyGroupMotion& leader = game.enemies.group_motion[0];
    x += leader.x;
    y += leader.y;
  }
  const float motion0 = row.ground ? float(GroundSpeed(game, game.shell.scroll_step)) : row.motion0;

  // Plain spawns take a smaller parameter set, without the colour, muzzle and item filled in
  // below.
  if (row.op == SpawnOp::kPlain) {
    PlainSpawnParams p;
    FillHead(p, row, guns[0], x, y, motion0);
    SpawnEnemyPlain(game, p);
    return;
  }
  SpawnParams p;
  FillHead(p, row, guns[0], x, y, motion0);
  p.colour = row.colour;
  p.muzzle_x = guns[0].muzzle_x;
  p.muzzle_y = guns[0].muzzle_y;
  p.item = row.item;
  switch (row.op) {
    case SpawnOp::kOne: SpawnEnemy1(game, p); break;
    case SpawnOp::kTwo: SpawnEnemy2(game, p, guns[1]); break;
    case SpawnOp::kThree: SpawnEnemy3(game, p, guns[1], guns[2]); break;
    case SpawnOp::kFour: SpawnEnemy4(game, p, guns[1], guns[2], guns[3]); break;
    case SpawnOp::kFive: SpawnEnemy5(game, p, guns[1], guns[2], guns[3], guns[4]); break;
    case SpawnOp::kPlain: break;
  }
}

// A row fires when its threshold lies in (d - step, d]. With a step of 2, a row at 101 is passed
// over at d = 100 and fires at d = 102, so thresholds need not be multiples of the step.
void FireScriptRows(Game& game, std::span<const ScriptCall> rows) {
  const double d = game.stage.scroll_distance;
  const double step = game.shell.scroll_step;
  for (const ScriptCall& row : rows)
    if (row.t <= d && d < row.t + step) SpawnScriptRow(game, row);
}

std::span<const ScriptCall> StageScript(int stage) {
  switch (stage) {
    case 1: return kStage1Script;
    case 2: return kStage2Script;
    case 4: return kStage4Script;
    case 5: return kStage5Script;
    case 3: return kStage3Script;
    default: return {};
  }
}

void RunStageScript(Game& game) { FireScriptRows(game, StageScript(game.shell.stage_index + 1)); }
