// The player's ship: movement and its slow-down rules, banking, the options,
// terrain contact, power levels and volleys, the fire clock, shot motion,
// flashes and sparks, and the loss and re-entry of a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fx/effects.h"
#include "player/player_death.h"
#include "player/power_levels.h"
#include "player/ship.h"
#include "player/shots.h"
#include "player/terrain.h"
#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"

namespace {

struct PlayerFixture {
  RecordingPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Player& p = game->player;

  explicit PlayerFixture(int ship = 0, double hz = 60) {
    game->platform = &platform;
    SetTimeStep(*game, hz);
    SetUpNewGame(*game, ship);
    // Fake sound handles, so plays can be told apart.
    for (int i = 0; i < int(Sfx::kCount); ++i) game->assets.sounds[i] = 1000 + i;
    p.player_state = kPlayerAlive;
    p.player_x = 320;
    p.player_y = 240;
    p.main_level = p.sub_level = 1;
    p.shot_code = 1;
    p.ship_speed = float(game->shell.scroll_step * (ship == 0 ? 1.0 : 1.3));
    UpdateOptionTrail(*game);  // the options beside the ship
  }
  void Hold(int bits) {
    game->input.pad_pressed = bits & ~game->input.pad_held;
    game->input.pad_held = bits;
  }
  int Plays(Sfx s) { return platform.plays[1000 + int(s)]; }
  void Solid(int row, int col) { game->shell.ground_map.cells[row][col] = 1; }
};

constexpr int kShot = 0x10, kSlow = 0x40, kSwitch = 0x80;

// ---- movement -----------------------------------------------------------------

TEST(ShipMovement, DirectionsDiagonalsAndSlowDown) {
  struct Case {
    int held;
    float dx, dy;  // in units of ship_speed
  } cases[] = {
      {pad::kRight, 1, 0},
      {pad::kUp, 0, -1},
      {pad::kLeft | pad::kUp, -0.7f, -0.7f},
      {pad::kRight | pad::kDown, 0.7f, 0.7f},
      {pad::kLeft | pad::kRight | pad::kUp | pad::kDown, 0, 0},
      {pad::kLeft | pad::kRight | pad::kUp, 0, -0.4f},
      {pad::kRight | kShot, 0.7f, 0},
      {pad::kRight | kSlow, 0.5f, 0},
      {pad::kRight | kShot | kSlow, 0.35f, 0},
      {pad::kLeft | pad::kDown | kShot | kSlow, -0.245f, 0.245f},
  };
  for (int ship : {0, 1}) {
    for (const Case& c : cases) {
      PlayerFixture fx(ship);
      fx.Hold(c.held);
      MovePlayerShip(*fx.game);
      const float v = fx.p.ship_speed;
      EXPECT_NEAR(fx.p.move_dx, c.dx * v, 1e-5) << ship << " " << c.held;
      EXPECT_NEAR(fx.p.move_dy, c.dy * v, 1e-5) << ship << " " << c.held;
      EXPECT_NEAR(fx.p.player_x, 320 + c.dx * v, 1e-4);
      EXPECT_NEAR(fx.p.player_y, 240 + c.dy * v, 1e-4);
    }
  }
}

TEST(ShipMovement, StaysInsideThePlayfield) {
  struct Case {
    float x, y;
    int held;
    float want_x, want_y;
  } cases[] = {{511, 240, pad::kRight, 510, 240},
               {129, 240, pad::kLeft, 130, 240},
               {320, 479, pad::kDown, 320, 478},
               {320, 1, pad::kUp, 320, 2}};
  for (const Case& c : cases) {
    PlayerFixture fx;
    fx.p.player_x = c.x;
    fx.p.player_y = c.y;
    fx.Hold(c.held);
    MovePlayerShip(*fx.game);
    EXPECT_EQ(fx.p.player_x, c.want_x);
    EXPECT_EQ(fx.p.player_y, c.want_y);
  }
}

TEST(ShipMovement, BankingReachesTheLastFrameAndSettlesAtExactlyZero) {
  for (int dir : {pad::kRight, pad::kLeft}) {
    PlayerFixture fx;
    int updates = 0;
    fx.Hold(dir);
    while (std::fabs(fx.p.ship_tilt) < 9.4f && updates < 200) {
      MovePlayerShip(*fx.game);
      ++updates;
    }
    EXPECT_GE(updates, 94);
    EXPECT_LE(updates, 95);
    for (int i = 0; i < 20; ++i) MovePlayerShip(*fx.game);  // it stops growing
    EXPECT_LE(std::fabs(fx.p.ship_tilt), 9.5f);
    EXPECT_EQ(ShipFrameIndex(fx.p.ship_tilt), dir == pad::kRight ? 10 : 20);
    fx.Hold(0);
    for (int i = 0; i < 120; ++i) MovePlayerShip(*fx.game);
    EXPECT_EQ(fx.p.ship_tilt, 0.0f);
  }
  struct Frame {
    float tilt;
    int tile;
  } frames[] = {{0, 0}, {0.05f, 1}, {0.99f, 1}, {1, 2}, {9.45f, 10}, {-0.05f, 11}, {-3.5f, 14}, {-9.45f, 20}};
  for (const Frame& f : frames) EXPECT_EQ(ShipFrameIndex(f.tilt), f.tile) << f.tilt;
}

TEST(ShipMovement, ShotModeSwitchByButtonOrBySlowForShipTwo) {
  PlayerFixture fx0(0);
  fx0.Hold(kSwitch);
  MovePlayerShip(*fx0.game);
  EXPECT_EQ(fx0.p.shot_mode, 1);
  EXPECT_EQ(fx0.p.shot_code, kLaserShotCode);
  EXPECT_EQ(fx0.Plays(Sfx::kWarp), 1);
  fx0.Hold(kSwitch);
  MovePlayerShip(*fx0.game);  // still held: no second toggle
  EXPECT_EQ(fx0.p.shot_mode, 1);
  fx0.Hold(0);
  fx0.Hold(kSwitch);
  MovePlayerShip(*fx0.game);
  EXPECT_EQ(fx0.p.shot_mode, 0);
  EXPECT_EQ(fx0.p.shot_code, 1);

  PlayerFixture fx2(2);
  fx2.Hold(kSwitch);
  MovePlayerShip(*fx2.game);
  EXPECT_EQ(fx2.p.shot_mode, 0);
  EXPECT_EQ(fx2.Plays(Sfx::kWarp), 0);
  fx2.Hold(kSlow);
  MovePlayerShip(*fx2.game);
  EXPECT_EQ(fx2.p.shot_mode, 1);
  fx2.Hold(0);
  MovePlayerShip(*fx2.game);
  EXPECT_EQ(fx2.p.shot_mode, 0);
}

TEST(Options, SpreadFocusTrailAndClamps) {
  PlayerFixture fx;
  Player& p = fx.p;
  // Moving down opens the options to the ship's maximum; up closes them.
  fx.Hold(pad::kDown);
  for (int i = 0; i < 200; ++i) MovePlayerShip(*fx.game);
  EXPECT_EQ(p.option_spread, 64.0f);
  fx.Hold(pad::kUp | kShot);  // not while firing
  MovePlayerShip(*fx.game);
  EXPECT_EQ(p.option_spread, 64.0f);
  fx.Hold(pad::kUp);
  for (int i = 0; i < 200; ++i) MovePlayerShip(*fx.game);
  EXPECT_EQ(p.option_spread, 20.0f);
  // Focus grows by one an update while slow is held, to 32.
  fx.Hold(kSlow);
  for (int i = 0; i < 40; ++i) MovePlayerShip(*fx.game);
  EXPECT_EQ(p.option_focus, 32.0f);
  fx.Hold(0);
  MovePlayerShip(*fx.game);
  EXPECT_EQ(p.option_focus, 31.0f);

  // The options follow the position of 13 updates ago.
  PlayerFixture t;
  t.p.option_spread = 40;
  for (int i = 0; i < 64; ++i) {
    t.p.player_x = 200 + i;
    t.p.player_y = 100 + i;
    UpdateOptionTrail(*t.game);
  }
  EXPECT_EQ(t.p.option_left_x, 200 + 50 - 40);
  EXPECT_EQ(t.p.option_right_x, 200 + 50 + 40);
  EXPECT_EQ(t.p.option_left_y, 150);
  t.p.option_focus = 32;  // full focus: 12 px either side, 32 px up
  UpdateOptionTrail(*t.game);
  EXPECT_EQ(t.p.option_left_x, 251 - 12);
  EXPECT_EQ(t.p.option_right_x, 251 + 12);
  EXPECT_EQ(t.p.option_right_y, 151 - 32);

  // Near a wall the outer option stops at the playfield's edge; never below 460.
  PlayerFixture w;
  w.p.option_spread = 64;
  w.p.player_x = 140;
  w.p.player_y = 479;
  for (int i = 0; i < 64; ++i) UpdateOptionTrail(*w.game);
  EXPECT_EQ(w.p.option_left_x, 128.0f);
  EXPECT_EQ(w.p.option_right_x, 204.0f);
  EXPECT_EQ(w.p.option_left_y, 460.0f);
  w.p.player_x = 500;
  for (int i = 0; i < 64; ++i) UpdateOptionTrail(*w.game);
  EXPECT_EQ(w.p.option_right_x, 512.0f);
}

// At every refresh rate the options trail the ship by the same time, and
// the focus and the spread take the same time to build, as at 60 Hz.
TEST(Options, TrailFocusAndSpreadTakeTheSameTimeAtEveryRefreshRate) {
  for (double hz : {60.0, 59.94, 144.0, 240.0}) {
    PlayerFixture t(0, hz);
    t.p.option_spread = 40;
    for (int i = 0; i < kTrailLength; ++i) {
      t.p.player_x = 200 + 0.5f * i;
      UpdateOptionTrail(*t.game);
    }
    const double lag_updates = (t.p.player_x - (t.p.option_left_x + 40)) / 0.5;
    EXPECT_NEAR(lag_updates / hz, 13 / 60.0, 0.5 / hz) << hz;

    PlayerFixture f(0, hz);
    f.Hold(kSlow);
    int updates = 0;
    while (f.p.option_focus < 32 && updates < 1000) MovePlayerShip(*f.game), ++updates;
    EXPECT_NEAR(updates / hz, 32 / 60.0, 1.5 / hz) << hz;

    PlayerFixture s(0, hz);
    s.Hold(pad::kDown);
    updates = 0;
    while (s.p.option_spread < 64 && updates < 1000) MovePlayerShip(*s.game), ++updates;
    EXPECT_NEAR(updates / hz, (64 - 20) / 0.6 / 60, 1.5 / hz) << hz;
  }
}

// ---- terrain ------------------------------------------------------------------

TEST(Terrain, CellsTruncateTowardZeroAndNothingOutsideIsSolid) {
  PlayerFixture fx;
  fx.Solid(0, 0);
  fx.Solid(959, 19);
  struct Case {
    float x, y;
    int solid;
  } cases[] = {{0, 0, 1},     {31.9f, 31.9f, 1}, {-31.5f, -0.5f, 1}, {-32, 0, 0},   {0, -32.5f, 0},
               {32, 0, 0},    {639, 30719, 1},   {640, 30719, 0},    {639, 30720, 0}, {1e30f, 5, 0},
               {-1e30f, 5, 0}, {std::nanf(""), 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsGroundSolid(*fx.game, c.x, c.y), c.solid) << c.x << "," << c.y;
}

TEST(Terrain, ContactKillsTheShipMarksShotsAndRemovesBullets) {
  PlayerFixture fx;
  Game& g = *fx.game;
  g.stage.map_offset = -30240;  // the map's last 15 rows on screen
  // Row 950 lies at screen y 160..191; column 10 at x 320..351.
  fx.Solid(950, 10);
  float x = 300, y = 175;
  uint8_t hit_age = 0, active = 1;
  MoveWithTerrain(g, x, y, 4, 0, 8, kContactShot, &hit_age);
  EXPECT_EQ(hit_age, 0);  // corners up to 304 + 4
  MoveWithTerrain(g, x, y, 12, 0, 8, kContactShot, &hit_age);
  EXPECT_EQ(hit_age, 1);
  EXPECT_EQ(x, 316.0f);  // the step is never cancelled
  float bx = 300, by = 175;
  MoveWithTerrain(g, bx, by, 0, 0, 4, kContactBullet, &active);
  EXPECT_EQ(active, 1);
  bx = 319;  // its right corners reach into column 10
  MoveWithTerrain(g, bx, by, 0, 0, 4, kContactBullet, &active);
  EXPECT_EQ(active, 0);

  // A motionless ship dies when a solid cell scrolls under it...
  fx.p.player_x = 336;
  fx.p.player_y = 200;  // its box reaches down to 202
  fx.Hold(0);
  MovePlayerShip(g);
  EXPECT_EQ(fx.p.player_state, kPlayerAlive);
  g.stage.map_offset += 12;  // the ground moved down: the cell now ends at 203
  MovePlayerShip(g);
  EXPECT_EQ(fx.p.player_state, kPlayerExploding);
  // ...but not while invulnerable.
  fx.p.player_state = kPlayerInvulnerable;
  MovePlayerShip(g);
  EXPECT_EQ(fx.p.player_state, kPlayerInvulnerable);
  // Nor with the test aid on.
  fx.p.player_state = kPlayerAlive;
  g.shell.invulnerable = true;
  MovePlayerShip(g);
  EXPECT_EQ(fx.p.player_state, kPlayerAlive);
}

// ---- power levels and volleys ---------------------------------------------------

TEST(Volleys, CapIntervalAndSpeedByLevelAndBoost) {
  PlayerFixture fx;
  const int caps[2][8] = {{20, 25, 30, 35, 40, 45, 50, 55}, {52, 65, 78, 91, 104, 117, 130, 143}};
  for (int boost : {0, 1}) {
    for (int level = 1; level <= 8; ++level) {
      Volley v = VolleyFor(level, fx.p, 0, boost, fx.game->shell.scroll_step);
      EXPECT_EQ(v.cap, caps[boost][level - 1]) << level;
      EXPECT_EQ(v.interval, boost ? 12 : 16);
      EXPECT_FLOAT_EQ(v.speed, float(-2 * fx.game->shell.scroll_step * (boost ? 1.5 : 1)));
      EXPECT_EQ(v.count, level + 3) << level;
    }
  }
  EXPECT_EQ(VolleyFor(kLaserShotCode, fx.p, 0, 0, 2.0).count, 0);
  EXPECT_EQ(VolleyFor(0, fx.p, 0, 0, 2.0).count, 0);
}

TEST(Volleys, AnglesStartsAndFlashesOfEveryLevel) {
  struct Level {
    std::vector<float> ship_dx, ship_angle;
    std::vector<float> option_angle;  // left options; the right fire the negatives
  } levels[8] = {
      {{-12, 12}, {0, 0}, {8}},
      {{0, -12, 12}, {0, 4, -4}, {12}},
      {{-6, 6, -12, 12}, {2, -2, 8, -8}, {16}},
      {{0, -12, 12}, {0, 6, -6}, {12, 20}},
      {{-6, 6, -12, 12}, {2, -2, 8, -8}, {14, 22}},
      {{0, -6, 6, -12, 12}, {0, 5, -5, 11, -11}, {15, 23}},
      {{-6, 6, -12, 12}, {2, -2, 8, -8}, {14, 19, 24}},
      {{0, -6, 6, -12, 12}, {0, 5, -5, 10, -10}, {15, 20, 25}},
  };
  struct Spread {
    int ship;
    float focus, divisor;
  } spreads[] = {{0, 0, 1}, {0, 16, 1}, {0, 17, 2}, {1, 16, 1.5f}, {1, 32, 2.5f}};
  PlayerFixture fx;
  fx.p.option_left_x = 250;
  fx.p.option_left_y = 230;
  fx.p.option_right_x = 390;
  fx.p.option_right_y = 231;
  for (const Spread& s : spreads) {
    fx.p.option_focus = s.focus;
    for (int level = 1; level <= 8; ++level) {
      const Level& want = levels[level - 1];
      Volley v = VolleyFor(level, fx.p, s.ship, 0, 2.0);
      SCOPED_TRACE("level " + std::to_string(level) + " ship " + std::to_string(s.ship));
      ASSERT_EQ(v.count, int(want.ship_dx.size() + 2 * want.option_angle.size()));
      size_t i = 0;
      for (; i < want.ship_dx.size(); ++i) {
        EXPECT_EQ(v.shots[i].x, 320 + want.ship_dx[i]);
        EXPECT_EQ(v.shots[i].y, 220);
        EXPECT_FLOAT_EQ(v.shots[i].angle, want.ship_angle[i] / s.divisor);
      }
      for (float a : want.option_angle) {
        EXPECT_EQ(v.shots[i].x, 250);
        EXPECT_EQ(v.shots[i].y, 238);
        EXPECT_FLOAT_EQ(v.shots[i].angle, a / s.divisor);
        EXPECT_EQ(v.shots[i + 1].x, 390);
        EXPECT_EQ(v.shots[i + 1].y, 239);
        EXPECT_FLOAT_EQ(v.shots[i + 1].angle, -a / s.divisor);
        i += 2;
      }
    }
  }
  // Ship 1 at level 8, unfocused: the outermost option shots at +-10 degrees.
  fx.p.option_focus = 20;
  EXPECT_FLOAT_EQ(VolleyFor(8, fx.p, 1, 0, 2.0).shots[9].angle, 10);

  // Flashes: 2 px left of the shot, none on the outermost shots of the high
  // levels, and levels 6 and 8 flash their inner pair at the outer muzzles.
  struct FlashCase {
    int level;
    std::vector<int> flashed;          // shot indices with a flash
    std::vector<float> flash_x;        // their x, in order
  } flash_cases[] = {
      {1, {0, 1, 2, 3}, {306, 330, 248, 388}},
      {4, {0, 1, 2, 3, 4}, {318, 306, 330, 248, 388}},
      {6, {0, 1, 2, 5, 6}, {318, 306, 330, 248, 388}},
      {7, {0, 1, 2, 3, 4, 5}, {312, 324, 306, 330, 248, 388}},
      {8, {0, 1, 2, 5, 6}, {318, 306, 330, 248, 388}},
  };
  for (const FlashCase& c : flash_cases) {
    Volley v = VolleyFor(c.level, fx.p, 0, 0, 2.0);
    std::vector<int> flashed;
    std::vector<float> xs;
    for (int i = 0; i < v.count; ++i) {
      if (!v.shots[i].flash) continue;
      flashed.push_back(i);
      xs.push_back(v.shots[i].flash_x);
    }
    EXPECT_EQ(flashed, c.flashed) << c.level;
    EXPECT_EQ(xs, c.flash_x) << c.level;
  }
}

// ---- firing and shots ---------------------------------------------------------

// Updates of holding the shot button, with the update numbers that fired.
std::vector<int> FireFor(PlayerFixture& fx, int updates, int held_from = 0) {
  std::vector<int> fired;
  for (int u = 0; u < updates; ++u) {
    fx.Hold(u >= held_from ? kShot : 0);
    const int before = fx.game->shots.shot_cursor;
    UpdatePlayerShots(*fx.game);
    if (fx.game->shots.shot_cursor != before) fired.push_back(u);
  }
  return fired;
}

TEST(Firing, FirstVolleyAtOnceThenOneEveryInterval) {
  PlayerFixture fx;
  std::vector<int> fired = FireFor(fx, 40);
  ASSERT_GE(fired.size(), 5u);
  EXPECT_EQ(fired[0], 0);
  // 16 clock units at 2.042 a step: alternately 8 and 7 updates apart.
  for (size_t i = 1; i < fired.size(); ++i) {
    EXPECT_GE(fired[i] - fired[i - 1], 7);
    EXPECT_LE(fired[i] - fired[i - 1], 8);
  }
  EXPECT_EQ(fx.Plays(Sfx::kMainValcan), int(fired.size()));
  EXPECT_EQ(CountActiveShots(*fx.game), 4 * int(fired.size()));
}

TEST(Firing, TappingCannotBeatTheHeldRate) {
  PlayerFixture fx;
  int volleys = 0;
  // Press every third update: each press after fewer than 16 updates since
  // the last volley must not restart the clock.
  for (int u = 0; u < 60; ++u) {
    fx.Hold(u % 3 == 0 ? kShot : 0);
    const int before = fx.game->shots.shot_cursor;
    UpdatePlayerShots(*fx.game);
    volleys += fx.game->shots.shot_cursor != before;
  }
  PlayerFixture held;
  EXPECT_LE(volleys, int(FireFor(held, 60).size()));
  // On a fast display a press comes many updates after the last volley yet
  // only a short time after it: tapping still cannot beat holding.
  PlayerFixture fast_tap(0, 240), fast_held(0, 240);
  volleys = 0;
  for (int u = 0; u < 240; ++u) {
    fast_tap.Hold(u % 6 == 0 ? kShot : 0);
    const int before = fast_tap.game->shots.shot_cursor;
    UpdatePlayerShots(*fast_tap.game);
    volleys += fast_tap.game->shots.shot_cursor != before;
  }
  EXPECT_LE(volleys, int(FireFor(fast_held, 240).size()));
  // A press after a long enough pause fires at once.
  PlayerFixture paused;
  FireFor(paused, 1);
  std::vector<int> again = FireFor(paused, 20, 17);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again[0], 17);
}

TEST(Firing, TheCapStopsNewVolleysAndOnlyLiveShipsFire) {
  PlayerFixture fx;
  fx.game->shell.scroll_step = 0.1;  // slow shots: they pile up under the cap
  fx.p.ship_speed = 0.1f;
  std::vector<int> fired = FireFor(fx, 2000);
  EXPECT_GE(CountActiveShots(*fx.game), 20);
  EXPECT_LE(CountActiveShots(*fx.game), 23);  // a whole volley may pass the cap

  PlayerFixture dead;
  dead.p.player_state = kPlayerExploding;
  EXPECT_TRUE(FireFor(dead, 30).empty());
  PlayerFixture over;
  over.game->frame.game_over = kRunLost;
  EXPECT_TRUE(FireFor(over, 30).empty());
}

TEST(Shots, MoveAlongTheirAngleAndLeaveTheField) {
  PlayerFixture fx;
  PlayerShot& s = fx.game->shots.shots[7];
  s = PlayerShot{};
  s.x = 300;
  s.y = 300;
  s.angle = 8;
  s.speed = -4.084f;
  s.active = 1;
  fx.p.player_state = kPlayerExploding;  // shots fly on while the ship is down
  UpdatePlayerShots(*fx.game);
  EXPECT_NEAR(s.x, 300 - 0.568, 1e-3);
  EXPECT_NEAR(s.y, 300 - 4.044, 1e-3);
  s.y = -15;
  UpdatePlayerShots(*fx.game);
  EXPECT_EQ(s.active, 0);
}

TEST(Shots, ANewShotInASlotStillShowingASparkIsWhole) {
  PlayerFixture fx;
  PlayerShot& s = fx.game->shots.shots[0];
  s.hit_age = 9;  // an older shot's spark still playing
  s.hit_damaged = 1;
  fx.Hold(kShot);
  UpdatePlayerShots(*fx.game);
  UpdateEffects(*fx.game);
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.hit_age, 0);
}

