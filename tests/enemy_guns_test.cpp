// Enemy guns: the firing windows, bursts and intervals, the difficulty's
// thinning, turning guns and muzzles, and the beam guns' phases, hit boxes,
// sound and drawing.
#include <cmath>
#include <set>

#include "enemy/enemy_guns.h"
#include "enemy/enemy_pass.h"
#include "enemy_fixture.h"

namespace {

using namespace enemy_test;

SpawnParams Gunner(int type, int start, int end, int period, int burst_on, int interval) {
  SpawnParams p = EnemyFixture::Body(type, 300, 100, 30, 0);
  p.pattern = 1;
  p.ways = 1;
  p.angle = 90;
  p.start = start;
  p.end = end;
  p.period = period;
  p.burst_on = burst_on;
  p.interval = interval;
  return p;
}

// Runs the pass until the enemy reaches `age`; returns the ages at which it fired.
std::vector<double> FiringAges(EnemyFixture& fx, int slot, double until) {
  std::vector<double> ages;
  while (fx.E(slot).age < until) {
    const int before = fx.g.bullets.bullet_cursor;
    const double age = fx.E(slot).age;
    UpdateEnemies(fx.g);
    if (fx.g.bullets.bullet_cursor != before) ages.push_back(age);
  }
  return ages;
}

TEST(EnemyGuns, FireOnlyInsideTheirWindowBurstAndInterval) {
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step;
  const int s = fx.Spawn(Gunner(20, 300, 500, 300, 120, 50));
  const std::vector<double> ages = FiringAges(fx, s, 1300);
  ASSERT_EQ(ages.size(), 3u);
  const double want[] = {300, 350, 400};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(ages[i], want[i]);
    EXPECT_LE(ages[i], want[i] + dt);
  }
}

TEST(EnemyGuns, AWholeStepBurstFiresOnceOrTwiceAPeriod) {
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step;
  const int s = fx.Spawn(Gunner(20, 0, 100000, 300, 2, 2));
  const std::vector<double> ages = FiringAges(fx, s, 1500);
  ASSERT_FALSE(ages.empty());
  EXPECT_DOUBLE_EQ(ages[0], dt);  // not at age 0: start < age fails there
  int per_period[5] = {};
  for (double a : ages) {
    EXPECT_LE(int(a) % 300, 2) << a;
    per_period[int(a) / 300] += 1;
  }
  for (int n : per_period) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
  }
}

TEST(EnemyGuns, ClosedWindowsAndMissingPeriodsNeverFire) {
  struct Case {
    int start, end, period, interval;
  } cases[] = {{500, 300, 0, 0}, {0, 1000, 0, 50}, {0, 1000, 300, 0}, {600, 600, 300, 50}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    const int s = fx.Spawn(Gunner(20, c.start, c.end, c.period, 300, c.interval));
    EXPECT_TRUE(FiringAges(fx, s, 1100).empty()) << c.start << " " << c.period << " " << c.interval;
  }
  // Pattern 0: the gun is off whatever its timing says.
  EnemyFixture off;
  SpawnParams p = Gunner(20, 0, 1000, 300, 300, 50);
  p.pattern = 0;
  const int s = off.Spawn(p);
  EXPECT_TRUE(FiringAges(off, s, 600).empty());
}

TEST(EnemyGuns, DifficultyThinsTheVolleysOfWeakAndOtherTypes) {
  struct Case {
    int difficulty, type;
    double rate;
  } cases[] = {
      {6, 0, 1.0},   {2, 0, 1.0},    {2, 60, 1.0},   {1, 0, 0.23},  {1, 10, 0.23},
      {1, 60, 0.23}, {1, 11, 1.0},   {1, 61, 1.0},   {0, 50, 0.10}, {0, 20, 1.0},
      {-1, 5, 0.10}, {-1, 20, 0.38}, {-1, 150, 0.38},
  };
  for (const Case& c : cases) {
    EnemyFixture fx(c.difficulty);
    int fired = 0;
    const int tries = 4000;
    for (int i = 0; i < tries; ++i) {
      const RandomState before = fx.g.random;
      fired += DifficultyLetsFire(fx.g, c.type);
      // One draw per chance, at every difficulty.
      RandomState once = before;
      Rand(once);
      ASSERT_EQ(fx.g.random.seed, once.seed);
    }
    EXPECT_NEAR(double(fired) / tries, c.rate, 0.025) << c.difficulty << " type " << c.type;
  }
}

TEST(EnemyGuns, GunsTurnAndFireFromTheirMuzzles) {
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step, ratio = fx.g.shell.step_ratio;
  // Due only at age dt: the second update.
  SpawnParams p = Gunner(20, 0, 1000, 300, 2, 2);
  p.spin = 1.5f;
  p.muzzle_x = -12;
  p.muzzle_y = 20;
  p.speed = 0;
  const int s = fx.Spawn(p);
  for (int u = 0; u < 10; ++u) UpdateEnemies(fx.g);
  EXPECT_NEAR(fx.E(s).angle[0], 90 + 10 * 1.5 * dt * ratio, 1e-3);
  // It fired on its second update, from the muzzle.
  ASSERT_EQ(fx.g.bullets.bullet_cursor, 1);
  const EnemyBullet& b = fx.g.bullets.bullets[0];
  EXPECT_NEAR(b.x, 288, 1e-3);
  EXPECT_NEAR(b.y, 120, 1e-3);
  // Turned twice by then, and the volley's centre adds one more turn.
  EXPECT_NEAR(b.angle, 90 + 3 * 1.5 * dt * ratio, 1e-3);
}

