// Stage 1's boss through the real stage routine and enemy pass: created once
// in slot 0, descending and hovering, its emitters on the beat grid riding
// with it, the shields, and what its death and an early death stop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_damage.h"
#include "enemy/enemy_pass.h"
#include "enemy_fixture.h"
#include "stage/boss.h"
#include "stage/stage_routines.h"

namespace {

using enemy_test::EnemyFixture;

struct BossFight : EnemyFixture {
  // Slots that received a new enemy in the last update, in slot order.
  std::vector<int> fresh;

  BossFight() {
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = 0;
  }
  // One update of the passes that move the boss: the stage routine (scroll,
  // script, boss schedule) and the enemy pass.
  void Update() {
    g.frame.update_index = kLastUpdateIndex;
    platform.calls.clear();
    UpdateStage1(g);
    fresh.clear();
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = g.enemies.enemies[i];
      if (e.state == kEnemyAlive && e.age == 0) fresh.push_back(i);
    }
    UpdateEnemies(g);
  }
  void RunTo(double d) {
    while (g.stage.scroll_distance + g.shell.scroll_step < d) Update();
  }
  const Enemy& Boss() const { return g.enemies.enemies[0]; }
  // Where the last update drew the boss's body (its centre's y), hover
  // included; NAN when it was not drawn.
  float DrawnBossY() const {
    for (const enemy_test::DrawCall& d : DrawsOf("boss"))
      if (d.tint_r == 255) return float(d.y + 128);
    return NAN;
  }
  const EnemyGroupMotion& Group(int k) const { return g.enemies.group_motion[k]; }
  int CountFresh(int type) const {
    int n = 0;
    for (int i : fresh) n += g.enemies.enemies[i].type == type;
    return n;
  }
  int CountAlive(int type) const {
    int n = 0;
    for (const Enemy& e : g.enemies.enemies) n += e.state == kEnemyAlive && e.type == type;
    return n;
  }
  void KillBoss() {
    ApplyDamage(g, g.enemies.enemies[0], g.enemies.enemies[0].hp);
    Update();
  }
};

TEST(Boss1, ArrivesOnceInSlotZeroDescendsAndHovers) {
  BossFight fx;
  int created = 0;
  double created_at = 0;
  float y_at_hover = 0, lowest = 1e9f, highest = -1e9f;
  while (fx.g.stage.scroll_distance < 60000) {
    fx.Update();
    if (fx.CountFresh(90) > 0) {
      ++created;
      created_at = fx.g.stage.scroll_distance;
      EXPECT_EQ(fx.fresh.front(), 0);
    }
    const double d = fx.g.stage.scroll_distance;
    if (d >= kBossHoverDistance && y_at_hover == 0) y_at_hover = fx.Group(0).y;
    if (d >= 58000 && d < 58000 + 1709.4) {
      lowest = std::min(lowest, fx.DrawnBossY());
      highest = std::max(highest, fx.DrawnBossY());
    }
  }
  EXPECT_EQ(created, 1);
  EXPECT_GE(created_at, kBossCreateDistance);
  EXPECT_LT(created_at, kBossCreateDistance + fx.g.shell.scroll_step);
  const Enemy& boss = fx.Boss();
  EXPECT_EQ(boss.type, 90);
  EXPECT_EQ(boss.move_mode, -1);
  EXPECT_EQ(boss.hp_max, 65000);
  EXPECT_EQ(boss.pattern[0], 0);  // the body itself never fires
  EXPECT_NEAR(y_at_hover, -127 + 0.31 * 700, 2);
  // Hovering: the group stands still and the body bobs 10 pixels each way
  // once per 1709.4 units.
  EXPECT_NEAR(fx.Group(0).y, y_at_hover, 0.01);
  EXPECT_FLOAT_EQ(fx.Group(0).x, 320);
  EXPECT_NEAR(highest - y_at_hover, 10, 1);
  EXPECT_NEAR(y_at_hover - lowest, 10, 1);
}