// ---- flashes and sparks ---------------------------------------------------------

TEST(Effects, FlashesLiveTwentyFourUpdatesAndSparksSoundOncePerTick) {
  PlayerFixture fx;
  Game& g = *fx.game;
  CreateMuzzleFlash(g, 5, 300, 200);
  int shown = 0;
  while (g.effects.flashes[5].active && shown < 100) {
    UpdateEffects(g);
    shown += g.effects.flashes[5].active;
  }
  EXPECT_EQ(shown, 24);
  EXPECT_FLOAT_EQ(g.effects.flashes[5].y, 200 - 12);

  // Twenty shots striking in one update make one sound.
  g.frame.anim_clock = 5;  // not on a 16-unit tick
  for (int i = 0; i < 20; ++i) {
    PlayerShot& s = g.shots.shots[i];
    s.active = 1;
    s.hit_age = 1;
    s.hit_damaged = i == 0 ? 1 : 0;
  }
  UpdateEffects(g);
  EXPECT_EQ(fx.Plays(Sfx::kHit), 1);
  EXPECT_EQ(fx.Plays(Sfx::kKinn1) + fx.Plays(Sfx::kKinn2) + fx.Plays(Sfx::kKinn3), 0);
  EXPECT_EQ(CountActiveShots(g), 0);
  g.shots.shots[30].active = 1;
  g.shots.shots[30].hit_age = 1;
  UpdateEffects(g);  // still locked
  EXPECT_EQ(fx.Plays(Sfx::kKinn1) + fx.Plays(Sfx::kKinn2) + fx.Plays(Sfx::kKinn3), 0);
  g.frame.anim_clock = 32.5;  // the next tick unlocks
  g.shots.shots[31].active = 1;
  g.shots.shots[31].hit_age = 1;
  UpdateEffects(g);
  EXPECT_EQ(fx.Plays(Sfx::kKinn1) + fx.Plays(Sfx::kKinn2) + fx.Plays(Sfx::kKinn3), 1);
  // A spark rises a pixel an update and ends after age 23.
  int ages = 1;
  while (g.shots.shots[31].hit_age != 0 && ages < 100) {
    UpdateEffects(g);
    ++ages;
  }
  EXPECT_EQ(ages, 24);
}

