// Stage 2's boss through the real stage routine and enemy pass: created once
// in slot 0, descending and bobbing, every row of its schedule creating its
// emitters at their offsets with their guns, the last item carrier, and what
// its death stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss_fight.h"

namespace {

using boss_test::BossFight;
using boss_test::EmitterGun;
using boss_test::ExpectEmitter;
using boss_test::ExpectItemCarrier;
using boss_test::kWhole;

// Hands the shared fight its stage routine, so every test here is driven by UpdateStage2 and not
// by a stand-alone copy of the boss.
struct Boss2Fight : BossFight {
  Boss2Fight() : BossFight(1, UpdateStage2) {}
};

// The emitter kinds' guns, E1..E29. kWhole marks burst_on or interval given
// as the whole step, 2 at 60 Hz.
constexpr EmitterGun kKinds[] = {
    {},  // kinds count from 1
    {10, 1, 0.8f, 0, 0, 0, 0, kWhole, 0, 215, 315, kWhole, 110, 10, 0, 5},
    {10, 1, 0.8f, 0, 0, 0, 0, kWhole, 0, 215, 315, kWhole, 70, 10, 0, 5},
    {11, 2, 0.6f, 0, 0, 0, 0, kWhole, 0, 945, 315, kWhole, 90, 20, 0, 5},
    {12, 1, 0.7f, 0, 0, 0, 0, 158, 0, 300, 500, 30, 60, 30, 0.7f, 5},
    {13, 1, 0.8f, 0, 0, 0, 0, kWhole, 0, 311, 315, kWhole, 90, 20, 0, 18},
    {11, 12, 0.6f, 0, 0, 2, 0.06f, kWhole, 0, 2205, 315, kWhole, 90, 20, 0, 5},
    {12, 1, 0.7f, 0, 0, 0, 0, 315, 0, 400, 500, 30, 60, 30, 0.4f, 5},
    {11, 12, 0.6f, 0, 0, 2, 0.05f, kWhole, 0, 2520, 315, kWhole, 90, 20, 0, 5},
    {11, 12, 0.6f, 0, 0, 2, 0.05f, kWhole, 314, 2520, 315, kWhole, 90, 20, 0, 5},
    {10, 1, 0.8f, 0, 0, 0, 0, kWhole, 314, 2520, 315, kWhole, 110, 20, 0, 5},
    {10, 1, 0.8f, 0, 0, 0, 0, kWhole, 314, 2520, 315, kWhole, 70, 20, 0, 5},
    {11, 2, 0.8f, 0, 0, 0, 0, kWhole, 315, 2205, 315, kWhole, 90, 5, 0, 5},
    {12, 1, 0.9f, 0, 0, 0, 0, kWhole, 315, 2520, 315, kWhole, 90, 20, 0, 5},
    {13, 1, 0.9f, 0, 0, 0, 0, 315, 0, 158, 315, 39, 90, 20, 0.2f, 18},
    {11, 4, 0.6f, 0, 0, 0, 0, 2205, 0, 2205, 2205, 315, 60, 50, 0, 5},
    {13, 1, 0.7f, 0, 0, 0, 0, 315, 0, 315, 315, 52, 90, 30, 0.2f, 12},
    {11, 2, 0.6f, 0, 0, 0, 0, 2205, 311, 2205, 2205, 315, 60, 15, 0, 5},
    {10, 1, 0.7f, 0, 0, 0, 0, kWhole, 315, 2205, 315, kWhole, 90, 20, 0, 5},
    {32, 1, 0.7f, 0, 0, 0, 0, kWhole, 315, 2205, 315, kWhole, 90, 20, 0, 4},
    {11, 2, 0.64f, 0, 0, 0, 0, 2205, 311, 4725, 2205, 315, 60, 15, 0, 5},
    {11, 2, 0.64f, 0, 0, 0, 0, 2205, 311, 472500, 2205, 315, 60, 15, 0, 5},
    {12, 1, 0.7f, 0, 0, 0, 0, kWhole, 315, 4725, 315, kWhole, 90, 20, 0, 5},
    {32, 1, 0.7f, 0, 0, 0, 0, kWhole, 315, 4725, 315, kWhole, 90, 20, 0, 4},
    {10, 1, 1.3f, 0, 0, 0, 0, kWhole, 0, 992250, 315, kWhole, 110, 10, 0, 5},
    {10, 1, 1.3f, 0, 0, 0, 0, kWhole, 0, 992250, 315, kWhole, 70, 10, 0, 5},
    {12, 2, 0.7f, 0, 0, 0, 0, kWhole, 315, 472500, 315, kWhole, 90, 20, 0, 5},
    {32, 2, 0.7f, 0, 0, 0, 0, kWhole, 315, 472500, 315, kWhole, 90, 20, 0, 4},
    {13, 1, 0.7f, 0, 0, 0, 0, kWhole, 0, 992250, 315, kWhole, 90, 60, 0.2f, 6},
    {13, 1, 0.7f, 0, 0, 0, 0, kWhole, 0, 992250, 1260, kWhole, 90, 30, 0.2f, 12},
};

// One enemy expected from a row. The kind indexes kKinds, and the offsets count from the group's
// own position, before the bob is added. For the item carrier the offsets are not compared.
struct Placed {
  int kind;  // 0: the item carrier
  float dx, dy;
};
// One step of the schedule, where t is the scroll distance at which everything in made must appear
// within a single update.
struct Row {
  double t;
  std::vector<Placed> made;  // in the order they are created
};
// The wing tips, the inner pods, the nose and the flanks.
constexpr float kWingX = 96, kWingY = 104, kPodX = 43, kPodY = 70, kNoseY = 110, kFlankX = 64;
// Rows must stay in ascending t, because one fight is run forward through all of them. The order
// inside a row matters too, since enemies are compared index by index with the ones the fight
// created.
const Row kRows[] = {
    {57162.5, {{4, 0, kNoseY}}},
    {57635, {{1, -kWingX, kWingY}, {2, kWingX, kWingY}}},
    {58265, {{1, -kWingX, kWingY}, {2, kWingX, kWingY}, {3, -kPodX, kPodY}}},
    {58423, {{3, kPodX, kPodY}}},
    {58895, {{1, -kWingX, kWingY}, {2, kWingX, kWingY}}},
    {59368, {{4, 0, kNoseY}}},
    {59525, {{5, -kFlankX, 0}, {5, kFlankX, 0}, {6, -kPodX, kPodY}}},
    {59683, {{6, kPodX, kPodY}}},
    {61730, {{7, 0, kNoseY}}},
    {62045,
     {{10, -kWingX, kWingY}, {11, kWingX, kWingY}, {5, -kFlankX, 0}, {5, kFlankX, 0},
      {8, -kPodX, kPodY}}},
    {62203, {{9, kPodX, kPodY}}},
    {64565, {{12, -kPodX, kPodY}, {12, kPodX, kPodY}, {5, -kFlankX, 0}, {5, kFlankX, 0}}},
    {64723, {{13, 0, kNoseY}}},
    {66927.5, {{14, -kFlankX, 0}, {14, kFlankX, 0}}},
    {67085, {{15, -kPodX, kPodY}}},
    {67242.5, {{15, kPodX, kPodY}}},
    {69290, {{16, -kFlankX, 0}, {16, kFlankX, 0}}},
    {69605, {{17, -kPodX, kPodY}, {18, 0, kNoseY}}},
    {69762.5, {{17, kPodX, kPodY}, {19, 0, kNoseY}}},
    {71810, {{16, -kFlankX, 0}, {16, kFlankX, 0}}},
    {72125, {{20, -kPodX, kPodY}, {22, 0, kNoseY}, {24, -kWingX, kWingY}, {25, kWingX, kWingY}}},
    {72282.5, {{20, kPodX, kPodY}, {23, 0, kNoseY}, {24, -kWingX, kWingY}, {25, kWingX, kWingY}}},
    {73385, {{29, -kFlankX, 0}, {29, kFlankX, 0}}},
    {76850, {{16, -kFlankX, 0}, {16, kFlankX, 0}}},
    {77165, {{20, -kPodX, kPodY}, {22, 0, kNoseY}}},
    {77322.5, {{20, kPodX, kPodY}, {23, 0, kNoseY}}},
    {81890, {{16, -kFlankX, 0}, {16, kFlankX, 0}}},
    {82205, {{0, 0, 0}, {21, -kPodX, kPodY}, {26, 0, kNoseY}, {28, -kFlankX, 0}}},
    {82362.5, {{21, kPodX, kPodY}, {27, 0, kNoseY}, {28, kFlankX, 0}}},
};

// Runs to 58400, which is past one full bob, and gathers the creation count, the height on
// reaching the hover distance and the drawn extremes along the way.
TEST(Boss2, ArrivesOnceInSlotZeroDescendsAndBobsDeepAndFast) {
  Boss2Fight fx;
  int created = 0;
  float y_at_hover = 0, lowest = 1e9f, highest = -1e9f;
  while (fx.g.stage.scroll_distance < 58400) {
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    for (int slot : fx.fresh) {
      // The first emitter rows, from 57162.5 on, also fall within this run, so other new enemies
      // have to be passed over.
      if (fx.g.enemies.enemies[slot].type != 140) continue;
      ++created;
      EXPECT_EQ(slot, 0);
      EXPECT_GE(d, kBossCreateDistance);
      // The window is one scroll step wide: the boss must come in the first update that reaches
      // the create distance.
      EXPECT_LT(d, kBossCreateDistance + fx.g.shell.scroll_step);
    }
    // Zero means not recorded yet, so the height is taken once. That works because the expected
    // value is about 55, well away from zero.
    if (d >= kBossHoverDistance && y_at_hover == 0) y_at_hover = fx.Group().y;
    // One bob takes 314.6 units.
    if (d >= 58000 && d < 58000 + 314.6) {
      // The drawn height is sampled because the group's own y leaves the bob out.
      lowest = std::min(lowest, fx.DrawnBossY());
      highest = std::max(highest, fx.DrawnBossY());
    }
  }
  EXPECT_EQ(created, 1);
  const Enemy& boss = fx.Boss();
  EXPECT_EQ(boss.type, 140);
  EXPECT_EQ(boss.move_mode, -1);
  EXPECT_EQ(boss.hp_max, 77000);
  EXPECT_EQ(boss.pattern[0], 0);
  // The descent starts at -127 and covers 0.26 per unit of distance over 700 units: -127 + 182 =
  // 55. The tolerance of 2 allows for updates not landing exactly on the hover distance.
  EXPECT_NEAR(y_at_hover, -127 + 0.26 * 700, 2);
  EXPECT_FLOAT_EQ(fx.Group().amp_y, 20);
  EXPECT_FLOAT_EQ(fx.Group().phase_rate_y, 0.016301f);
  // An amplitude of 20 swings 20 up and 20 down, hence 40. Updates sample the curve in steps and
  // can miss the very peaks, hence the tolerance.
  EXPECT_NEAR(highest - lowest, 40, 1.5);
  // No shadow: every copy of the body is drawn untinted at the body's place.
  const std::vector<enemy_test::DrawCall> bodies = fx.DrawsOf("boss");
  // Without this the loop below would pass on an empty list without checking anything.
  ASSERT_FALSE(bodies.empty());
  for (const enemy_test::DrawCall& d : bodies) {
    EXPECT_EQ(d.tint_r, 255);
    EXPECT_EQ(d.x, bodies.front().x);
    EXPECT_EQ(d.y, bodies.front().y);
  }
}

TEST(Boss2, EveryRowCreatesItsEmittersAtTheirOffsets) {
  Boss2Fight fx;
  const int whole = WholeStep(fx.g);
  size_t busiest = 0;
  double busiest_at = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.t);
    fx.RunTo(row.t);
    // Anything created in the last update of the run-up must belong to a distance short of the
    // row, so the row's own enemies have to come from the single update below.
    ASSERT_TRUE(fx.fresh.empty() || fx.g.stage.scroll_distance < row.t);
    // Taken before the update, as emitters are placed from the position the group had then. While
    // the group is still descending, a later reading could differ by more than the 0.01 allowed.
    const float bx = fx.Group().x, by = fx.Group().y;
    fx.Update();
    // Stops the test on a mismatch, since the loop below indexes fx.made by the row's length.
    ASSERT_EQ(fx.fresh.size(), row.made.size());
    if (row.made.size() > busiest) {
      busiest = row.made.size();
      busiest_at = row.t;
    }
    for (size_t i = 0; i < row.made.size(); ++i) {
      SCOPED_TRACE(i);
      const Enemy& e = fx.made[i];
      if (row.made[i].kind == 0) {
        ExpectItemCarrier(e);
        continue;
      }
      SCOPED_TRACE("E" + std::to_string(row.made[i].kind));
      ExpectEmitter(e, kKinds[row.made[i].kind], whole);
      EXPECT_NEAR(e.x, bx + row.made[i].dx, 0.01);
      EXPECT_NEAR(e.y, by + row.made[i].dy, 0.01);
    }
  }
  // The fullest row is 62045, with two wing tips, two flanks and one pod. The strict comparison
  // above would keep the earliest row in a tie.
  EXPECT_EQ(busiest, 5u);
  EXPECT_EQ(busiest_at, 62045);
  // After the last row nothing new appears, however long the fight runs;
  // the long-lived guns keep firing.
  int later = 0;
  while (fx.g.stage.scroll_distance < 90000) {
    fx.Update();
    later += int(fx.fresh.size());
  }
  EXPECT_EQ(later, 0);
  int bullets = 0;
  for (const EnemyBullet& b : fx.g.bullets.bullets) bullets += b.active != 0;
  EXPECT_GT(bullets, 0);
}

