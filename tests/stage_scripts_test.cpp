// The script mechanism: the one-step firing window at any refresh rate,
// the order of rows that share a distance, the values a row takes when it
// fires (ground speed, whole step, the boss's position) and how a row's
// fields reach the enemy record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemy_fixture.h"
#include "shell/frame_timing.h"
#include "stage/boss.h"
#include "stage/stage_routines.h"
#include "stage/stage_scripts.h"

namespace {

using enemy_test::EnemyFixture;

// Distances from D = 0 up to `until`, a step at a time, firing `rows` at
// each; returns the type of every spawn in the order they happened.
std::vector<int> RunRows(EnemyFixture& fx, std::span<const ScriptCall> rows, double until) {
  std::vector<int> fired;
  Game& g = fx.g;
  g.stage.scroll_distance = 0;
  while (g.stage.scroll_distance < until) {
    g.stage.scroll_distance += g.shell.scroll_step;
    FireScriptRows(g, rows);
    for (Enemy& e : g.enemies.enemies)
      if (e.state == kEnemyAlive) {
        fired.push_back(e.type);
        e.state = kEnemyFree;  // keep the table empty so the cursor stays put
      }
    g.enemies.enemy_cursor = 0;
  }
  return fired;
}

TEST(StageScript, EveryRowFiresExactlyOnceAtAnyRefreshRate) {
  // Thresholds on, just off and between the steps of every rate.
  constexpr ScriptCall rows[] = {{.t = 1700, .type = 1}, {.t = 1701.5, .type = 2},
                                 {.t = 2000, .type = 3}, {.t = 57635, .type = 4},
                                 {.t = 58423, .type = 5}, {.t = 3, .type = 6}};
  for (double hz : {60.0, 59.94, 75.0, 120.0, 144.0, 240.0, 30.0}) {
    SCOPED_TRACE(hz);
    EnemyFixture fx;
    SetTimeStep(fx.g, hz);
    std::vector<int> fired = RunRows(fx, rows, 60000);
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(StageScript, RowsOfOneDistanceFireTogetherInTableOrder) {
  EnemyFixture fx;
  Game& g = fx.g;
  constexpr ScriptCall rows[] = {{.t = 500, .type = 7}, {.t = 400, .type = 8},
                                 {.t = 500, .type = 9}, {.t = 500, .type = 10}};
  // Slot 1 is taken, so the second enemy of the group skips it.
  g.enemies.enemies[1].state = kEnemyAlive;
  g.enemies.enemies[1].type = 99;
  g.enemies.enemy_cursor = 0;
  g.stage.scroll_distance = 500.5;
  FireScriptRows(g, rows);
  EXPECT_EQ(g.enemies.enemies[0].type, 7);
  EXPECT_EQ(g.enemies.enemies[1].type, 99);
  EXPECT_EQ(g.enemies.enemies[2].type, 9);
  EXPECT_EQ(g.enemies.enemies[3].type, 10);
  EXPECT_EQ(g.enemies.enemy_cursor, 4);
  // The window is one step wide: a step later nothing fires again.
  g.stage.scroll_distance += g.shell.scroll_step;
  FireScriptRows(g, rows);
  EXPECT_EQ(CountAliveEnemies(g), 4);
}

TEST(StageScript, ComputedValuesAtTheMomentARowFires) {
  struct Case {
    int stage;
    double hz;
    float terrain_speed, map_speed;
    float ground;
    int whole;
  };
  const Case cases[] = {
      // terrain_speed / (step x parallax 1.2) in stages 1, 2, 4, 5
      {1, 60, 0.34714678f, 0, 0.34714678f / (2.04204f * 1.2f), 2},
      {4, 60, 0.5f, 0, 0.5f / (2.04204f * 1.2f), 2},
      // map_speed / step in stage 3
      {3, 60, 0.9f, 0.34714678f, 0.34714678f / 2.04204f, 2},
      {1, 30, 0.6f, 0, 0.6f / (4.08408f * 1.2f), 4},
      // Above 122 Hz the step is below 1: the whole step stays 1.
      {1, 144, 0.1f, 0, 0.1f / (0.850850f * 1.2f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 1000 + c.hz);
    EnemyFixture fx;
    Game& g = fx.g;
    SetTimeStep(g, c.hz);
    g.shell.stage_index = int8_t(c.stage - 1);
    g.stage.terrain_speed = c.terrain_speed;
    g.stage.terrain_parallax = 1.2f;
    g.stage.map_speed = c.map_speed;
    EXPECT_NEAR(GroundSpeed(g, g.shell.scroll_step), c.ground, 1e-5);
    EXPECT_EQ(WholeStep(g), c.whole);

    g.enemies.group_motion[0].x = 300;
    g.enemies.group_motion[0].y = 90;
    ScriptCall row{.type = 54, .move_mode = 1, .x = -52, .y = 44, .motion0 = 9, .ground = true,
                   .from_leader = true};
    row.guns[0] = {.pattern = 2, .burst_on = kWholeStep, .period = 315, .interval = kWholeStep};
    SpawnScriptRow(g, row);
    const Enemy& e = g.enemies.enemies[0];
    EXPECT_FLOAT_EQ(e.motion0, GroundSpeed(g, g.shell.scroll_step));
    EXPECT_EQ(e.burst_on[0], c.whole);
    EXPECT_EQ(e.interval[0], c.whole);
    EXPECT_EQ(e.period[0], 315);
    EXPECT_FLOAT_EQ(e.x, 248);
    EXPECT_FLOAT_EQ(e.y, 134);
  }
}

TEST(StageScript, EveryFieldOfARowReachesItsGun) {
  EnemyFixture fx(0);  // EASY: hit points at 60 %
  Game& g = fx.g;
  ScriptCall row{.op = SpawnOp::kFive, .type = 122, .colour = 1, .move_mode = 1, .x = 256,
                 .y = -128, .motion0 = 0.21f, .motion1 = -0.000085f, .motion2 = 0.02f,
                 .hp = 7200, .item = 1};
  for (int k = 0; k < kGuns; ++k)
    row.guns[k] = {.bullet_type = 10 + k, .pattern = 2, .speed = 0.1f * k, .burst_on = 100 + k,
                   .start = k, .end = 2000 + k, .period = 600 + k, .interval = 30 + k,
                   .angle = 90.0f + k, .spread = k, .ways = 3 + k, .muzzle_x = -10 * k,
                   .muzzle_y = 5 * k};
  SpawnScriptRow(g, row);
  const Enemy& e = g.enemies.enemies[0];
  EXPECT_EQ(e.type, 122);
  EXPECT_EQ(e.colour, 1);
  EXPECT_EQ(e.item, 1);
  EXPECT_EQ(e.hp, 4320);
  EXPECT_FLOAT_EQ(e.motion2, 0.02f);
  for (int k = 0; k < kGuns; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(e.bullet_type[k], 10 + k);
    EXPECT_EQ(e.burst_on[k], 100 + k);
    EXPECT_EQ(e.end[k], 2000 + k);
    EXPECT_EQ(e.period[k], 600 + k);
    EXPECT_EQ(e.interval[k], 30 + k);
    EXPECT_FLOAT_EQ(e.angle[k], 90.0f + k);
    EXPECT_EQ(e.ways[k], 3 + k);
    EXPECT_EQ(e.muzzle_x[k], -10 * k);
    EXPECT_EQ(e.muzzle_y[k], 5 * k);
  }

  // A plain spawn takes one gun and no colour, muzzle or item; a row with
  // fewer guns leaves the others silent.
  struct Case {
    SpawnOp op;
    int guns;
  };
  for (Case c : {Case{SpawnOp::kPlain, 1}, Case{SpawnOp::kOne, 1}, Case{SpawnOp::kThree, 3}}) {
    g.enemies.enemy_cursor = 0;
    g.enemies.enemies[0] = Enemy{};
    ScriptCall r = row;
    r.op = c.op;
    SpawnScriptRow(g, r);
    const Enemy& s = g.enemies.enemies[0];
    for (int k = 0; k < kGuns; ++k) EXPECT_EQ(s.pattern[k] != 0, k < c.guns) << k;
    EXPECT_EQ(s.item, c.op == SpawnOp::kPlain ? 0 : 1);
    EXPECT_EQ(s.colour, c.op == SpawnOp::kPlain ? 0 : 1);
    EXPECT_EQ(s.muzzle_y[0], 0);
  }
}

TEST(StageScript, AnEventRowRunsInsteadOfASpawn) {
  EnemyFixture fx;
  static int runs;
  runs = 0;
  const ScriptCall rows[] = {{.t = 100, .type = 5, .event = [](Game&) { ++runs; }}};
  fx.g.stage.scroll_distance = 101;
  FireScriptRows(fx.g, rows);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(CountAliveEnemies(fx.g), 0);
}

// The BEAT MACHINE jumps to the warning on its first update: no row before
// the boss fires, and the boss still arrives at 57000.
TEST(StageScript, BeatMachineSkipsEveryRowBeforeTheBoss) {
  EnemyFixture fx;
  Game& g = fx.g;
  SetUpBeatMachine(g, 0);
  g.stage.scroll_distance = 0;
  while (g.stage.scroll_distance < kBossCreateDistance - 10) {
    UpdateStage1(g);
    ASSERT_EQ(CountAliveEnemies(g), 0) << g.stage.scroll_distance;
  }
  while (g.stage.scroll_distance < kBossCreateDistance + 10) UpdateStage1(g);
  EXPECT_EQ(CountAliveEnemies(g), 1);
  EXPECT_EQ(g.enemies.enemies[0].type, 90);
}

}  // namespace
