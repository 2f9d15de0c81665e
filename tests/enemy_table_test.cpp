// The enemy table: the six spawn operations and where each parameter lands,
// the difficulty scaling of hit points, and the cursor's search for a free
// slot.
#include "enemy_fixture.h"

#include "enemy/enemy_table.h"

namespace {

using namespace enemy_test;

// Each row is checked twice, once on the scaling function alone and once through a spawn at that
// difficulty, so a spawn that forgot to scale, or scaled only one of hp and hp_max, would fail.
// The rows imply factors of 0.4 at -1, 0.6 at 0 and 0.8 at 1, cut down to a whole number: 7 at
// difficulty 1 gives 5.6, so 5. From 2 up nothing changes, and negative hit points pass through at
// every difficulty listed.
TEST(EnemySpawn, HitPointsScaleWithTheEasyDifficulties) {
  struct Case {
    int hp, difficulty, want;
  } cases[] = {
      {71, 0, 42},  // 42.6 truncated
      {30, 1, 24},
      {80, -1, 32},  // single precision: 80 x 0.4f is just above 32
      {71, -1, 28},  {100, 0, 60}, {7, 1, 5},    {0, -1, 0},    {71, 2, 71},
      {71, 3, 71},   {71, 6, 71},  {-1, -1, -1}, {-1, 0, -1},   {-1, 1, -1},
      {-1, 6, -1},   {-2, -1, -2}, {-2, 0, -2},  {1000, 1, 800},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleHitPoints(c.hp, c.difficulty), c.want) << c.hp << " at " << c.difficulty;
    // The difficulty is set when the fixture is built, so each row needs its own world.
    EnemyFixture fx(c.difficulty);
    const int slot = fx.Spawn(EnemyFixture::Body(2, 300, 100, c.hp));
    EXPECT_EQ(fx.E(slot).hp, c.want);
    EXPECT_EQ(fx.E(slot).hp_max, c.want);
  }
  // The plain spawn (missile launches) scales too.
  EnemyFixture fx(0);
  PlainSpawnParams p;
  p.type = 100;
  p.hp = 71;
  SpawnEnemyPlain(fx.g, p);
  // 71 x 0.6 is 42.6, cut to 42, the same result as the first row of the table.
  EXPECT_EQ(fx.E(0).hp, 42);
}

// A spawn writes to the slot under the cursor and then moves the cursor on to a free one. With the
// table full there is nowhere to move, so further spawns keep overwriting the same slot.
TEST(EnemySpawn, CursorFillsEverySlotThenReplacesTheLastSpawn) {
  EnemyFixture fx;
  for (int i = 0; i < kEnemySlots; ++i) {
    EXPECT_EQ(fx.g.enemies.enemy_cursor, i);
    // The varying type makes an overwrite visible later: slot 127 first gets type 7 (127 % 40),
    // which the extra spawn must turn into 33.
    fx.Spawn(EnemyFixture::Body(i % 40, 300, 100));
  }
  for (int i = 0; i < kEnemySlots; ++i) EXPECT_EQ(fx.E(i).state, kEnemyAlive) << i;
  // Nothing free: the cursor stays on the slot just filled.
  EXPECT_EQ(fx.g.enemies.enemy_cursor, 127);
  fx.Spawn(EnemyFixture::Body(33, 200, 50));
  EXPECT_EQ(fx.E(127).type, 33);
  EXPECT_EQ(fx.E(127).x, 200);
  // The neighbouring slot keeps its first type, 6, so the extra spawn touched slot 127 alone.
  EXPECT_EQ(fx.E(126).type, 126 % 40);
  EXPECT_EQ(fx.g.enemies.enemy_cursor, 127);
}