// ---- losing a ship and the entry -------------------------------------------------

int RunDeath(PlayerFixture& fx, int max_updates = 2000) {
  int updates = 0;
  while (fx.p.player_state == kPlayerExploding && updates < max_updates) {
    fx.game->frame.anim_clock += fx.game->shell.scroll_step;
    UpdatePlayerDeath(*fx.game);
    ++updates;
  }
  return updates;
}

// Flashes and sparks last 24 updates of a 60 Hz display at any refresh rate.
TEST(Effects, FlashesAndSparksLastAsLongAtEveryRefreshRate) {
  for (double hz : {144.0, 240.0}) {
    PlayerFixture fx(0, hz);
    Game& g = *fx.game;
    CreateMuzzleFlash(g, 5, 300, 200);
    g.shots.shots[9].active = 1;
    g.shots.shots[9].hit_age = 1;
    int flash = 0, spark = 0;
    for (int u = 0; u < 1000 && (g.effects.flashes[5].active || g.shots.shots[9].hit_age != 0); ++u) {
      UpdateEffects(g);
      flash += g.effects.flashes[5].active;
      spark += g.shots.shots[9].hit_age != 0;
    }
    EXPECT_NEAR(flash / hz, 24 / 60.0, 1.5 / hz) << hz;
    EXPECT_NEAR(spark / hz, 23 / 60.0, 1.5 / hz) << hz;
    EXPECT_NEAR(g.effects.flashes[5].y, 200 - 12, 0.5) << hz;
  }
}

