// Stage 5's boss through the real stage routine and enemy pass: created once
// in slot 0 with its shields 30 units later (whether or not the body still
// lives), the hover given to the body and both shields, every row of its
// schedule creating its emitters at their offsets with their guns, the
// endless guns, and what its death stops. Also the two framework rules it
// needs: rows that run whatever befalls the body, and a hover for more than
// the body's group, neither of which changes stage 1's boss.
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
using boss_test::kWhole;

struct Boss5Fight : BossFight {
  explicit Boss5Fight(int difficulty = 2) : BossFight(4, UpdateStage5, difficulty) {}
};

// The emitter kinds' guns, E1..E31. kWhole marks burst_on or interval given
// as the whole step, 2 at 60 Hz.
constexpr EmitterGun kKinds[] = {
    {},  // kinds count from 1
    {10, 3, 1.6f, 0, 0, 0, 0, 158, 0, 9450, 315, 30, 100, 40, 0, 1},
    {10, 3, 1.6f, 0, 0, 0, 0, 158, 0, 9450, 315, 30, 80, 40, 0, 1},
    {31, 2, 1.2f, 0, 0, 0, 0, 20160, 0, 9450, 20160, 158, 90, 1, 0, 3},
    {13, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 3465, 630, kWhole, 90, 15, 0, 17},
    {12, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 3465, 630, kWhole, 90, 15, 0, 17},
    {12, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 17, 0, 11},
    {13, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 17, 0, 11},
    {12, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 15, 0, 15},
    {13, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 15, 0, 15},
    {32, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 13, 0, 17},
    {33, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 13, 0, 11},
    {33, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 11, 0, 17},
    {32, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 945, 236, kWhole, 90, 11, 0, 11},
    {10, 3, 0.6f, 0, 0, 0, 0, 158, 0, 7560, 315, 20, 100, 60, 0, 1},
    {33, 4, 0.3f, 0, 0, 0, 0, 158, 0, 5040, 315, 20, 90, 180, 0, 1, 0.003f},
    {31, 2, 0.5f, 0, 0, 0, 0, 20160, 5040, 7560, 20160, 315, 90, 2, 0, 3},
    {10, 3, 0.6f, 0, 0, 0, 0, 158, 0, 7560, 315, 20, 80, 60, 0, 1},
    {33, 2, 0.9f, 0, 0, 0, 0, kWhole, 220, 472, 236, kWhole, 90, 8, 0, 17},
    {32, 2, 0.9f, 0, 0, 0, 0, kWhole, 220, 472, 236, kWhole, 90, 8, 0, 17},
    {33, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 472, 236, kWhole, 90, 8, 0, 17},
    {32, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 472, 236, kWhole, 90, 8, 0, 17},
    {33, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 472, 236, kWhole, 90, 7, 0, 17},
    {32, 2, 0.9f, 0, 0, 0, 0, kWhole, 0, 472, 236, kWhole, 90, 7, 0, 17},
    {31, 21, 1.6f, 0, 0, 14, 0, 148, 0, 5040, 315, 20, 90, 30, 0.03f, 12},
    {30, 21, 1.6f, 0, 0, 14, 0, 148, 0, 5040, 315, 20, 90, 30, 0.03f, 12},
    {32, 4, 1.4f, 0, 0, 0, 0, 148, 0, 5040, 315, 6, 360, 360, 0, 1},
    {33, 4, 1.4f, 0, 0, 0, 0, 148, 0, 5040, 315, 6, 360, 360, 0, 1},
    {31, 12, 0.9f, 0, 0, 5, 0.1f, 20160, 0, 5040, 20160, 315, 90, 10, 0, 1},
    {31, 12, 1.7f, 0, 0, 3, 0.07f, 5040000, 0, 5040000, 5040000, 315, 0, 0, 0, 1},
    {32, 1, 1.2f, 0, 0, 0, 0, 14, 0, 47250000, 40, 5, 90, 120, 1, 3},
    {33, 1, 1.2f, 0, 0, 0, 0, 14, 0, 47250000, 40, 5, 90, 120, -1, 3},
};

