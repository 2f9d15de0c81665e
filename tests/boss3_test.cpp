// Stage 3's boss through the real stage routine and enemy pass: created once
// in slot 0, descending and bobbing slowly, every row of its schedule
// creating its emitters at their offsets with their guns, the last item
// carrier, and what its death stops.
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

struct Boss3Fight : BossFight {
  Boss3Fight()
      : BossFight(2, [](Game& g) {
          UpdateStage3(g);
          UpdateStage3Bands(g);
        }) {}
};

// The emitter kinds' guns, E1..E32, as boss 3 is designed. kWhole marks
// burst_on or interval given as the whole step, 2 at 60 Hz.
constexpr EmitterGun kKinds[] = {
    {},  // kinds count from 1
    {4, 1, 0.6f, 0, 0, 0, 0, 159, 0, 630, 315, 20, 90, 10, 0, 1},
    {4, 1, 0.6f, 0, 0, 0, 0, 159, 0, 430, 315, 20, 90, 10, 0, 1},
    {2, 2, 0.6f, 0, 0, 0, 0, 159, 0, 630, 315, 20, 90, 10, 0, 1},
    {2, 2, 0.6f, 0, 0, 0, 0, 159, 0, 430, 315, 20, 90, 10, 0, 1},
    {5, 2, 0.7f, 0, 0, 0, 0, 119, 0, 630, 315, 20, 90, 20, 0, 2},
    {5, 2, 0.7f, 0, 0, 0, 0, 119, 0, 430, 315, 20, 90, 20, 0, 2},
    {4, 1, 0.6f, 0, 0, 0, 0, 159, 0, 630, 315, 20, 90, 10, 0, 2},
    {6, 2, 0.7f, 0, 0, 0, 0, 119, 0, 630, 315, 20, 90, 20, 0, 3},
    {6, 2, 0.7f, 0, 0, 0, 0, 119, 0, 430, 315, 20, 90, 20, 0, 3},
    {11, 2, 0.9f, 0, 0, 0, 0, 118, 0, 300, 500, 15, 60, 20, 0, 1},
    {7, 1, 1.3f, 0, 0, 0, 0, 157, 0, 10080, 1260, 10, 67, 10, 0.35f, 1},
    {7, 1, 1.3f, 0, 0, 0, 0, 157, 0, 10080, 1260, 10, 112, 10, -0.35f, 1},
    {10, 2, 1.3f, 0, 0, 0, 0, kWhole, 0, 5040, 1260, kWhole, 90, 10, 0, 35},
    {11, 2, 1.3f, 0, 0, 0, 0, kWhole, 0, 5040, 1260, kWhole, 90, 10, 0, 35},
    {10, 2, 1.3f, 0, 0, 0, 0, kWhole, 0, 5040, 1260, kWhole, 90, 7, 0, 5},
    {11, 2, 1.3f, 0, 0, 0, 0, kWhole, 0, 5040, 1260, kWhole, 90, 7, 0, 5},
    {10, 2, 1.0f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 7, 0, 5},
    {11, 2, 1.0f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 9, 0, 5},
    {10, 2, 1.0f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 11, 0, 5},
    {11, 2, 1.0f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 13, 0, 5},
    {31, 2, 1.2f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 9, 0, 1},
    {31, 2, 1.2f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 9, 0, 2},
    {31, 2, 1.2f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 9, 0, 3},
    {31, 2, 1.2f, 0, 0, 0, 0, kWhole, 0, 4410, 630, kWhole, 90, 9, 0, 4},
    {10, 2, 0.7f, 0, 0, 0, 0, kWhole, 0, 504000, 1260, kWhole, 90, 10, 0, 5},
    {11, 2, 0.7f, 0, 0, 0, 0, kWhole, 0, 504000, 1260, kWhole, 90, 10, 0, 5},
    {5, 1, 0.7f, 0, 0, 0, 0, 157, 0, 1512000, 1260, 30, 67, 10, 0.35f, 1},
    {4, 1, 0.7f, 0, 0, 0, 0, 157, 0, 1512000, 1260, 30, 67, 10, 0.35f, 1},
    {5, 1, 0.7f, 0, 0, 0, 0, 157, 0, 1512000, 1260, 30, 112, 10, -0.35f, 1},
    {4, 1, 0.7f, 0, 0, 0, 0, 157, 0, 1512000, 1260, 30, 112, 10, -0.35f, 1},
    {5, 1, 0.6f, 0, 0, 0, 0, 79, 0, 1512000, 315, 20, 90, 10, 0, 1},
    {5, 1, 0.6f, 0, 0, 0, 0, 79, 0, 1032000, 315, 20, 90, 10, 0, 1},
};