TEST(PlayerDeath, ASpareShipIsSpentAndPowersDrop) {
  struct Case {
    int lives, main_power, sub_power;
    int want_lives, want_main, want_sub, want_main_level;
  } cases[] = {
      {2, 5, 1, 1, 4, 1, 2},
      {1, 1, 1, 0, 1, 1, 1},
      {3, 35, 10, 2, 34, 9, 7},
  };
  for (const Case& c : cases) {
    PlayerFixture fx(1);
    fx.p.lives = uint8_t(c.lives);
    fx.p.main_power = c.main_power;
    fx.p.sub_power = c.sub_power;
    fx.p.bomb_stock = 9;
    fx.p.option_spread = 40;
    fx.p.player_state = kPlayerExploding;
    fx.game->frame.anim_clock = 0.5;
    const int updates = RunDeath(fx);
    EXPECT_NEAR(updates, 131, 3) << c.main_power;
    EXPECT_EQ(fx.p.lives, c.want_lives);
    EXPECT_EQ(fx.p.player_state, kPlayerEntering);
    EXPECT_EQ(fx.p.main_power, c.want_main);
    EXPECT_EQ(fx.p.sub_power, c.want_sub);
    EXPECT_EQ(fx.p.main_level, c.want_main_level);
    EXPECT_EQ(fx.p.bomb_stock, 3);  // refilled to ship 1's start, not kept
    EXPECT_EQ(fx.p.option_spread, 20.0f);
    EXPECT_EQ(fx.game->frame.game_over, 0);
    EXPECT_EQ(fx.Plays(Sfx::kJikibaku), 1);
  }
}