// ---- beams ------------------------------------------------------------------

int SpawnBeam(EnemyFixture& fx, int bullet_type, int start, int end) {
  SpawnParams p = EnemyFixture::Body(2, 300, 100, 30, 0);
  p.pattern = kGunBeam;
  p.bullet_type = bullet_type;
  p.start = start;
  p.end = end;
  p.muzzle_y = 20;  // the beam hangs from (300, 120)
  return fx.Spawn(p);
}

TEST(EnemyBeams, PhasesFollowTheGunsWindow) {
  EnemyFixture fx;
  const int s = SpawnBeam(fx, 0, 100, 1000);
  struct Case {
    double t;
    BeamPhase phase;
  } cases[] = {
      {99.9, BeamPhase::kNone},     {100, BeamPhase::kWarning},   {339.9, BeamPhase::kWarning},
      {340, BeamPhase::kCharge},    {399.9, BeamPhase::kCharge},  {400, BeamPhase::kFiring},
      {999.9, BeamPhase::kFiring},  {1000, BeamPhase::kFade},     {1059.9, BeamPhase::kFade},
      {1060, BeamPhase::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(BeamPhaseAt(fx.E(s), 0, c.t), c.phase) << c.t;
}

TEST(EnemyBeams, FiringBeamHitsTheShipInItsThreeWideningBoxes) {
  // The gun hangs at (300, 120); its body's hit half-width is 16.
  struct Case {
    float dx, below;
    bool hit;
  } cases[] = {
      {9.9f, 20, true},     {10, 20, false},      {15.9f, 20, false},   {15.9f, 82.5f, true},
      {15.9f, 81.5f, false}, {21.9f, 140.5f, true}, {21.9f, 139.5f, false}, {22, 300, false},
      {-9.9f, 14.5f, true}, {0, 13.5f, false},    {0, 513.5f, true},    {0, 514.5f, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    const int s = SpawnBeam(fx, 0, 0, 1000);
    fx.E(s).age = 500;
    fx.g.player.player_x = 300 + c.dx;
    fx.g.player.player_y = 120 + c.below;
    UpdateBeams(fx.g, s);
    EXPECT_EQ(fx.g.player.player_state, c.hit ? kPlayerExploding : kPlayerAlive)
        << c.dx << " " << c.below;
  }
  // Warning, charge and fade phases do no harm.
  for (double age : {100.0, 270.0, 1030.0}) {
    EnemyFixture fx;
    const int s = SpawnBeam(fx, 0, 0, 1000);
    fx.E(s).age = age;
    fx.g.player.player_x = 300;
    fx.g.player.player_y = 300;
    UpdateBeams(fx.g, s);
    EXPECT_EQ(fx.g.player.player_state, kPlayerAlive) << age;
  }
}

TEST(EnemyBeams, SoundAtTheStartAndOnePictureForEachPhase) {
  struct Case {
    int bullet_type;
    double age;
    DrawCall::Kind kind;
    int x1, y1, x2, y2;
  } cases[] = {
      {0, 130, DrawCall::kStretched, 294, 120, 306, 632},  // warning: 12 wide
      {1, 370, DrawCall::kStretched, 280, 120, 320, 632},  // charging, 30 of 60 in
      {0, 500, DrawCall::kImage, 268, 136, 0, 0},          // firing, below the body
      {1, 1030, DrawCall::kStretched, 284, 120, 316, 632}, // fading, half way
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    const int s = SpawnBeam(fx, c.bullet_type, 100, 1000);
    fx.E(s).age = c.age;
    fx.g.frame.anim_clock = 8 * 6 + 1;  // beam frame 2
    UpdateBeams(fx.g, s);
    ASSERT_EQ(fx.Draws().size(), 1u) << c.age;
    const DrawCall d = fx.Draws()[0];
    EXPECT_EQ(fx.SheetOf(d.handle), c.bullet_type == 0 ? "sdtall" : "sdttall");
    EXPECT_EQ(EnemyFixture::TileOf(d.handle), 2);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.x, c.x1);
    EXPECT_EQ(d.y, c.y1);
    if (c.kind == DrawCall::kStretched) {
      EXPECT_EQ(d.x2, c.x2);
      EXPECT_EQ(d.y2, c.y2);
    }
    EXPECT_EQ(fx.Plays(Sfx::kZakosd), 0);
  }
  // Not drawn on the updates that are not shown; the sound comes once, as
  // the warning starts.
  EnemyFixture fx;
  const int s = SpawnBeam(fx, 0, 100, 1000);
  fx.g.frame.update_index = 0;
  for (double age : {99.0, 100.5, 102.0, 103.0}) {
    fx.E(s).age = age;
    UpdateBeams(fx.g, s);
  }
  EXPECT_TRUE(fx.Draws().empty());
  EXPECT_EQ(fx.Plays(Sfx::kZakosd), 2);  // 100.5 and 102.0 both lie within one step of 100
}

}  // namespace
