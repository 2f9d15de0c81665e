// Enemy bullets and volleys: the difficulty's adjustment of spread and ways,
// fan angles, every firing pattern, bullet creation, motion, terrain and
// edges, the hit on the ship, the wrapping cursor and the two drawing passes.
#include <algorithm>
#include <cmath>

#include "enemy/enemy_bullets.h"
#include "enemy/enemy_volleys.h"
#include "enemy_fixture.h"

namespace {

using namespace enemy_test;

// Below 2 the widened rows gain 5 per step: a spread of 10 becomes 15 at difficulty 1, 20 at 0 and
// 25 at -1. From 3 to 5 a single shot's spread of 20 loses 15 percent of itself per step, giving
// 17, 14 and 11, and fractions are cut, so 10 becomes 8 at 3. The rows at 4 and 5, and at 30 and
// 31, mark the ends of the band in which the easy settings widen a fan.
TEST(EnemyVolleys, DifficultyAdjustsSpreadAndWays) {
  struct Case {
    int difficulty, spread, ways, want_spread, want_ways;
  } cases[] = {
      // The documented examples.
      {0, 10, 5, 20, 3},
      {0, 30, 3, 40, 1},
      {6, 20, 1, 3, 5},
      {3, 20, 1, 17, 1},
      {4, 20, 1, 14, 1},
      {5, 20, 1, 11, 1},  // a single shot stays single up to 5
      // NORMAL changes nothing.
      {2, 20, 5, 20, 5},
      {2, 3, 12, 3, 12},
      // Easier: wider and fewer.
      {1, 4, 4, 4, 2},    // spread below 5 is kept
      {1, 5, 5, 10, 3},
      {1, 30, 9, 35, 7},
      {1, 31, 12, 31, 6},
      {1, 10, 3, 15, 3},  // odd ways survive at 1
      {0, 31, 9, 31, 3},
      {0, 2, 12, 2, 6},
      {-1, 20, 8, 35, 4},
      {-1, 0, 1, 0, 1},
      {-1, 10, 2, 25, 2},
      // Harder: tighter and more.
      {4, 30, 3, 21, 5},
      {3, 10, 5, 8, 7},
      {3, 9, 3, 9, 3},
      {5, 40, 5, 40, 9},
      {6, 10, 3, 4, 9},
      {6, 31, 7, 31, 15},
      {6, 30, 2, 12, 6},
      {5, 20, 2, 11, 4},
  };
  for (const Case& c : cases) {
    // AdjustVolley takes no Game, so the table tests the arithmetic alone. Later tests call it
    // again to learn how many bullets a gun should fire.
    const VolleyShape v = AdjustVolley(c.spread, c.ways, c.difficulty);
    EXPECT_EQ(v.spread, c.want_spread) << c.difficulty << ": " << c.spread << " x " << c.ways;
    EXPECT_EQ(v.ways, c.want_ways) << c.difficulty << ": " << c.spread << " x " << c.ways;
  }
}

// Reads consecutive slots without wrapping, so from + count must stay within the bullet array. It
// returns the angles in firing order, which for a fan runs from the lowest angle upwards.
std::vector<float> Angles(const Game& g, int from, int count) {
  std::vector<float> out;
  for (int i = from; i < from + count; ++i) out.push_back(g.bullets.bullets[i].angle);
  return out;
}

// The first bullet sits at the centre less half the whole fan, in integers: 4 ways at 21 span 63,
// half of which is cut to 31, so the fan starts at 59 and ends at 122. An odd total therefore
// leans half a degree towards the higher angles. The expectations hold because the default fixture
// leaves spread and ways unadjusted.
TEST(EnemyVolleys, FansSpreadEvenlyAroundTheirCentre) {
  struct Case {
    int ways, spread;
    std::vector<float> angles;
  } cases[] = {
      {4, 20, {60, 80, 100, 120}},
      {4, 21, {59, 80, 101, 122}},
      {5, 10, {70, 80, 90, 100, 110}},
      {3, 15, {75, 90, 105}},
      {2, 30, {75, 105}},
      {2, 31, {75, 106}},
      {1, 40, {90}},
  };
  // A fresh fixture per case starts the cursor at 0, so the cursor's final value is the number of
  // bullets fired and the fan begins in slot 0.
  for (const Case& c : cases) {
    EnemyFixture fx;
    FireEnemyGun(fx.g, {.pattern = 1, .speed = 0.5f, .angle = 90, .spread = c.spread, .ways = c.ways},
                 300, 100);
    EXPECT_EQ(fx.g.bullets.bullet_cursor, c.ways);
    // Exact comparison of floats works here because these fans consist of whole degrees, which a
    // float holds exactly.
    EXPECT_EQ(Angles(fx.g, 0, c.ways), c.angles) << c.ways << " x " << c.spread;
    for (int j = 0; j < c.ways; ++j) EXPECT_EQ(fx.g.bullets.bullets[j].x, 300);
  }
  // No ways, or a negative number of them, must create no bullet and leave the cursor where it
  // was; a cursor moved by -2 would point outside the array.
  for (int ways : {0, -2}) {
    EnemyFixture fx;
    FireEnemyGun(fx.g, {.pattern = 1, .speed = 0.5f, .angle = 90, .spread = 10, .ways = ways},
                 300, 100);
    EXPECT_EQ(fx.g.bullets.bullet_cursor, 0);
  }
  // The spin turns the whole fan by one update's worth.
  EnemyFixture fx;
  // The spin is a rate, so it is scaled by scroll_step and step_ratio before it is added. The
  // first of three bullets would stand at 90 - 10 = 80 without it.
  const double turn = 2 * fx.g.shell.scroll_step * fx.g.shell.step_ratio;
  FireEnemyGun(fx.g, {.pattern = 1, .speed = 0.5f, .angle = 90, .spread = 10, .spin = 2, .ways = 3},
               300, 100);
  EXPECT_NEAR(fx.g.bullets.bullets[0].angle, 80 + turn, 1e-4);
}

// Angles are in degrees with y growing downwards, so a ship 100 to the right and 100 below gives
// 45. The gun's own angle of -123 is far from that, so an aimed pattern that still used it would
// fail clearly.
TEST(EnemyVolleys, AimedPatternsLookAtTheShip) {
  for (int pattern : {2, 12, 22, 4, 14}) {
    EnemyFixture fx;
    fx.g.player.player_x = 400;
    fx.g.player.player_y = 180;  // 45 degrees below to the right of (300, 80)
    // drift_x means different things to different patterns. The value 1 gives a layered pattern a
    // single layer and keeps the jitter of a jittered fan within 0.9 degrees, so one tolerance of
    // 1 degree serves the whole list.
    FireEnemyGun(fx.g, {.pattern = pattern, .speed = 0.5f, .drift_x = 1, .angle = -123, .spread = 1,
                        .ways = 1}, 300, 80);
    // Stops here if nothing was fired, since slot 0 would then hold only its initial values and
    // the angle check would mislead.
    ASSERT_GE(fx.g.bullets.bullet_cursor, 1) << pattern;
    EXPECT_NEAR(fx.g.bullets.bullets[0].angle, 45, 1.0) << pattern;  // spray patterns jitter by 1
  }
  // The counterparts of the aimed list, each one number lower. The ship is placed as before to
  // show that these patterns ignore it and keep the gun's own angle.
  for (int pattern : {1, 11, 21, 3, 13}) {
    EnemyFixture fx;
    fx.g.player.player_x = 400;
    fx.g.player.player_y = 180;
    FireEnemyGun(fx.g, {.pattern = pattern, .speed = 0.5f, .drift_x = 1, .angle = -123, .spread = 1,
                        .ways = 1}, 300, 80);
    EXPECT_NEAR(fx.g.bullets.bullets[0].angle, -123, 1.0) << pattern;
  }
}

// Layered fans read drift_x as the number of layers and drift_x_delta as the share of speed lost
// per layer. Two layers of three ways make six bullets, stored layer by layer: slots 0 to 2 at
// full speed, slots 3 to 5 at 0.95 of it.
TEST(EnemyVolleys, LayeredPatternsFireSlowerCopies) {
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step;
  fx.g.player.player_x = 300;
  fx.g.player.player_y = 400;  // straight below
  FireEnemyGun(fx.g, {.bullet_type = 1, .pattern = 12, .speed = 0.7f, .drift_x = 2,
                      .drift_x_delta = 0.05f, .spread = 10, .ways = 3}, 300, 100);
  ASSERT_EQ(fx.g.bullets.bullet_cursor, 6);
  for (int i = 0; i < 6; ++i) {
    const EnemyBullet& b = fx.g.bullets.bullets[i];
    EXPECT_NEAR(b.speed, (i < 3 ? 1.0 : 0.95) * 0.7 * dt, 1e-5) << i;
    // i % 3 is the place within the fan, so both layers repeat 80, 90 and 100 around the downward
    // aim of 90.
    EXPECT_NEAR(b.angle, 80 + 10 * (i % 3), 1e-3) << i;
    EXPECT_EQ(b.drift_x, 0);  // the layers spent drift_x
    EXPECT_EQ(b.drift_x_delta, 0);
    EXPECT_EQ(b.type, 1);
  }
  // A fractional count of layers rounds up: 2.5 gives layers 0, 1 and 2.
  EnemyFixture three;
  FireEnemyGun(three.g, {.pattern = 11, .speed = 1, .drift_x = 2.5f, .drift_x_delta = 0.1f,
                         .angle = 90, .spread = 10, .ways = 1}, 300, 100);
  ASSERT_EQ(three.g.bullets.bullet_cursor, 3);
  // Layer 2 loses 2 x 0.1 of the speed, leaving 0.8. Rounding the 2.5 down would leave this slot
  // unfired.
  EXPECT_NEAR(three.g.bullets.bullets[2].speed, 0.8 * three.g.shell.scroll_step, 1e-5);
}

// The generator is deterministic, so a copy taken before the shot can replay the same draws and
// predict each bullet. Taking the copy after firing would compare against later numbers.
TEST(EnemyVolleys, JitteredFansDrawOneNumberPerBullet) {
  EnemyFixture fx;
  RandomState copy = fx.g.random;
  FireEnemyGun(fx.g, {.pattern = 21, .speed = 0.5f, .drift_x = 5, .drift_x_delta = 1, .angle = 90,
                      .spread = 20, .ways = 3}, 300, 100);
  ASSERT_EQ(fx.g.bullets.bullet_cursor, 3);
  for (int j = 0; j < 3; ++j) {
    // The roll gives tenths of drift_x: a roll ending in 7 adds 7 x 5 / 10 = 3.5 degrees. The
    // jitter is only ever added, from 0 up to 4.5, so a bullet does not fall below its place in
    // the fan.
    const float jitter = float((Rand(copy) % 10) * 5.0f / 10);
    EXPECT_NEAR(fx.g.bullets.bullets[j].angle, 70 + 20 * j + jitter, 1e-4);
    EXPECT_EQ(fx.g.bullets.bullets[j].drift_x, 0);
  }
  // Equal seeds show that the volley drew exactly three numbers. An extra draw would shift
  // everything random that follows in the game.
  EXPECT_EQ(copy.seed, fx.g.random.seed);
}

// A spray bullet takes an angle anywhere in the spread and a speed between 80 and 120 percent of
// the gun's. With spread 40 around 90 the rolls 0 to 39 give 70 to 109 degrees.
TEST(EnemyVolleys, SpraysDrawAnAngleThenASpeedPerBullet) {
  for (int difficulty : {0, 2, 4, 6}) {
    EnemyFixture fx(difficulty);
    const double dt = fx.g.shell.scroll_step;
    RandomState copy = fx.g.random;
    // Spread 40 and 5 ways are outside every adjustment but the ways'.
    const VolleyShape shape = AdjustVolley(40, 5, difficulty);
    FireEnemyGun(fx.g, {.bullet_type = 2, .pattern = 3, .speed = 0.6f, .angle = 90, .spread = 40,
                        .ways = 5}, 300, 100);
    ASSERT_EQ(fx.g.bullets.bullet_cursor, shape.ways);
    // The expected speed adds this term outside the product with dt: -0.14 at difficulty 0,
    // nothing at 2, 0.18 at 4. At 6 the 0.36 counts twice, for 0.72.
    const double term = difficulty < 2 ? -(2 - difficulty) * 0.07 : (difficulty - 2) * 0.09;
    for (int i = 0; i < shape.ways; ++i) {
      const EnemyBullet& b = fx.g.bullets.bullets[i];
      // Declarators in one declaration are evaluated left to right, so the angle is rolled before
      // the speed. Swapping them would give each number to the wrong property.
      const int angle_roll = Rand(copy) % 40, speed_roll = Rand(copy) % 41;
      EXPECT_NEAR(b.angle, 70 + angle_roll, 1e-4);
      EXPECT_NEAR(b.speed, (speed_roll + 80) / 100.0 * 0.6 * dt + term * (difficulty == 6 ? 2 : 1), 1e-5)
          << difficulty;
    }
  }
}

// The rolls belong to the way, not to the bullet: two ways draw four numbers for six bullets, and
// the three layers of a way share its angle and differ only in speed.
TEST(EnemyVolleys, LayeredSpraysShareTheirAngleAndSpeed) {
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step;
  RandomState copy = fx.g.random;
  FireEnemyGun(fx.g, {.pattern = 13, .speed = 0.5f, .drift_x = 3, .drift_x_delta = 0.1f,
                      .angle = 90, .spread = 30, .ways = 2}, 300, 100);
  ASSERT_EQ(fx.g.bullets.bullet_cursor, 6);
  for (int i = 0; i < 2; ++i) {
    const int angle_roll = Rand(copy) % 30, speed_roll = Rand(copy) % 41;
    // A speed roll of 20 gives a factor of 1, so q is the gun's plain speed of 0.5 x dt and the
    // layers fly at 1, 0.9 and 0.8 of it.
    const double q = (speed_roll + 80) / 100.0 * 0.5 * dt;
    for (int layer = 0; layer < 3; ++layer) {
      // Unlike layered fans, sprays store all layers of one way next to each other, so way 1
      // begins at slot 3.
      const EnemyBullet& b = fx.g.bullets.bullets[i * 3 + layer];
      EXPECT_NEAR(b.angle, 75 + angle_roll, 1e-4);
      EXPECT_NEAR(b.speed, (1 - layer * 0.1) * q, 1e-5);  // no difficulty term here
      EXPECT_EQ(b.drift_x, 0);
    }
  }
}

// Pattern 6 reuses the gun's fields for an enemy: bullet_type becomes the type, spin cut to an
// integer the movement mode (11.7 gives 11), and speed, speed_delta and drift_y the first three
// motion values. The remaining fields hold distinct numbers so that a value copied to the wrong
// place shows up.
TEST(EnemyVolleys, PatternSixLaunchesAnEnemy) {
  EnemyFixture fx(1);
  // A cursor other than 0 shows that the launched enemy takes the cursor's slot and not simply the
  // first one.
  fx.g.enemies.enemy_cursor = 5;
  FireEnemyGun(fx.g, {.bullet_type = 100, .pattern = 6, .speed = 0.9f, .speed_delta = 0.01f,
                      .drift_y = 3, .drift_y_delta = 7, .drift_x = 8, .drift_x_delta = 9,
                      .turn = 10, .angle = 11, .spread = 12, .spin = 11.7f, .ways = 7}, 250, 150);
  const Enemy& m = fx.E(5);
  EXPECT_EQ(m.state, kEnemyAlive);
  EXPECT_EQ(m.type, 100);
  EXPECT_EQ(m.move_mode, 11);
  EXPECT_EQ(m.x, 250);
  EXPECT_EQ(m.y, 150);
  EXPECT_EQ(m.motion0, 0.9f);
  EXPECT_EQ(m.motion1, 0.01f);
  EXPECT_EQ(m.motion2, 3);
  EXPECT_EQ(m.motion3, 0);
  EXPECT_EQ(m.motion4, 0);
  // Pattern 0 fires nothing, so the launched enemy carries no working gun in this slot. Period and
  // interval are 1 rather than 0.
  EXPECT_EQ(m.pattern[0], 0);
  EXPECT_EQ(m.period[0], 1);
  EXPECT_EQ(m.interval[0], 1);
  // 7 ways become 5 at difficulty 1, and 5 hit points become 4.
  EXPECT_EQ(m.hp, 4);
  EXPECT_EQ(fx.Plays(Sfx::kMainMissile2), 1);
  EXPECT_EQ(fx.g.bullets.bullet_cursor, 0);

  // The launch sound depends on the launched type: 100 plays it, 2 launches in silence.
  EnemyFixture other;
  FireEnemyGun(other.g, {.bullet_type = 2, .pattern = 6, .speed = 0.9f, .spin = 1, .ways = 1},
               250, 150);
  EXPECT_EQ(other.E(0).type, 2);
  EXPECT_EQ(other.Plays(Sfx::kMainMissile2), 0);
}

// A pattern outside the handled ones must have no side effect at all. The seed is compared too,
// because a stray draw would change later random results although no bullet appeared.
TEST(EnemyVolleys, BeamAndUnknownPatternsFireNothing) {
  for (int pattern : {0, 5, 7, 15, 23, 255}) {
    EnemyFixture fx;
    const uint32_t seed = fx.g.random.seed;
    FireEnemyGun(fx.g, {.pattern = pattern, .speed = 0.5f, .drift_x = 2, .angle = 90, .spread = 10,
                        .ways = 3}, 300, 100);
    EXPECT_EQ(fx.g.bullets.bullet_cursor, 0) << pattern;
    EXPECT_EQ(CountAliveEnemies(fx.g), 0);
    EXPECT_EQ(fx.g.random.seed, seed);
  }
}

// Speeds are multiplied by dt once, their deltas by dt twice and by step_ratio, since a delta
// changes a per-update speed on each update. The difficulty touches the speed alone, at 0.07 per
// step below 2 and 0.09 per step above, before scaling: at -1 the speed 0.5 becomes 0.29 x dt.
TEST(EnemyBullets, CreationConvertsToPerUpdateValues) {
  struct Case {
    int difficulty;
    double speed;
  } cases[] = {{-1, 0.5 - 0.21}, {0, 0.5 - 0.14}, {1, 0.5 - 0.07}, {2, 0.5}, {4, 0.5 + 0.18}, {6, 0.5 + 0.36}};
  for (const Case& c : cases) {
    EnemyFixture fx(c.difficulty);
    const double dt = fx.g.shell.scroll_step, r = fx.g.shell.step_ratio;
    // Creation writes into the slot under the cursor, so a caller sets the angle there and moves
    // the cursor on by itself for each bullet.
    fx.g.bullets.bullet_cursor = 7;
    fx.g.bullets.bullets[7].angle = 33;
    CreateEnemyBullet(fx.g, 0.5f, 0.01f, 0.2f, 0.02f, -0.3f, 0.03f, 1.5f, 210, 220, 256 + 12);
    const EnemyBullet& b = fx.g.bullets.bullets[7];
    EXPECT_NEAR(b.speed, c.speed * dt, 1e-6) << c.difficulty;
    EXPECT_NEAR(b.speed_delta, 0.01 * dt * dt * r, 1e-7);
    EXPECT_NEAR(b.drift_y, 0.2 * dt, 1e-6);
    EXPECT_NEAR(b.drift_y_delta, 0.02 * dt * dt * r, 1e-7);
    EXPECT_NEAR(b.drift_x, -0.3 * dt, 1e-6);
    EXPECT_NEAR(b.drift_x_delta, 0.03 * dt * dt * r, 1e-7);
    EXPECT_NEAR(b.turn, 1.5 * dt, 1e-6);
    EXPECT_EQ(b.x, 210);
    EXPECT_EQ(b.y, 220);
    EXPECT_EQ(b.type, 12);  // the low byte
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.angle, 33);  // left to the caller, as is the cursor
    EXPECT_EQ(fx.g.bullets.bullet_cursor, 7);
  }
}