struct Placed {
  int kind;  // 0: the item carrier
  float dx, dy;
};
struct Row {
  double t;
  std::vector<Placed> made;  // in the order they are created
};
// The rows under the body (inner, middle, outer), the nose and the flanks.
constexpr float kInX = 14, kInY = 118, kMidX = 40, kMidY = 102, kOutX = 76, kOutY = 96;
constexpr float kNoseY = 110, kFlankX = 64;
const Row kRows[] = {
    {57635, {{1, -kInX, kInY}, {1, kInX, kInY}, {1, -kOutX, kOutY}, {1, kOutX, kOutY}}},
    {57792.5, {{1, -kMidX, kMidY}, {2, kMidX, kMidY}}},
    {58265, {{1, -kOutX, kOutY}, {1, kOutX, kOutY}, {3, -kInX, kInY}, {3, kInX, kInY}}},
    {58422.5, {{3, -kMidX, kMidY}, {4, kMidX, kMidY}}},
    {58895, {{5, -kInX, kInY}, {5, kInX, kInY}, {7, -kOutX, kOutY}, {7, kOutX, kOutY}}},
    {59052.5, {{5, -kMidX, kMidY}, {6, kMidX, kMidY}}},
    {59525, {{7, -kOutX, kOutY}, {7, kOutX, kOutY}, {8, -kInX, kInY}, {8, kInX, kInY}}},
    {59682.5, {{9, kMidX, kMidY}, {8, -kMidX, kMidY}}},
    {60155, {{5, -kInX, kInY}, {5, kInX, kInY}, {7, -kOutX, kOutY}, {7, kOutX, kOutY}}},
    {60312.5, {{5, -kMidX, kMidY}, {6, kMidX, kMidY}}},
    {61887.5, {{10, 0, kNoseY}}},
    {62045, {{11, kOutX, kOutY}}},  // the right side only
    {62202.5, {{12, -kOutX, kOutY}, {12, kOutX, kOutY}}},
    {62360, {{11, -kOutX, kOutY}, {11, kOutX, kOutY}}},
    {62517.5, {{12, -kOutX, kOutY}, {12, kOutX, kOutY}}},
    {62675, {{13, -kFlankX, 0}}},
    {62832.5, {{14, kFlankX, 0}}},
    {62990, {{13, -kFlankX, 0}}},
    {63147.5, {{14, kFlankX, 0}}},
    {67715, {{15, -kFlankX, 0}}},
    {67872.5, {{16, kFlankX, 0}}},
    {68030, {{15, -kFlankX, 0}}},
    {68187.5, {{16, kFlankX, 0}}},
    {72755, {{17, -kFlankX, 0}, {21, -kFlankX, 0}}},
    {72912.5, {{18, kFlankX, 0}, {22, kFlankX, 0}}},
    {73070, {{19, -kFlankX, 0}, {23, -kFlankX, 0}}},
    {73227.5, {{20, kFlankX, 0}, {24, kFlankX, 0}}},
    {77165, {{27, -kOutX, kOutY}, {28, kOutX, kOutY}, {31, -kInX, kInY}, {31, kInX, kInY}}},
    {77322.5, {{29, -kOutX, kOutY}, {30, kOutX, kOutY}, {31, -kMidX, kMidY}, {32, kMidX, kMidY}}},
    {77480, {{27, -kOutX, kOutY}, {28, kOutX, kOutY}}},
    {77637.5, {{29, -kOutX, kOutY}, {30, kOutX, kOutY}}},
    {77795, {{25, -kFlankX, 0}}},
    {77952.5, {{26, kFlankX, 0}}},
    {78110, {{25, -kFlankX, 0}}},
    {78267.5, {{26, kFlankX, 0}}},
    {80630, {{0, 0, 0}}},
};

TEST(Boss3, ArrivesOnceInSlotZeroDescendsAndBobsSlowly) {
  Boss3Fight fx;
  int created = 0;
  float y_at_hover = 0, lowest = 1e9f, highest = -1e9f;
  while (fx.g.stage.scroll_distance < 58700) {
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    for (int slot : fx.fresh) {
      if (fx.g.enemies.enemies[slot].type != 141) continue;
      ++created;
      EXPECT_EQ(slot, 0);
      EXPECT_GE(d, kBossCreateDistance);
      EXPECT_LT(d, kBossCreateDistance + fx.g.shell.scroll_step);
    }
    if (d >= kBossHoverDistance && y_at_hover == 0) y_at_hover = fx.Group().y;
    // One bob takes 629.2 units.
    if (d >= 58000 && d < 58000 + 629.2) {
      lowest = std::min(lowest, fx.DrawnBossY());
      highest = std::max(highest, fx.DrawnBossY());
    }
  }
  EXPECT_EQ(created, 1);
  const Enemy& boss = fx.Boss();
  EXPECT_EQ(boss.type, 141);
  EXPECT_EQ(boss.move_mode, -1);
  EXPECT_EQ(boss.hp_max, 88000);
  EXPECT_EQ(boss.pattern[0], 0);
  EXPECT_NEAR(y_at_hover, -127 + 0.26 * 700, 2);
  EXPECT_FLOAT_EQ(fx.Group().vy, 0);
  EXPECT_FLOAT_EQ(fx.Group().amp_y, 16);
  EXPECT_FLOAT_EQ(fx.Group().phase_rate_y, 0.0081505f);
  EXPECT_NEAR(highest - lowest, 32, 1.5);
}