TEST(EnemySpawn, CursorSearchesForwardAndWraps) {
  EnemyFixture fx;
  // Slot 127 filled with slot 0 free: the cursor wraps to 0.
  fx.g.enemies.enemy_cursor = 127;
  fx.Spawn(EnemyFixture::Body(2, 300, 100));
  EXPECT_EQ(fx.g.enemies.enemy_cursor, 0);

  // Busy slots are skipped: 0, 1 and 3 alive, 2 free.
  EnemyFixture busy;
  // These take slots 0 to 3 and leave the cursor on 4.
  for (int i = 0; i < 4; ++i) busy.Spawn(EnemyFixture::Body(2, 300, 100));
  FreeEnemy(busy.g, 2);
  busy.g.enemies.enemy_cursor = 0;  // a boss script puts the boss in slot 0
  busy.Spawn(EnemyFixture::Body(90, 320, -100, 5000, kGroupLeader));
  // The spawn does not look for a free slot before writing; it takes the cursor's slot even if an
  // enemy is alive there. The search comes only afterwards.
  EXPECT_EQ(busy.E(0).type, 90);  // written over the enemy there
  // Searching on from 0, slot 1 is alive and slot 2 was freed, so the cursor stops at 2.
  EXPECT_EQ(busy.g.enemies.enemy_cursor, 2);
  busy.Spawn(EnemyFixture::Body(16, 320, -100, -1, kGroupFollower));
  EXPECT_EQ(busy.E(2).type, 16);
  // Slot 3 is still alive, so the search after filling slot 2 passes over it to 4.
  EXPECT_EQ(busy.g.enemies.enemy_cursor, 4);
}

// Within one gun no two fields share a value, so a parameter copied into the wrong field shows up.
// The fractions are all quarters or halves, which a float holds exactly, so plain equality is
// enough to compare them.
GunParams Gun(int base) {
  GunParams g;
  g.bullet_type = base + 1;
  g.pattern = base + 2;
  g.speed = base + 0.25f;
  g.speed_delta = base + 0.5f;
  g.drift_y = base + 0.75f;
  g.drift_y_delta = base + 1.25f;
  g.drift_x = base + 1.5f;
  g.drift_x_delta = base + 1.75f;
  g.turn = base + 2.25f;
  g.burst_on = base + 3;
  g.spare = base + 4;
  g.start = base + 5;
  g.end = base + 6;
  g.period = base + 7;
  g.interval = base + 8;
  g.angle = base + 9.5f;
  g.spread = base + 10;
  g.spin = base + 11.5f;
  g.ways = base + 12;
  g.muzzle_x = base + 13;
  g.muzzle_y = base + 14;
  return g;
}

// The enemy keeps one array per parameter, indexed by gun, so gun k is gathered from entry k of
// each. The trace puts the gun number into any failure message.
void ExpectGun(const Enemy& e, int k, const GunParams& g) {
  SCOPED_TRACE(k);
  EXPECT_EQ(e.bullet_type[k], g.bullet_type);
  EXPECT_EQ(e.pattern[k], g.pattern);
  EXPECT_EQ(e.speed[k], g.speed);
  EXPECT_EQ(e.speed_delta[k], g.speed_delta);
  EXPECT_EQ(e.drift_y[k], g.drift_y);
  EXPECT_EQ(e.drift_y_delta[k], g.drift_y_delta);
  EXPECT_EQ(e.drift_x[k], g.drift_x);
  EXPECT_EQ(e.drift_x_delta[k], g.drift_x_delta);
  EXPECT_EQ(e.turn[k], g.turn);
  EXPECT_EQ(e.burst_on[k], g.burst_on);
  EXPECT_EQ(e.spare[k], g.spare);
  EXPECT_EQ(e.start[k], g.start);
  EXPECT_EQ(e.end[k], g.end);
  EXPECT_EQ(e.period[k], g.period);
  EXPECT_EQ(e.interval[k], g.interval);
  EXPECT_EQ(e.angle[k], g.angle);
  EXPECT_EQ(e.spread[k], g.spread);
  EXPECT_EQ(e.spin[k], g.spin);
  EXPECT_EQ(e.ways[k], g.ways);
  EXPECT_EQ(e.muzzle_x[k], g.muzzle_x);
  EXPECT_EQ(e.muzzle_y[k], g.muzzle_y);
}