struct Placed {
  int kind;
  float dx, dy;
};
struct Row {
  double t;
  std::vector<Placed> made;  // in the order they are created
};
const Row kRows[] = {
    {57635, {{1, -153, 120}, {2, 153, 120}, {3, -93, 32}, {4, -36, -32}}},
    {57713.75, {{3, 93, 32}, {5, 36, -32}}},
    {62045, {{6, 36, -32}, {7, -36, -32}}},
    {63305, {{8, 36, -32}, {9, -36, -32}}},
    {64565, {{10, 36, -32}, {11, -28, 16}}},
    {65825, {{12, -36, -32}, {13, 28, 16}}},
    {67085, {{14, -153, 120}, {15, 93, 32}, {16, 0, 118}}},
    {67242.5, {{15, -93, 32}, {17, 153, 120}}},
    {72125, {{18, -36, -32}}},
    {72243, {{19, 36, -32}}},
    {72755, {{20, -36, -32}}},
    {72873, {{21, 36, -32}}},
    {73385, {{22, -36, -32}}},
    {73503, {{23, 36, -32}}},
    {74015, {{22, -36, -32}}},
    {74133, {{23, 36, -32}}},
    {74645, {{24, 93, 32}}},
    {74802.5, {{25, -93, 32}}},
    {79685, {{26, 93, 32}, {27, -93, 32}}},
    {79842.5, {{28, 0, 118}}},
    {84725, {{29, 93, 32}, {29, -93, 32}, {30, 36, -32}, {31, -36, -32}}},
};