TEST(Boss2, FlankEmittersBobWithTheBody) {
  Boss2Fight fx;
  fx.RunTo(69290);  // E16 at the flanks: six ring bursts over one bob
  float lowest = 1e9f, highest = -1e9f;
  int volleys = 0;
  while (fx.g.stage.scroll_distance < 69290 + 330) {
    // The bullet slots form a ring, so the ones from this cursor up to its value after the update
    // are the bullets just fired. The modulo carries the walk over the end of the array.
    const int cursor = fx.g.bullets.bullet_cursor;
    fx.Update();
    const float bx = fx.Group().x, by = fx.DrawnBossY();
    bool fired = false;
    for (int i = cursor; i != fx.g.bullets.bullet_cursor; i = (i + 1) % kEnemyBulletSlots) {
      const EnemyBullet& b = fx.g.bullets.bullets[i];
      // 13 is the first number in E16's entry of kKinds, while E15 on the pods has 11.
      if (b.type != 13) continue;  // the pods' bullets are not theirs
      fired = true;
      // Each ring leaves a flank at the body's drawn height, bob included.
      EXPECT_NEAR(std::abs(b.x - bx), 64, 1);
      EXPECT_NEAR(b.y, by, 1);
      lowest = std::min(lowest, b.y);
      highest = std::max(highest, b.y);
    }
    // Adds at most one per update, so the rings of both flanks fired together count as a single
    // volley.
    volleys += fired;
  }
  EXPECT_EQ(volleys, 6);
  // The full swing is 40, but six volleys need not fall on its extremes, so 30 is enough to show
  // that the guns moved.
  EXPECT_GT(highest - lowest, 30);
}