TEST(EnemySpawn, ParametersLandInTheirFields) {
  // The stage-1 fighter, written in the scripts' order.
  EnemyFixture fx;
  // The values are matched to the members of SpawnParams by position alone, so reordering that
  // struct would shift them. Note that the hit points (30) sit between the gun's end (450) and its
  // period (300).
  SpawnEnemy1(fx.g, {0, 0, 8, 288, -16, 0.4f, 0, 0.1f, 0, 0, 1, 2, 0.7f, 0, 0, 0, 0, 0, 0, 100, 0,
                     300, 450, 30, 300, 100, 90, 30, 0, 1, 0, 0, 0});
  const Enemy& f = fx.E(0);
  EXPECT_EQ(f.type, 0);
  EXPECT_EQ(f.move_mode, 8);
  EXPECT_EQ(f.x, 288);
  EXPECT_EQ(f.y, -16);
  EXPECT_EQ(f.motion0, 0.4f);
  EXPECT_EQ(f.motion2, 0.1f);
  EXPECT_EQ(f.bullet_type[0], 1);
  EXPECT_EQ(f.pattern[0], 2);
  EXPECT_EQ(f.speed[0], 0.7f);
  EXPECT_EQ(f.burst_on[0], 100);
  EXPECT_EQ(f.start[0], 300);
  EXPECT_EQ(f.end[0], 450);
  // The fixture's default difficulty is 2, which leaves hit points unscaled; the 777 further down
  // relies on this too.
  EXPECT_EQ(f.hp, 30);
  EXPECT_EQ(f.period[0], 300);
  EXPECT_EQ(f.interval[0], 100);
  EXPECT_EQ(f.angle[0], 90);
  EXPECT_EQ(f.spread[0], 30);
  EXPECT_EQ(f.ways[0], 1);
  EXPECT_EQ(f.item, 0);

  // Five guns, every value distinct.
  SpawnParams head;
  head.type = 142;
  head.colour = 2;
  head.move_mode = 254;  // the scripts' byte for a follower
  head.x = 10;
  head.y = 20;
  head.motion0 = 1;
  head.motion1 = 2;
  head.motion2 = 3;
  head.motion3 = 4;
  head.motion4 = 5;
  // Base 100 keeps gun 0's values clear of the other four guns, whose largest is 54 (40 + 14).
  const GunParams g0 = Gun(100);
  head.bullet_type = g0.bullet_type;
  head.pattern = g0.pattern;
  head.speed = g0.speed;
  head.speed_delta = g0.speed_delta;
  head.drift_y = g0.drift_y;
  head.drift_y_delta = g0.drift_y_delta;
  head.drift_x = g0.drift_x;
  head.drift_x_delta = g0.drift_x_delta;
  head.turn = g0.turn;
  head.burst_on = g0.burst_on;
  head.spare = g0.spare;
  head.start = g0.start;
  head.end = g0.end;
  head.hp = 777;
  head.period = g0.period;
  head.interval = g0.interval;
  head.angle = g0.angle;
  head.spread = g0.spread;
  head.spin = g0.spin;
  head.ways = g0.ways;
  head.muzzle_x = g0.muzzle_x;
  head.muzzle_y = g0.muzzle_y;
  head.item = 3;
  // The head carries gun 0 among its own members; the four extra arguments become guns 1 to 4 in
  // order.
  SpawnEnemy5(fx.g, head, Gun(10), Gun(20), Gun(30), Gun(40));
  const Enemy& b = fx.E(1);
  EXPECT_EQ(b.type, 142);
  EXPECT_EQ(b.colour, 2);
  EXPECT_EQ(b.move_mode, kGroupFollower);
  EXPECT_EQ(b.motion4, 5);
  EXPECT_EQ(b.hp, 777);
  EXPECT_EQ(b.item, 3);
  ExpectGun(b, 0, g0);
  for (int k = 1; k < kGuns; ++k) ExpectGun(b, k, Gun(10 * k));
}