TEST(Boss3, PartsAreDrawnWithTheBody) {
  Boss3Fight fx;
  fx.RunTo(58500);
  fx.Update();
  const std::vector<enemy_test::DrawCall> bodies = fx.DrawsOf("boss");
  ASSERT_FALSE(bodies.empty());
  const int x = bodies.front().x + 128, y = bodies.front().y + 128;
  // Wings at (x - 96, y - 32) and mirrored at (x + 32, y - 32); inner parts
  // at (x - 64, y - 16) and (x, y - 16); outer parts at (x - 128, y - 48)
  // and (x + 64, y - 48).
  const struct {
    const char* part;
    int left_x, right_x, top;
  } parts[] = {{"part1", x - 96, x + 32, y - 32},
               {"part2", x - 64, x, y - 16},
               {"part2", x - 128, x + 64, y - 48}};
  for (const auto& p : parts) {
    bool left = false, right = false;
    for (const enemy_test::DrawCall& d : fx.DrawsOf(p.part)) {
      // Coordinates are truncated toward zero, so a body drawn above the
      // screen's top edge may land a pixel lower than its parts.
      left |= d.x == p.left_x && std::abs(d.y - p.top) <= 1;
      right |= d.x == p.right_x && std::abs(d.y - p.top) <= 1;
    }
    EXPECT_TRUE(left) << p.part << " at " << p.left_x << "," << p.top;
    EXPECT_TRUE(right) << p.part << " at " << p.right_x << "," << p.top;
  }
}

TEST(Boss3, EveryRowCreatesItsEmittersAtTheirOffsets) {
  Boss3Fight fx;
  const int whole = WholeStep(fx.g);
  size_t busiest = 0;
  double busiest_at = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.t);
    fx.RunTo(row.t);
    ASSERT_TRUE(fx.fresh.empty() || fx.g.stage.scroll_distance < row.t);
    const float bx = fx.Group().x, by = fx.Group().y;
    fx.Update();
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
  // Four emitters at once, first on the beat before the hover.
  EXPECT_EQ(busiest, 4u);
  EXPECT_EQ(busiest_at, 57635);
  // After the last row nothing new appears, however long the fight runs;
  // E25 to E32 keep firing.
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

TEST(Boss3, FlankRingsBobWithTheBody) {
  Boss3Fight fx;
  // E13 on the left flank at 62675 and again at 62990: each fires a ring of
  // 35 large rounds when it appears and again a period (1260) later.
  fx.RunTo(62675);
  int rings = 0;
  while (fx.g.stage.scroll_distance < 62675 + 1270) {
    const int cursor = fx.g.bullets.bullet_cursor;
    fx.Update();
    const float bx = fx.Group().x, by = fx.DrawnBossY();
    int fired = 0;
    for (int i = cursor; i != fx.g.bullets.bullet_cursor; i = (i + 1) % kEnemyBulletSlots) {
      const EnemyBullet& b = fx.g.bullets.bullets[i];
      if (b.type != 10) continue;
      ++fired;
      // Each ring leaves the left flank at the body's drawn height.
      EXPECT_NEAR(b.x, bx - 64, 1);
      EXPECT_NEAR(b.y, by, 1);
    }
    if (fired) {
      ++rings;
      EXPECT_EQ(fired, 35);
    }
  }
  EXPECT_EQ(rings, 3);
}

TEST(Boss3, DefeatClearsTheStageWithItsBonusAndStopsTheSchedule) {
  for (double kill_at : {57400.0, 60000.0, 101000.0}) {
    SCOPED_TRACE(kill_at);
    Boss3Fight fx;
    fx.RunTo(kill_at);
    const float score_before = fx.g.score.stage_score;
    fx.KillBoss();
    const double d = fx.g.stage.scroll_distance;
    EXPECT_EQ(fx.g.frame.game_over, kStageCleared);
    EXPECT_EQ(fx.g.frame.boss_bonus, std::max(0, int((100000 - d) * 2)));
    EXPECT_GE(fx.g.score.stage_score, score_before + 40000);
    EXPECT_EQ(fx.CountAlive(16), 0);
    int later = 0;
    while (fx.g.stage.scroll_distance < 81000) {
      fx.Update();
      later += int(fx.fresh.size());
    }
    EXPECT_EQ(later, 0);
    if (kill_at < kBossHoverDistance) {
      EXPECT_EQ(fx.Group().phase_rate_y, 0);  // it never started to hover
      EXPECT_FLOAT_EQ(fx.Group().vy, 0.26f);
    }
  }
  // At D 60000 the bonus is (100000 - 60000) x 2, less the few units of
  // the update the boss falls in.
  Boss3Fight fx;
  fx.RunTo(60000);
  fx.KillBoss();
  EXPECT_NEAR(fx.g.frame.boss_bonus, 80000, 2 * fx.g.shell.scroll_step + 1);
}

}  // namespace
