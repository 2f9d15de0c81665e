// Enemy movement: the programs, aiming once, homing within and beyond the
// turn limit, the group records and the sway that never reaches the stored
// position, leaving the field, a boss's escape, and ramming.
#include <cmath>

#include "enemy/enemy_aim.h"
#include "enemy/enemy_move.h"
#include "enemy/enemy_pass.h"
#include "enemy/enemy_types.h"
#include "enemy_fixture.h"

namespace {

using namespace enemy_test;

constexpr double kPi = 3.14159;

struct Motion {
  float m0, m1, m2, m3, m4;
};

int SpawnMover(EnemyFixture& fx, int type, int mode, float x, float y, Motion m) {
  SpawnParams p = EnemyFixture::Body(type, x, y, 30, mode);
  p.motion0 = m.m0;
  p.motion1 = m.m1;
  p.motion2 = m.m2;
  p.motion3 = m.m3;
  p.motion4 = m.m4;
  return fx.Spawn(p);
}

TEST(EnemyMove, LineProgramsMoveAndAccelerate) {
  // The ship lies straight to the right, so every aimed program points along +x.
  struct Case {
    int mode;
    Motion m;
    double dx, dy;  // per unit of dt
  } cases[] = {
      {1, {0.5f, 0.1f, 0.3f, 0.2f, 0}, 0.3, 0.5}, {9, {0.5f, 0.1f, 0.3f, 0.2f, 0}, 0.3, 0.5},
      {2, {0.5f, 0.1f, 0, 0, 0}, 0.5, 0},         {10, {0.5f, 0.1f, 0, 0, 0}, 0.5, 0},
      {3, {0.5f, 0.2f, 0.1f, 0, 0}, 0.7, 0},      {4, {0.5f, 0.2f, 0.1f, 0, 0}, 0.5, 0.2},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.player.player_x = 500;
    fx.g.player.player_y = 100;
    const double dt = fx.g.shell.scroll_step;
    const int s = SpawnMover(fx, 2, c.mode, 300, 100, c.m);
    MoveEnemy(fx.g, s);
    const Enemy& e = fx.E(s);
    SCOPED_TRACE(c.mode);
    EXPECT_NEAR(e.x, 300 + c.dx * dt, 1e-4);
    EXPECT_NEAR(e.y, 100 + c.dy * dt, 1e-4);
    // Programs 1 and 9 accelerate m0 by m1 and m2 by m3; 2 and 10 m0 by m1;
    // 3 and 4 m1 by m2.
    if (c.mode == 1 || c.mode == 9) {
      EXPECT_NEAR(e.motion0, c.m.m0 + c.m.m1 * dt, 1e-6);
      EXPECT_NEAR(e.motion2, c.m.m2 + c.m.m3 * dt, 1e-6);
    } else if (c.mode == 2 || c.mode == 10) {
      EXPECT_NEAR(e.motion0, c.m.m0 + c.m.m1 * dt, 1e-6);
    } else {
      EXPECT_EQ(e.motion0, c.m.m0);
      EXPECT_NEAR(e.motion1, c.m.m1 + c.m.m2 * dt, 1e-6);
    }
  }
}

TEST(EnemyMove, AimedProgramsAimOnceAtTheShip) {
  EnemyFixture fx;
  Game& g = fx.g;
  const double dt = g.shell.scroll_step;
  // The ship below and to the left: 135 degrees, the half-turn branch.
  g.player.player_x = 200;
  g.player.player_y = 200;
  const int s = SpawnMover(fx, 2, 2, 300, 100, {1, 0, 0, 0, 0});
  MoveEnemy(g, s);
  EXPECT_NEAR(g.enemies.aim_angle[s], atan(-1.0) + kPi, 1e-6);
  EXPECT_NEAR(fx.E(s).x, 300 - std::sqrt(0.5) * dt, 1e-4);
  EXPECT_NEAR(fx.E(s).y, 100 + std::sqrt(0.5) * dt, 1e-4);
  // The ship moves away; the enemy keeps its course.
  g.player.player_x = 600;
  const float x1 = fx.E(s).x, y1 = fx.E(s).y;
  MoveEnemy(g, s);
  EXPECT_NEAR(fx.E(s).x - x1, -std::sqrt(0.5) * dt, 1e-4);
  EXPECT_NEAR(fx.E(s).y - y1, std::sqrt(0.5) * dt, 1e-4);

  // Straight below (dx 0): straight down.
  EXPECT_NEAR(AimAngle(320, 100, 320, 300), kPi / 2, 1e-5);
  EXPECT_NEAR(AimAngle(320, 300, 320, 100), -kPi / 2, 1e-5);
  EXPECT_NEAR(RadiansToDegrees(AimAngle(320, 300, 100, 300)), 180, 1e-6);
}

TEST(EnemyMove, HomingTurnsStraightAtTheShipWithinItsLimit) {
  const double dt = 122.52239990234375 / 60;
  // Heading down; the ship 5.7 degrees off to the right, within 5 x dt degrees.
  float vx = 0, vy = 0.5f;
  HomingVelocity(300, 100, 310, 200, 0.5f, 5, dt, vx, vy);
  const double r = std::sqrt(10.0 * 10 + 100 * 100);
  EXPECT_NEAR(vx, 10 / r * 0.5, 1e-6);
  EXPECT_NEAR(vy, 100 / r * 0.5, 1e-6);
}

TEST(EnemyMove, HomingBeyondItsLimitTurnsByTheLimitTowardTheShip) {
  const double dt = 122.52239990234375 / 60;
  const double t = 1 * dt * kPi / 180;  // one degree per age unit
  struct Case {
    float px;  // the ship level with the enemy, right or left of it
    double want_vx;
  } cases[] = {{400, 0.5 * std::sin(t)}, {200, -0.5 * std::sin(t)}};
  for (const Case& c : cases) {
    float vx = 0, vy = 0.5f;  // heading down, the ship 90 degrees off
    HomingVelocity(300, 100, c.px, 100, 0.5f, 1, dt, vx, vy);
    EXPECT_NEAR(vx, c.want_vx, 1e-6) << c.px;
    EXPECT_NEAR(vy, 0.5 * std::cos(t), 1e-6) << c.px;
  }
  // On the ship itself it wants to head straight down; a turn of more than
  // a quarter per update gets there at once.
  float vx = 0.5f, vy = 0;
  HomingVelocity(300, 100, 300, 100, 0.5f, 50, dt, vx, vy);
  EXPECT_NEAR(vx, 0, 1e-6);
  EXPECT_NEAR(vy, 0.5, 1e-6);
}

TEST(EnemyMove, HomingProgramAimsFirstThenSteers) {
  EnemyFixture fx;
  Game& g = fx.g;
  const double dt = g.shell.scroll_step;
  g.player.player_x = 300;
  g.player.player_y = 400;
  const int s = SpawnMover(fx, 100, 11, 300, 100, {0.8f, 0.1f, 2, 0, 0});
  MoveEnemy(g, s);
  // Aimed straight down at the start: velocity (0, 0.8).
  EXPECT_NEAR(fx.E(s).motion3, 0, 1e-5);
  EXPECT_NEAR(fx.E(s).motion4, 0.8, 1e-5);
  EXPECT_NEAR(fx.E(s).y, 100 + 0.8 * dt, 1e-4);
  EXPECT_NEAR(fx.E(s).motion0, 0.8 + 0.1 * dt, 1e-6);
}

TEST(EnemyMove, GroupSwayIsShownButNeverStored) {
  EnemyFixture fx;
  Game& g = fx.g;
  const double ratio = g.shell.step_ratio;
  EnemyGroupMotion& gm = g.enemies.group_motion[1];
  gm.amp_y = 10;
  gm.phase_y = 3;
  gm.phase_rate_y = 0;
  const int leader = SpawnMover(fx, 2, kGroupLeader, 300, 150, {1, 0, 0, 0, 0});
  const int follower = SpawnMover(fx, 16, kGroupFollower, 340, 150, {1, 0, 0, 0, 0});
  fx.E(follower).hp = -1;
  for (int u = 0; u < 30; ++u) {
    g.frame.update_index = u % 3;
    fx.platform.calls.clear();
    UpdateEnemies(g);
    EXPECT_EQ(fx.E(leader).y, 150.0f);  // no drift at all
    EXPECT_EQ(fx.E(follower).y, 150.0f);
    ASSERT_EQ(fx.Draws().size(), 1u);  // the turret type draws nothing
    EXPECT_EQ(fx.Draws()[0].y, int(150 + 10 * std::sin(3 / ratio)) - 32);
  }
  EXPECT_EQ(gm.x, 300);
  EXPECT_EQ(gm.y, 150);
}

TEST(EnemyMove, GroupVelocityAndPhasesMoveLeaderAndFollowersTogether) {
  EnemyFixture fx;
  Game& g = fx.g;
  const double dt = g.shell.scroll_step, ratio = g.shell.step_ratio;
  EnemyGroupMotion& gm = g.enemies.group_motion[2];
  gm.vx = 0.25f;
  gm.vy = 0.5f;
  gm.phase_rate_x = 0.1f;
  gm.amp_x = 8;
  const int leader = SpawnMover(fx, 2, kGroupLeader, 300, 100, {2, 0, 0, 0, 0});
  const int follower = SpawnMover(fx, 2, kGroupFollower, 340, 130, {2, 0, 0, 0, 0});
  MoveEnemy(g, leader);
  EXPECT_EQ(gm.x, 300);  // the position before this update's move
  EXPECT_NEAR(gm.phase_x, 0.1 * dt, 1e-6);
  const double sway = std::sin(gm.phase_x / ratio) * 8;
  EXPECT_NEAR(fx.E(leader).x, 300 + 0.25 * dt + sway, 1e-4);
  EXPECT_NEAR(fx.E(leader).y, 100 + 0.5 * dt, 1e-4);
  MoveEnemy(g, follower);
  EXPECT_NEAR(fx.E(follower).x, 340 + 0.25 * dt + sway, 1e-4);
  EXPECT_NEAR(fx.E(follower).y, 130 + 0.5 * dt, 1e-4);
  EXPECT_NEAR(gm.phase_x, 0.1 * dt, 1e-6);  // followers leave the phases alone
  RemoveSway(g, leader);
  RemoveSway(g, follower);
  EXPECT_NEAR(fx.E(leader).x, 300 + 0.25 * dt, 1e-4);
  EXPECT_NEAR(fx.E(follower).x, 340 + 0.25 * dt, 1e-4);

  // A group number outside the table moves nothing.
  const int stray = SpawnMover(fx, 2, kGroupLeader, 200, 200, {16, 0, 0, 0, 0});
  MoveEnemy(g, stray);
  EXPECT_EQ(fx.E(stray).x, 200);
  EXPECT_EQ(fx.E(stray).y, 200);
}

TEST(EnemyMove, SwayProgramsStoreOnlyTheirLinearMotion) {
  struct Case {
    int mode;
    double sway_x, sway_y;  // with sin(m4 dt) = 1 and cos(m4 dt) = 0
  } cases[] = {{5, 20, 0}, {6, 0, 20}, {7, 0, 20}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    const double dt = g.shell.scroll_step;
    const float m4 = float(kPi / 2 / dt);
    const int s = SpawnMover(fx, 2, c.mode, 300, 100, {0.5f, 0.25f, 20, 0.01f, m4});
    UpdateEnemies(g);
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(fx.Draws().size(), 1u);
    EXPECT_NEAR(fx.Draws()[0].x, 300 + 0.25 * dt + c.sway_x - 32, 1.0);
    EXPECT_NEAR(fx.Draws()[0].y, 100 + 0.5 * dt + c.sway_y - 32, 1.0);
    EXPECT_NEAR(fx.E(s).x, 300 + 0.25 * dt, 1e-4);
    EXPECT_NEAR(fx.E(s).y, 100 + 0.5 * dt, 1e-4);
    EXPECT_NEAR(fx.E(s).motion4, m4 + 0.01 * dt, 1e-4);
  }
}

// The sway programs keep their pace in seconds: half a second in, the
// offset is the same at 144 and 240 Hz as at 60 Hz.
TEST(EnemyMove, SwayKeepsItsPaceAtEveryRefreshRate) {
  for (int mode : {5, 6, 7}) {
    double at60 = 0;
    for (double hz : {60.0, 144.0, 240.0}) {
      EnemyFixture fx(2, hz);
      Game& g = fx.g;
      const int s = SpawnMover(fx, 2, mode, 300, 100, {0, 0, 20, 0.01f, 0});
      double offset = 0;
      for (int u = 0; u < int(hz / 2); ++u) {
        MoveEnemy(g, s);
        offset = fx.E(s).x - g.enemies.unswayed_x[s] + fx.E(s).y - g.enemies.unswayed_y[s];
        RemoveSway(g, s);
      }
      if (hz == 60) at60 = offset;
      // Within a 60 Hz update's lag of the phase.
      EXPECT_NEAR(offset, at60, 1.0) << "mode " << mode << " at " << hz << " Hz";
    }
    EXPECT_GT(std::fabs(at60), 5) << mode;
  }
}

TEST(EnemyMove, LeavingTheFieldFreesTheSlot) {
  struct Case {
    int type;
    float x, y;
    bool freed;
  } cases[] = {
      {0, 300, -130.5f, true},  {0, 300, -129.5f, false}, {0, 300, 610.5f, true},
      {0, 300, 609.5f, false},  {0, -2.5f, 100, true},    {0, -1.5f, 100, false},
      {0, 642.5f, 100, true},   {0, 641.5f, 100, false},  {0, 95.9f, 100, false},
      {100, 95.9f, 100, true},  {100, 96.1f, 100, false}, {100, 544.5f, 100, true},
      {100, 543.5f, 100, false}, {100, 300, 512.5f, true}, {100, 300, 511.5f, false},
      {100, 300, -130.5f, true},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    const int s = SpawnMover(fx, c.type, 0, c.x, c.y, {0, 0, 0, 0, 0});
    fx.g.enemies.aim_angle[s] = 0.5f;
    EXPECT_EQ(LeaveField(fx.g, s), c.freed) << c.type << " " << c.x << " " << c.y;
    EXPECT_EQ(fx.E(s).state, c.freed ? kEnemyFree : kEnemyAlive);
    EXPECT_EQ(fx.g.enemies.aim_angle[s], c.freed ? kNotAimed : 0.5f);
  }
  // Spawned above the field and climbing: freed only past -130.
  EnemyFixture fx;
  const double dt = fx.g.shell.scroll_step;
  const int s = SpawnMover(fx, 0, 1, 300, -32, {-1, 0, 0, 0, 0});
  int updates = 0;
  while (fx.E(s).state == kEnemyAlive && updates < 1000) {
    UpdateEnemies(fx.g);
    ++updates;
  }
  // 98 pixels to climb at dt a step: 47.99 steps, so the 48th update frees it.
  EXPECT_GT(98 / dt, 47.9);
  EXPECT_EQ(updates, 48);
}

TEST(EnemyMove, AnEscapingBossSweepsTheFieldAndLosesTheRun) {
  struct Case {
    int beat_machine;
    uint8_t game_over_before, game_over_after;
  } cases[] = {{0, 0, kRunLost}, {1, 0, 0}, {0, kStageCleared, kStageCleared}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    g.shell.beat_machine = c.beat_machine;
    g.frame.game_over = c.game_over_before;
    g.frame.end_timer = 50;
    const int boss = SpawnMover(fx, 140, 0, 320, 611, {0, 0, 0, 0, 0});
    const int other = SpawnMover(fx, 2, 0, 300, 100, {0, 0, 0, 0, 0});
    const int burning = SpawnMover(fx, 2, 0, 300, 100, {0, 0, 0, 0, 0});
    fx.E(burning).state = 10;
    g.bullets.bullets[5].active = 1;
    EXPECT_TRUE(LeaveField(g, boss));
    EXPECT_EQ(fx.E(other).state, kEnemyFree);
    EXPECT_EQ(fx.E(burning).state, 10);  // explosions play on
    EXPECT_EQ(CountActiveBullets(g), 0);
    EXPECT_EQ(g.frame.game_over, c.game_over_after);
    EXPECT_EQ(g.frame.end_timer, 0);
  }
}

TEST(EnemyMove, AirEnemiesRamTheShip) {
  struct Case {
    int type, hp;
    float dx, dy;
    uint8_t state_before;
    bool hit;
  } cases[] = {
      {0, 30, 9.9f, 0, kPlayerAlive, true},     {0, 30, 10, 0, kPlayerAlive, false},
      {0, 30, 0, -9.9f, kPlayerAlive, true},    {0, 30, 0, 10, kPlayerAlive, false},
      {20, 30, 37.9f, 17.9f, kPlayerAlive, true}, {20, 30, 38, 0, kPlayerAlive, false},
      {30, 30, 17.9f, 37.9f, kPlayerAlive, true}, {100, 3, 5, 5, kPlayerAlive, true},
      {120, 30, 71.9f, 0, kPlayerAlive, true},  {50, 30, 0, 0, kPlayerAlive, false},
      {150, 30, 0, 0, kPlayerAlive, false},     {16, -1, 0, 0, kPlayerAlive, false},
      {16, -2, 0, 0, kPlayerAlive, true},       {0, 30, 0, 0, kPlayerInvulnerable, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    Game& g = fx.g;
    g.player.player_state = c.state_before;
    const int s = SpawnMover(fx, c.type, 0, 300 + c.dx, 200 + c.dy, {0, 0, 0, 0, 0});
    fx.E(s).hp = c.hp;
    g.player.player_x = 300;
    g.player.player_y = 200;
    const HitBox box = EnemyHitBox(c.type);
    RamPlayer(g, s, box.w, box.h);
    EXPECT_EQ(g.player.player_state, c.hit ? uint8_t(kPlayerExploding) : c.state_before)
        << c.type << " " << c.dx << " " << c.dy;
    EXPECT_EQ(fx.E(s).state, kEnemyAlive);  // the rammer flies on
  }
}

}  // namespace