TEST(Boss2, DefeatClearsTheStageWithItsBonusAndStopsTheSchedule) {
  // The first kill comes early in the descent, the second in mid-schedule, and the third past
  // 100000, where the bonus has run out.
  for (double kill_at : {57400.0, 60000.0, 101000.0}) {
    SCOPED_TRACE(kill_at);
    Boss2Fight fx;
    fx.RunTo(kill_at);
    const float score_before = fx.g.score.stage_score;
    fx.KillBoss();
    const double d = fx.g.stage.scroll_distance;
    EXPECT_EQ(fx.g.frame.game_over, kStageCleared);
    // The bonus shrinks by one per unit of distance: a kill near 60000 leaves about 40000, and at
    // 101000 the difference is negative and is held at 0.
    EXPECT_EQ(fx.g.frame.boss_bonus, std::max(0, int(100000 - d)));
    // The 20000 is due even at 101000, where the bonus is 0. It is a lower bound, so other points
    // scored in the same step do no harm.
    EXPECT_GE(fx.g.score.stage_score, score_before + 20000);
    EXPECT_EQ(fx.CountAlive(16), 0);
    int later = 0;
    // 83000 lies beyond the last row at 82362.5, so all remaining rows get their chance to fire.
    // After the kill at 101000 the loop does not run at all.
    while (fx.g.stage.scroll_distance < 83000) {
      fx.Update();
      later += int(fx.fresh.size());
    }
    EXPECT_EQ(later, 0);
    // Even at 83000 the group still has its descent speed and no bob, so the change to hovering
    // stops with the boss just as the emitter rows do.
    if (kill_at < kBossHoverDistance) {
      EXPECT_EQ(fx.Group().phase_rate_y, 0);  // it never started to hover
      EXPECT_FLOAT_EQ(fx.Group().vy, 0.26f);
    }
  }
}

}  // namespace