// A slot is first filled with five guns, then reused by a spawn with fewer, to see what is left of
// the old guns. Only the pattern has to be cleared, since a pattern of 0 switches a gun off.
TEST(EnemySpawn, UnfilledGunsLoseOnlyTheirPattern) {
  struct Case {
    int guns;
    void (*spawn)(Game&, const SpawnParams&);
  } cases[] = {
      {1, [](Game& g, const SpawnParams& p) { SpawnEnemy1(g, p); }},
      {2, [](Game& g, const SpawnParams& p) { SpawnEnemy2(g, p, Gun(10)); }},
      {3, [](Game& g, const SpawnParams& p) { SpawnEnemy3(g, p, Gun(10), Gun(20)); }},
      {4, [](Game& g, const SpawnParams& p) { SpawnEnemy4(g, p, Gun(10), Gun(20), Gun(30)); }},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    SpawnEnemy5(fx.g, EnemyFixture::Body(20, 100, 100), Gun(10), Gun(20), Gun(30), Gun(40));
    FreeEnemy(fx.g, 0);
    // The first spawn moved the cursor on, so it is put back to make the second one reuse slot 0.
    fx.g.enemies.enemy_cursor = 0;
    c.spawn(fx.g, EnemyFixture::Body(21, 100, 100));
    // With three guns, for example, guns 1 and 2 hold patterns 12 and 22, while 3 and 4 must have
    // dropped their old 32 and 42 to 0.
    for (int k = 0; k < kGuns; ++k) {
      if (k == 0)
        EXPECT_EQ(fx.E(0).pattern[k], 0);  // the body's own gun 0 has no pattern
      else if (k < c.guns)
        EXPECT_EQ(fx.E(0).pattern[k], Gun(10 * k).pattern);
      else
        EXPECT_EQ(fx.E(0).pattern[k], 0) << c.guns << " gun " << k;
    }
    // Stale values stay; they are never read while the pattern is 0.
    EXPECT_EQ(fx.E(0).ways[4], Gun(40).ways);
  }
}

TEST(EnemySpawn, PlainSpawnClearsColourMuzzleAndItemAndEverySpawnStartsAfresh) {
  EnemyFixture fx;
  SpawnParams p = EnemyFixture::Body(2, 100, 100);
  p.colour = 2;
  p.muzzle_x = 5;
  p.muzzle_y = 6;
  p.item = 1;
  SpawnEnemy1(fx.g, p);
  // This reference stays on slot 0 through the free and the second spawn, so the checks below read
  // the reused slot.
  Enemy& e = fx.E(0);
  e.flash = 7;
  e.age = 99;
  fx.g.enemies.aim_angle[0] = 1.5f;
  FreeEnemy(fx.g, 0);
  // Set again after the free, so that the check further down depends on the spawn itself clearing
  // the aim. An aimed program aims once, so a leftover angle would send the new enemy along the
  // old one's course.
  fx.g.enemies.aim_angle[0] = 1.5f;  // as if an aim was left over
  fx.g.enemies.enemy_cursor = 0;
  PlainSpawnParams plain;
  plain.type = 100;
  plain.move_mode = 11;
  plain.x = 50;
  plain.y = 60;
  plain.motion0 = 0.5f;
  plain.hp = 3;
  plain.period = 1;
  plain.interval = 1;
  SpawnEnemyPlain(fx.g, plain);
  EXPECT_EQ(e.colour, 0);
  EXPECT_EQ(e.muzzle_x[0], 0);
  EXPECT_EQ(e.muzzle_y[0], 0);
  EXPECT_EQ(e.item, 0);
  EXPECT_EQ(e.flash, 0);
  EXPECT_EQ(e.age, 0.0);
  EXPECT_EQ(e.state, kEnemyAlive);
  EXPECT_EQ(e.move_mode, 11);
  EXPECT_EQ(e.motion0, 0.5f);
  EXPECT_EQ(fx.g.enemies.aim_angle[0], kNotAimed);
  // 255 in the move byte is the group leader.
  fx.Spawn(EnemyFixture::Body(2, 1, 1, 1, 255));
  EXPECT_EQ(fx.E(1).move_mode, kGroupLeader);
}

}  // namespace