// Turn, drift and the deltas keep the defaults of EnemyBullet. A test that needs them sets them on
// the returned bullet or in its slot before the update.
EnemyBullet Bullet(int type, float x, float y, float speed, float angle) {
  EnemyBullet b;
  b.type = type;
  b.x = x;
  b.y = y;
  b.speed = speed;
  b.angle = angle;
  b.active = 1;
  return b;
}

// The deltas and the turn are applied before the move, so the first update already uses the new
// values. Moving first with the old ones would end at (303, 99) instead of (301.25, 101).
TEST(EnemyBullets, MoveByTheirOwnProgram) {
  EnemyFixture fx;
  EnemyBullet b = Bullet(0, 300, 100, 2, 0);
  b.speed_delta = 0.5f;
  b.turn = 90;
  b.drift_x = 1;
  b.drift_x_delta = 0.25f;
  b.drift_y = -1;
  b.drift_y_delta = -0.5f;
  fx.g.bullets.bullets[0] = b;
  UpdateEnemyBullets(fx.g);
  const EnemyBullet& m = fx.g.bullets.bullets[0];
  // Speed 2.5 at 90 degrees (down), drifting (1.25, -1.5).
  EXPECT_NEAR(m.speed, 2.5, 1e-6);
  EXPECT_NEAR(m.angle, 90, 1e-6);
  EXPECT_NEAR(m.vx, 1.25, 1e-4);
  EXPECT_NEAR(m.vy, 1.0, 1e-4);
  EXPECT_NEAR(m.x, 301.25, 1e-4);
  EXPECT_NEAR(m.y, 101.0, 1e-4);
}

