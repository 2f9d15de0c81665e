// What every boss's tests share: the fight played through the real stage
// routine and enemy pass with the slots each update filled, and the checks
// of an emitter's gun and of the last item carrier.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy_damage.h"
#include "enemy/enemy_pass.h"
#include "enemy_fixture.h"
#include "stage/boss.h"
#include "stage/stage_routines.h"

namespace boss_test {

// A stage's update, with whatever layers ride along with it.
using StageRoutine = void (*)(Game&);

struct BossFight : enemy_test::EnemyFixture {
  std::vector<int> fresh;   // slots that received a new enemy in the last update
  std::vector<Enemy> made;  // those enemies as the schedule created them
  StageRoutine routine;

  // The ship cannot be hit, so a fight runs as long as a case needs.
  BossFight(int stage_index, StageRoutine stage_routine, int difficulty = 2, double from = 0)
      : EnemyFixture(difficulty), routine(stage_routine) {
    g.shell.stage_index = stage_index;
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = from;
  }
  void Update() {
    g.frame.update_index = kLastUpdateIndex;
    platform.calls.clear();
    routine(g);
    fresh.clear();
    made.clear();
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = g.enemies.enemies[i];
      if (e.state == kEnemyAlive && e.age == 0) {
        fresh.push_back(i);
        made.push_back(e);
      }
    }
    UpdateEnemies(g);
  }
  // Where the last update drew the body's centre, bob included.
  float DrawnBossY() const {
    const std::vector<enemy_test::DrawCall> bodies = DrawsOf("boss");
    return bodies.empty() ? NAN : float(bodies.front().y + 128);
  }
  // Runs until the next update would reach `d`.
  void RunTo(double d) {
    while (g.stage.scroll_distance + g.shell.scroll_step < d) Update();
  }
  const Enemy& Boss() const { return g.enemies.enemies[0]; }
  const EnemyGroupMotion& Group(int k = 0) const { return g.enemies.group_motion[k]; }
  // Enemies alive of one type (every type when none is given).
  int CountAlive(int type = -1) const {
    int n = 0;
    for (const Enemy& e : g.enemies.enemies)
      n += e.state == kEnemyAlive && (type < 0 || e.type == type);
    return n;
  }
  // Enemies of one type the last update created.
  int CountFresh(int type) const {
    int n = 0;
    for (const Enemy& e : made) n += e.type == type;
    return n;
  }
  int CountBullets() const {
    int n = 0;
    for (const EnemyBullet& b : g.bullets.bullets) n += b.active != 0;
    return n;
  }
  void KillBoss() {
    ApplyDamage(g, g.enemies.enemies[0], g.enemies.enemies[0].hp);
    Update();
  }
};

// An emitter's gun as its boss's table gives it. kWhole marks burst_on or
// interval given as the whole step, 2 at 60 Hz. Only one boss slows its
// bullets' fall, so that value comes last and may be left out.
constexpr int kWhole = -1;
struct EmitterGun {
  int bullet_type, pattern;
  float speed, speed_delta, drift_y, drift_x, drift_x_delta;
  int burst_on, start, end, period, interval;
  float angle;
  int spread;
  float spin;
  int ways;
  float drift_y_delta = 0;
};

// An emitter: an unhittable, unmoving point with the one gun, at the muzzle.
inline void ExpectEmitter(const Enemy& e, const EmitterGun& k, int whole) {
  EXPECT_EQ(e.type, 16);
  EXPECT_EQ(e.move_mode, -2);
  EXPECT_EQ(e.motion0, 0);
  EXPECT_EQ(e.hp, kHpUnhittable);
  EXPECT_EQ(e.item, 0);
  EXPECT_EQ(e.colour, 0);
  EXPECT_EQ(e.bullet_type[0], k.bullet_type);
  EXPECT_EQ(e.pattern[0], k.pattern);
  EXPECT_FLOAT_EQ(e.speed[0], k.speed);
  EXPECT_FLOAT_EQ(e.speed_delta[0], k.speed_delta);
  EXPECT_FLOAT_EQ(e.drift_y[0], k.drift_y);
  EXPECT_FLOAT_EQ(e.drift_y_delta[0], k.drift_y_delta);
  EXPECT_FLOAT_EQ(e.drift_x[0], k.drift_x);
  EXPECT_FLOAT_EQ(e.drift_x_delta[0], k.drift_x_delta);
  EXPECT_EQ(e.turn[0], 0);
  EXPECT_EQ(e.burst_on[0], k.burst_on == kWhole ? whole : k.burst_on);
  EXPECT_EQ(e.start[0], k.start);
  EXPECT_EQ(e.end[0], k.end);
  EXPECT_EQ(e.period[0], k.period);
  EXPECT_EQ(e.interval[0], k.interval == kWhole ? whole : k.interval);
  EXPECT_FLOAT_EQ(e.angle[0], k.angle);
  EXPECT_EQ(e.spread[0], k.spread);
  EXPECT_FLOAT_EQ(e.spin[0], k.spin);
  EXPECT_EQ(e.ways[0], k.ways);
  EXPECT_EQ(e.muzzle_x[0], 0);
  EXPECT_EQ(e.muzzle_y[0], 0);
  for (int gun = 1; gun < kGuns; ++gun) EXPECT_EQ(e.pattern[gun], 0);
}

// The carrier every boss sends in late in its fight, with a super item.
inline void ExpectItemCarrier(const Enemy& e) {
  EXPECT_EQ(e.type, 7);
  EXPECT_EQ(e.colour, 1);
  EXPECT_EQ(e.move_mode, 1);
  EXPECT_FLOAT_EQ(e.x, 544);
  EXPECT_FLOAT_EQ(e.y, 170);
  EXPECT_FLOAT_EQ(e.motion0, 0.3f);
  EXPECT_FLOAT_EQ(e.motion1, -0.0007f);
  EXPECT_FLOAT_EQ(e.motion2, -0.7f);
  EXPECT_EQ(e.hp, 40);
  EXPECT_EQ(e.item, 3);        // a super item
  EXPECT_EQ(e.pattern[0], 0);  // its gun never fires
  EXPECT_EQ(e.start[0], 600);
  EXPECT_EQ(e.end[0], 600);
}

}  // namespace boss_test