TEST(Boss1, EmittersAppearOnTheBeatAtTheirOffsets) {
  BossFight fx;
  fx.RunTo(68345);
  const float bx = fx.Group(0).x, by = fx.Group(0).y;
  fx.Update();
  // The six emitters of this beat arrive in one update, in schedule order.
  struct Expect {
    float dx, dy;
    int pattern, ways;
    bool plain;
  };
  const Expect expect[] = {{-64, -64, 1, 18, false}, {64, -64, 1, 18, false},
                           {16, 0, 12, 3, false},    {0, 120, 6, 90, true},
                           {-52, 44, 6, 90, true},   {52, 44, 6, 90, true}};
  ASSERT_EQ(fx.fresh.size(), std::size(expect));
  for (size_t i = 0; i < std::size(expect); ++i) {
    SCOPED_TRACE(i);
    const Enemy& e = fx.g.enemies.enemies[fx.fresh[i]];
    EXPECT_EQ(e.type, 16);
    EXPECT_EQ(e.move_mode, -2);
    EXPECT_EQ(e.hp, kHpUnhittable);
    EXPECT_EQ(e.pattern[0], expect[i].pattern);
    EXPECT_EQ(e.ways[0], expect[i].ways);
    EXPECT_EQ(e.burst_on[0], expect[i].plain ? 941 : 2);
    // Created at the boss's group position plus the offset, and riding
    // with the boss (the records hold positions without the hover).
    EXPECT_NEAR(e.x, bx + expect[i].dx, 0.01);
    EXPECT_NEAR(e.y, by + expect[i].dy, 0.01);
  }
}

TEST(Boss1, TheWholeScheduleAndTheShields) {
  BossFight fx;
  int emitters = 0, lasers = 0;
  while (fx.g.stage.scroll_distance < 110000) {
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    emitters += fx.CountFresh(16);
    for (int i : fx.fresh) lasers += fx.g.enemies.enemies[i].pattern[0] == 5;
    if (fx.CountFresh(183) > 0) {
      EXPECT_GE(d, 72000);
      EXPECT_LT(d, 72000 + fx.g.shell.scroll_step);
      ASSERT_EQ(fx.CountFresh(183), 2);
      EXPECT_EQ(fx.Plays(Sfx::kMachine), 1);
    }
    if (std::abs(d - 72500) < 1) {
      // Half-way out: 30 pixels of the 60.
      EXPECT_NEAR(fx.Group(1).x, fx.Group(0).x - 90, 1);
      EXPECT_NEAR(fx.Group(2).x, fx.Group(0).x + 90, 1);
    }
  }
  EXPECT_EQ(emitters, 98);
  EXPECT_EQ(lasers, 2 * 9);
  EXPECT_EQ(fx.CountAlive(183), 2);
  // The shields stopped at 73000, 120 pixels out, hovering in step.
  EXPECT_NEAR(fx.Group(1).x, fx.Group(0).x - 120, 0.5);
  EXPECT_NEAR(fx.Group(2).x, fx.Group(0).x + 120, 0.5);
  EXPECT_FLOAT_EQ(fx.Group(1).phase_y, fx.Group(0).phase_y);
  EXPECT_NEAR(fx.Group(1).y, fx.Group(0).y - 16, 0.01);
  for (const int slot : {0}) EXPECT_EQ(fx.g.enemies.enemies[slot].type, 90);
}

TEST(Boss1, DefeatClearsTheStageAndStopsTheSchedule) {
  struct Case {
    double kill_at;
    bool machine;
    uint8_t game_over_before, game_over_after;
    double bonus_rate;  // of (100000 - D)
  };
  const Case cases[] = {
      {60000, false, 0, kStageCleared, 0.5},
      {60000, true, 0, 0, 0.5},  // the BEAT MACHINE never ends the run
      {60000, false, kRunLost, kRunLost, 0.5},
      {101000, false, 0, kStageCleared, 0},  // never below 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kill_at + c.machine);
    BossFight fx;
    fx.g.shell.beat_machine = c.machine;
    fx.RunTo(c.kill_at);
    fx.g.frame.game_over = c.game_over_before;
    fx.KillBoss();
    const double d = fx.g.stage.scroll_distance;
    EXPECT_EQ(fx.g.frame.game_over, c.game_over_after);
    EXPECT_EQ(fx.g.frame.boss_bonus, int((100000 - d) * c.bonus_rate));
    EXPECT_EQ(fx.CountAlive(16), 0);
    // Nothing new after the death, although the schedule runs to 108665.
    int later = 0;
    while (fx.g.stage.scroll_distance < 110000) {
      fx.Update();
      later += int(fx.fresh.size());
    }
    EXPECT_EQ(later, 0);
  }
}

TEST(Boss1, KilledDuringItsDescentItNeverHoversNorShieldsAppear) {
  BossFight fx;
  fx.RunTo(57400);
  fx.KillBoss();
  fx.RunTo(75000);
  EXPECT_EQ(fx.Group(0).phase_rate_y, 0);
  EXPECT_EQ(fx.Group(0).vy, 0.31f);
  EXPECT_EQ(fx.CountAlive(183), 0);
  EXPECT_EQ(fx.CountAlive(16), 0);
}

}  // namespace