TEST(PlayerDeath, TheLastShipEndsTheRun) {
  PlayerFixture fx;
  fx.p.lives = 0;
  fx.p.main_power = 3;
  fx.p.player_state = kPlayerExploding;
  fx.game->frame.end_timer = 50;
  UpdatePlayerDeath(*fx.game);
  EXPECT_EQ(fx.game->frame.game_over, kRunLost);  // at the first explosion update
  EXPECT_EQ(fx.game->frame.end_timer, 0.0f);
  RunDeath(fx);
  EXPECT_EQ(fx.p.player_state, kPlayerOut);
  EXPECT_EQ(fx.p.lives, 0);
  EXPECT_EQ(fx.p.main_power, 2);  // the powers still drop
  EXPECT_EQ(fx.p.main_level, 1);

  PlayerFixture machine;  // never in the BEAT MACHINE
  machine.game->shell.beat_machine = 1;
  machine.p.lives = 0;
  machine.p.player_state = kPlayerExploding;
  UpdatePlayerDeath(*machine.game);
  EXPECT_EQ(machine.game->frame.game_over, 0);
}

TEST(PlayerEntry, FliesInFromBelowAndHandsOverToInvulnerability) {
  PlayerFixture fx;
  BeginShipEntry(fx.p);
  fx.p.main_power = 10;
  fx.p.player_x = 100;
  int updates = 0;
  float lowest_offset = 120;
  while (fx.p.player_state == kPlayerEntering && updates < 2000) {
    UpdatePlayerDeath(*fx.game);
    lowest_offset = std::min(lowest_offset, fx.p.entry_offset);
    ++updates;
  }
  EXPECT_NEAR(updates, 282, 3);
  EXPECT_LT(lowest_offset, -40);  // it rises past its place, then settles back
  EXPECT_EQ(fx.p.player_state, kPlayerInvulnerable);
  EXPECT_EQ(fx.p.player_x, 320);
  EXPECT_EQ(fx.p.player_y, 380);
  EXPECT_EQ(fx.p.main_level, 4);
  EXPECT_EQ(fx.Plays(Sfx::kJikityuu), 1);
  // 1020 updates of invulnerability, counted by the ship's drawing pass.
  int invulnerable = 0;
  while (fx.p.player_state == kPlayerInvulnerable && invulnerable < 5000) {
    DrawPlayerShip(*fx.game);
    ++invulnerable;
  }
  EXPECT_EQ(invulnerable, 1021);
  EXPECT_EQ(fx.p.player_state, kPlayerAlive);
}

}  // namespace