TEST(Boss5, ArrivesOnceInSlotZeroWithItsShieldsAndHoversWithThem) {
  Boss5Fight fx;
  int bodies = 0, shields = 0;
  float y_at_hover = 0, lowest = 1e9f, highest = -1e9f;
  while (fx.g.stage.scroll_distance < 58400) {
    const float bx = fx.Group(0).x, by = fx.Group(0).y;  // the body's record, as rows read it
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    for (size_t i = 0; i < fx.fresh.size(); ++i) {
      const Enemy& e = fx.made[i];
      if (e.type == 143) {
        ++bodies;
        EXPECT_EQ(fx.fresh[i], 0);
        EXPECT_GE(d, kBossCreateDistance);
        EXPECT_LT(d, kBossCreateDistance + fx.g.shell.scroll_step);
      }
      if (e.type == 183) {
        ++shields;
        EXPECT_GE(d, 57030);
        EXPECT_LT(d, 57030 + fx.g.shell.scroll_step);
        // 110 pixels to each side, one above, silent, and not to be hurt.
        const float side = e.motion0 == 1 ? -1.0f : 1.0f;
        EXPECT_EQ(e.move_mode, -1);
        EXPECT_NEAR(e.x, bx + 110 * side, 0.01);
        EXPECT_NEAR(e.y, by - 1, 0.01);
        EXPECT_EQ(e.hp, kHpShield);
        EXPECT_EQ(e.pattern[0], 0);
        EXPECT_EQ(e.bullet_type[0], 5);
        EXPECT_EQ(e.end[0], 3800);
      }
    }
    if (d >= kBossHoverDistance && y_at_hover == 0) y_at_hover = fx.Group(0).y;
    // One bob takes 629.2 units.
    if (d >= 57800 && d < 57800 + 629.2) {
      lowest = std::min(lowest, fx.DrawnBossY());
      highest = std::max(highest, fx.DrawnBossY());
    }
  }
  EXPECT_EQ(bodies, 1);
  EXPECT_EQ(shields, 2);
  const Enemy& boss = fx.Boss();
  EXPECT_EQ(boss.type, 143);
  EXPECT_EQ(boss.move_mode, -1);
  EXPECT_EQ(boss.hp_max, 117000);
  EXPECT_EQ(boss.pattern[0], 0);
  EXPECT_NEAR(y_at_hover, -127 + 0.25 * 700, 2);  // about 48
  EXPECT_NEAR(highest - lowest, 32, 1.5);
  // The shields came down with the body and hover in step with it, 110
  // pixels out on each side.
  for (int k : {0, 1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(fx.Group(k).vy, 0);
    EXPECT_FLOAT_EQ(fx.Group(k).amp_y, 16);
    EXPECT_FLOAT_EQ(fx.Group(k).phase_rate_y, 0.0081505f);
    EXPECT_FLOAT_EQ(fx.Group(k).phase_y, fx.Group(0).phase_y);
    EXPECT_EQ(fx.Group(k).vx, 0);
  }
  // Placed a pixel above the body's record (which lags the descending body
  // by an update), the shields hover level with it, just above.
  for (int k : {1, 2}) {
    EXPECT_LT(fx.Group(k).y, fx.Group(0).y) << k;
    EXPECT_GT(fx.Group(k).y, fx.Group(0).y - 2) << k;
  }
  EXPECT_EQ(fx.Group(2).y, fx.Group(1).y);
  EXPECT_NEAR(fx.Group(1).x, fx.Group(0).x - 110, 0.01);
  EXPECT_NEAR(fx.Group(2).x, fx.Group(0).x + 110, 0.01);
  // The body without a shadow, the left shield as drawn and the right one
  // mirrored, neither with a shadow in open space.
  const std::vector<enemy_test::DrawCall> body = fx.DrawsOf("boss");
  ASSERT_FALSE(body.empty());
  for (const enemy_test::DrawCall& d : body) {
    EXPECT_EQ(d.tint_r, 255);
    EXPECT_EQ(d.x, body.front().x);
    EXPECT_EQ(d.y, body.front().y);
  }
  const std::vector<enemy_test::DrawCall> shield = fx.DrawsOf("fortress");
  ASSERT_EQ(shield.size(), 2u);
  int mirrored = 0;
  for (const enemy_test::DrawCall& d : shield) {
    EXPECT_EQ(d.tint_r, 255);
    const bool right = d.x + 64 >= 320;
    EXPECT_EQ(d.kind == enemy_test::DrawCall::kMirrored, right) << d.x;
    mirrored += right;
  }
  EXPECT_EQ(mirrored, 1);
}

TEST(Boss5, EveryRowCreatesItsEmittersAtTheirOffsets) {
  Boss5Fight fx;
  const int whole = WholeStep(fx.g);
  size_t busiest = 0;
  double busiest_at = 0;
  int emitters = 0;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.t);
    fx.RunTo(row.t);
    const float bx = fx.Group(0).x, by = fx.Group(0).y;
    fx.Update();
    ASSERT_EQ(fx.fresh.size(), row.made.size());
    if (row.made.size() > busiest) {
      busiest = row.made.size();
      busiest_at = row.t;
    }
    for (size_t i = 0; i < row.made.size(); ++i) {
      SCOPED_TRACE("E" + std::to_string(row.made[i].kind) + " #" + std::to_string(i));
      const Enemy& e = fx.made[i];
      ExpectEmitter(e, kKinds[row.made[i].kind], whole);
      EXPECT_NEAR(e.x, bx + row.made[i].dx, 0.01);
      EXPECT_NEAR(e.y, by + row.made[i].dy, 0.01);
      ++emitters;
    }
  }
  EXPECT_EQ(emitters, 36);
  EXPECT_EQ(busiest, 4u);
  EXPECT_EQ(busiest_at, 57635);
  // After the last row nothing new appears however long the fight runs, and
  // the spinning streams keep firing.
  int later = 0;
  while (fx.g.stage.scroll_distance < 100000) {
    fx.Update();
    later += int(fx.fresh.size());
  }
  EXPECT_EQ(later, 0);
  EXPECT_EQ(fx.CountAlive(16), 36);
  EXPECT_EQ(fx.CountAlive(183), 2);
  int streams = 0;
  for (const EnemyBullet& b : fx.g.bullets.bullets) streams += b.active != 0 && b.type >= 32;
  EXPECT_GT(streams, 0);
}

