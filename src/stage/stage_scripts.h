// Stage scripts: each stage's enemies, as data. One table per stage, one row
// per spawn call, in the order the script runs them; a row fires on the one
// update whose distance step passes its threshold. The boss schedules are
// tables of the same rows (stage/boss*.cpp).
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "enemy/enemy_table.h"

struct Game;

// Which spawn operation a row calls; kOne..kFive carry that many guns.
enum class SpawnOp : uint8_t { kPlain, kOne, kTwo, kThree, kFour, kFive };

// A gun's burst_on or interval written as this takes the whole step of the
// moment the row fires: with both, a gun fires one volley per period at any
// refresh rate.
constexpr int kWholeStep = std::numeric_limits<int>::min();

// One spawn call and the distance it fires at.
struct ScriptCall {
  double t = 0;
  SpawnOp op = SpawnOp::kOne;
  int type = 0, colour = 0;
  int move_mode = kMoveNone;  // a MoveMode
  float x = 0, y = 0;
  float motion0 = 0, motion1 = 0, motion2 = 0, motion3 = 0, motion4 = 0;
  // motion0 is the ground's speed when the row fires, so a ground enemy
  // rides the terrain.
  bool ground = false;
  // x and y are offsets from the boss's group position.
  bool from_leader = false;
  int hp = 0, item = 0;
  GunParams guns[kGuns] = {};
  // When set, the row runs this script event instead of a spawn: the boss
  // scripts steer their group records and deploy parts this way.
  void (*event)(Game&) = nullptr;
};

// The number of guns a row's operation fills.
constexpr int GunCount(SpawnOp op) { return op == SpawnOp::kPlain ? 1 : int(op); }

// A gun moved to another muzzle: most multi-gun rows repeat one gun at two
// muzzles.
constexpr GunParams AtMuzzle(GunParams g, int muzzle_x, int muzzle_y) {
  g.muzzle_x = muzzle_x;
  g.muzzle_y = muzzle_y;
  return g;
}

// The values a row may take from the moment it fires.
// The update's step as a whole number, at least 1 so that a gun timed by it
// still fires above 122 Hz, where the step is below one unit.
int WholeStep(const Game& game);

// Runs every row of `rows` whose threshold lies in [D, D + step), D being
// this update's scroll distance, in table order.
void FireScriptRows(Game& game, std::span<const ScriptCall> rows);
// Makes one row's spawn call now.
void SpawnScriptRow(Game& game, const ScriptCall& row);

// The script of stage `stage` (1..5) before its boss.
std::span<const ScriptCall> StageScript(int stage);

// Fires the entries of the current stage whose threshold this update's
// distance step passed.
void RunStageScript(Game& game);