// The limits lie at about 112 and 528 across and at -16 and 496 down, each probed closely from
// both sides. Vertically a bullet may go some way off before its slot is freed.
TEST(EnemyBullets, LeaveAtTheEdgesAndOnSolidGround) {
  struct Case {
    float x, y;
    bool stays;
  } cases[] = {
      {111, 200, false}, {113, 200, true},  {527.5f, 200, true}, {528.5f, 200, false},
      {300, -15.5f, true}, {300, -16.5f, false}, {300, 495.5f, true}, {300, 496.5f, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    // Speed 0 keeps the bullet where it was put, so the tested position is exactly the one in the
    // table.
    fx.g.bullets.bullets[3] = Bullet(0, c.x, c.y, 0, 0);
    UpdateEnemyBullets(fx.g);
    EXPECT_EQ(fx.g.bullets.bullets[3].active, c.stays ? 1 : 0) << c.x << " " << c.y;
  }
  // A solid cell under the bullet (the map scrolled to 0).
  EnemyFixture fx;
  fx.g.stage.map_offset = 0;
  // Cells are 32 pixels square and indexed row first: (300, 200) falls in row 6, column 9. The
  // second bullet at (250, 300) lies in row 9, column 7, which is clear, and must survive.
  fx.g.shell.ground_map.cells[200 / 32][300 / 32] = 1;
  fx.g.bullets.bullets[0] = Bullet(0, 300, 200, 0, 0);
  fx.g.bullets.bullets[1] = Bullet(0, 250, 300, 0, 0);
  UpdateEnemyBullets(fx.g);
  EXPECT_EQ(fx.g.bullets.bullets[0].active, 0);
  EXPECT_EQ(fx.g.bullets.bullets[1].active, 1);
}

// The hit area is a square with strict limits: 3 either way for types 0 and 21, 4 for types 10 and
// 33. An offset of 2.9 on both axes hits although its straight distance is about 4.1, and an
// offset of exactly 3 misses.
TEST(EnemyBullets, HitTheShipAndFlyOn) {
  struct Case {
    int type;
    float dx, dy;
    bool hit;
  } cases[] = {
      {0, 2.9f, 0, true},  {0, 3, 0, false},    {0, 0, -2.9f, true}, {21, 2.9f, 2.9f, true},
      {10, 3.9f, 0, true}, {10, 4, 0, false},   {33, 0, 3.9f, true}, {8, 0, 0, true},
      {40, 0, 0, false},   // outside the types: never moved nor tested
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.player.player_x = 300;
    fx.g.player.player_y = 300;
    fx.g.bullets.bullets[0] = Bullet(c.type, 300 + c.dx, 300 + c.dy, 0, 0);
    UpdateEnemyBullets(fx.g);
    EXPECT_EQ(fx.g.player.player_state, c.hit ? kPlayerExploding : kPlayerAlive)
        << c.type << " " << c.dx << " " << c.dy;
    // A hit does not use the bullet up; it stays active whether or not the ship was struck.
    EXPECT_EQ(fx.g.bullets.bullets[0].active, 1);
  }
  // Only a ship in play can be hit.
  EnemyFixture fx;
  fx.g.player.player_state = kPlayerInvulnerable;
  fx.g.bullets.bullets[0] = Bullet(0, fx.g.player.player_x, fx.g.player.player_y, 0, 0);
  UpdateEnemyBullets(fx.g);
  EXPECT_EQ(fx.g.player.player_state, kPlayerInvulnerable);
}

// One shot more than there are slots, with no update in between that could free any. Only the last
// shot has type 3, so finding it in slot 0 shows that the cursor went round and replaced the first
// bullet.
TEST(EnemyBullets, TheCursorWrapsAndOverwritesTheOldest) {
  EnemyFixture fx;
  for (int i = 0; i < kEnemyBulletSlots + 1; ++i)
    FireEnemyGun(fx.g, {.bullet_type = i == kEnemyBulletSlots ? 3 : 0, .pattern = 1, .angle = 90,
                        .ways = 1}, 130 + (i % 300), 100);
  // After the last slot the cursor returns to 0, and the extra shot then moves it to 1.
  EXPECT_EQ(fx.g.bullets.bullet_cursor, 1);
  EXPECT_EQ(fx.g.bullets.bullets[0].type, 3);
  EXPECT_EQ(fx.g.bullets.bullets[0].x, 130 + (kEnemyBulletSlots % 300));
  EXPECT_EQ(fx.g.bullets.bullets[1].type, 0);
  EXPECT_EQ(CountActiveBullets(fx.g), kEnemyBulletSlots);
}

// Types 12 and 31 come from the large sheets and are drawn in a first pass, the small ones in a
// second, so small bullets stay visible on top. Within each pass the slot order is kept, which is
// why slot 1 is drawn before slot 0.
TEST(EnemyBullets, LargeBulletsAreDrawnUnderSmallOnesOnDrawnFramesOnly) {
  EnemyFixture fx;
  fx.g.frame.anim_clock = 16 * 3 + 2;  // frame 3
  fx.g.bullets.bullets[0] = Bullet(2, 200, 100, 0, 0);
  fx.g.bullets.bullets[1] = Bullet(12, 210, 110, 0, 0);
  fx.g.bullets.bullets[2] = Bullet(5, 220, 120, 0, 0);
  fx.g.bullets.bullets[3] = Bullet(8, 230, 130, 0, 0);  // unseen
  fx.g.bullets.bullets[4] = Bullet(31, 240, 140, 0, 0);
  fx.g.bullets.bullets[5] = Bullet(21, 250, 150, 0, 0);
  fx.g.bullets.bullets[5].drift_y = 0;
  fx.g.bullets.bullets[2].drift_x = -1;  // the needle flies left
  UpdateEnemyBullets(fx.g);
  const std::vector<DrawCall>& d = fx.Draws();
  ASSERT_EQ(d.size(), 5u);
  // A tile is the type's place on its sheet times four frames, plus the current frame: type 12 is
  // third on its sheet, so 2 x 4 + 3 = 11. Plain images are placed by their corner, 16 or 8 pixels
  // from the centre, while the rotated needle is placed by its centre, already moved from 220 to
  // 219.
  struct Want {
    std::string sheet;
    int tile, x, y;
    DrawCall::Kind kind;
  } want[] = {
      {"tamab", (12 - 10) * 4 + 3, 210 - 16, 110 - 16, DrawCall::kImage},
      {"tamab2", (31 - 30) * 4 + 3, 240 - 16, 140 - 16, DrawCall::kImage},
      {"tama", 2 * 4 + 3, 200 - 8, 100 - 8, DrawCall::kImage},
      {"tama", 5 * 4 + 3, 219, 120, DrawCall::kRotated},
      {"tama2", (21 - 20) * 4 + 3, 250 - 8, 150 - 8, DrawCall::kImage},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fx.SheetOf(d[i].handle), want[i].sheet) << i;
    EXPECT_EQ(EnemyFixture::TileOf(d[i].handle), want[i].tile) << i;
    EXPECT_EQ(d[i].x, want[i].x) << i;
    EXPECT_EQ(d[i].y, want[i].y) << i;
    EXPECT_EQ(d[i].kind, want[i].kind) << i;
  }
  // The needle points along its flight (left), turned a quarter for the image.
  EXPECT_NEAR(d[3].angle, 3.14159 + 1.570795, 1e-4);

  // The recorded calls are dropped first so that only the second update counts. With update_index
  // at 0 the bullets are updated but nothing is drawn.
  fx.platform.calls.clear();
  fx.g.frame.update_index = 0;
  UpdateEnemyBullets(fx.g);
  EXPECT_TRUE(fx.Draws().empty());
}

}  // namespace