TEST(Boss5, DefeatClearsTheStageWithItsBonusAndStopsTheSchedule) {
  for (double kill_at : {57400.0, 70000.0, 121000.0}) {
    SCOPED_TRACE(kill_at);
    Boss5Fight fx;
    fx.RunTo(kill_at);
    const float score_before = fx.g.score.stage_score;
    fx.KillBoss();
    const double d = fx.g.stage.scroll_distance;
    EXPECT_EQ(fx.g.frame.game_over, kStageCleared);
    EXPECT_EQ(fx.g.frame.boss_bonus, std::max(0, int((120000 - d) * 6)));
    EXPECT_GE(fx.g.score.stage_score, score_before + 250000);
    EXPECT_EQ(fx.CountAlive(16), 0);
    EXPECT_EQ(fx.CountAlive(183), 0);  // the shields go up with the body
    int later = 0;
    while (fx.g.stage.scroll_distance < 86000) {
      fx.Update();
      later += fx.CountFresh(16);
    }
    EXPECT_EQ(later, 0);
  }
}

// A body destroyed in the first 30 units still brings its shields (they are
// not part of the schedule its death stops), but nothing else: no hover, no
// emitter.
TEST(Boss5, ShieldsArriveEvenWhenTheBodyFellBeforeThem) {
  Boss5Fight fx;
  fx.RunTo(57010);
  fx.KillBoss();
  ASSERT_EQ(fx.g.frame.game_over, kStageCleared);
  int shields = 0, emitters = 0;
  while (fx.g.stage.scroll_distance < 60000) {
    fx.Update();
    shields += fx.CountFresh(183);
    emitters += fx.CountFresh(16);
  }
  EXPECT_EQ(shields, 2);
  EXPECT_EQ(emitters, 0);
  EXPECT_EQ(fx.Group(0).phase_rate_y, 0);
  EXPECT_FLOAT_EQ(fx.Group(0).vy, 0.25f);
  EXPECT_EQ(fx.Group(1).phase_rate_y, 0);
}

// Stage 1's boss hovers alone: its shields, deployed later, copy the bob
// themselves, so its hover leaves groups 1 and 2 as they are. Stage 5's
// hover gives the same three values to all three groups.
TEST(BossFramework, TheHoverSetsAsManyGroupsAsTheBossAsks) {
  for (const BossScript* boss : {&kBoss1, &kBoss5}) {
    SCOPED_TRACE(boss->type);
    enemy_test::EnemyFixture fx;
    for (EnemyGroupMotion& g : fx.g.enemies.group_motion) {
      g.vy = 0.5f;
      g.amp_y = 3;
      g.phase_rate_y = 0.1f;
      g.phase_y = 7;
    }
    StartHover(fx.g, *boss);
    const int groups = boss == &kBoss1 ? 1 : 3;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const EnemyGroupMotion& g = fx.g.enemies.group_motion[k];
      EXPECT_EQ(g.vy, k < groups ? 0 : 0.5f);
      EXPECT_EQ(g.amp_y, k < groups ? boss->hover_amp : 3);
      EXPECT_EQ(g.phase_rate_y, k < groups ? boss->hover_rate : 0.1f);
      EXPECT_EQ(g.phase_y, 7);  // the bob carries on from where it was
    }
  }
  EXPECT_EQ(kBoss1.hover_groups, 1);
  EXPECT_TRUE(kBoss1.unguarded.empty());
  EXPECT_EQ(kBoss5.hover_groups, 3);
}

}  // namespace
