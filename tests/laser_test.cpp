// Laser: the width swelling to its maximum and shrinking after release, the
// looped sound, the beams, glows, boost layer and lightning overlay it
// draws, and its damage on enemies as the frame loop runs it.
#include <cmath>

#include "enemy/enemy_pass.h"
#include "weapons_fixture.h"

namespace {

using enemy_test::DrawCall;
using enemy_test::EnemyFixture;
using weapons_test::RegionCall;
using weapons_test::WeaponsFixture;

void HoldShot(Game& g, bool slow = false) {
  g.player.shot_mode = 1;
  g.player.shot_code = kLaserShotCode;
  g.input.pad_held = g.input.shot_button | (slow ? g.input.slow_button : 0);
}

TEST(Laser, WidthGrowsToTheMaximumOfSubLevelAndBoost) {
  struct Case {
    int sub_level, boost, want_max;
  } cases[] = {{1, 0, 16}, {4, 0, 22}, {8, 0, 30}, {1, 1, 22}, {8, 1, 36}};
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    HoldShot(g);
    g.player.sub_level = c.sub_level;
    g.player.boost = uint8_t(c.boost);
    EXPECT_EQ(LaserMaxWidth(c.sub_level, c.boost), c.want_max);
    float widest = 0;
    for (int u = 0; u < 400; ++u) {
      UpdateLaser(g);
      widest = std::max(widest, g.laser.laser_width);
    }
    EXPECT_EQ(g.laser.laser_width, float(c.want_max)) << c.sub_level << " " << c.boost;
    EXPECT_LT(widest, c.want_max + 0.1f);
  }
}

TEST(Laser, SubLevelOneReachesSixteenIn160Updates) {
  WeaponsFixture w;
  Game& g = w.g;
  HoldShot(g);
  for (int u = 0; u < 159; ++u) UpdateLaser(g);
  EXPECT_NEAR(g.laser.laser_width, 15.9f, 1e-3f);
  UpdateLaser(g);
  EXPECT_NEAR(g.laser.laser_width, 16, 1e-3f);
  for (int u = 0; u < 3; ++u) UpdateLaser(g);
  EXPECT_EQ(g.laser.laser_width, 16);
}

TEST(Laser, ReleasedFrom36ItShrinksToNothingIn120Updates) {
  WeaponsFixture w;
  Game& g = w.g;
  g.laser.laser_width = 36;
  for (int u = 0; u < 119; ++u) UpdateLaser(g);
  EXPECT_NEAR(g.laser.laser_width, 0.3f, 1e-3f);
  UpdateLaser(g);
  EXPECT_NEAR(g.laser.laser_width, 0, 1e-3f);
  UpdateLaser(g);
  UpdateLaser(g);
  EXPECT_EQ(g.laser.laser_width, 0);  // never below
}

TEST(Laser, AWidthAboveTheMaximumIsCutAtOnce) {
  WeaponsFixture w;
  Game& g = w.g;
  HoldShot(g);
  g.laser.laser_width = 36;  // the boost has just run out at sub level 1
  UpdateLaser(g);
  EXPECT_EQ(g.laser.laser_width, 16);
}

// Firing needs laser mode, the shot button and a ship in play; anything
// else lets the beam shrink away.
TEST(Laser, FiresOnlyFromAShipInPlay) {
  struct Case {
    const char* what;
    uint8_t shot_mode;
    bool held;
    uint8_t player_state, game_over;
    bool want;
  } cases[] = {
      {"firing", 1, true, kPlayerAlive, 0, true},
      {"blinking", 1, true, kPlayerInvulnerable, 0, true},
      {"vulcan", 0, true, kPlayerAlive, 0, false},
      {"released", 1, false, kPlayerAlive, 0, false},
      {"exploding", 1, true, kPlayerExploding, 0, false},
      {"flying in", 1, true, kPlayerEntering, 0, false},
      {"run over", 1, true, kPlayerAlive, kRunLost, false},
  };
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    g.player.shot_mode = c.shot_mode;
    g.input.pad_held = c.held ? g.input.shot_button : 0;
    g.player.player_state = c.player_state;
    g.frame.game_over = c.game_over;
    g.laser.laser_width = 12;
    UpdateLaser(g);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LaserFiring(g), c.want);
    EXPECT_NEAR(g.laser.laser_width, c.want ? 12.1f : 11.7f, 1e-5f);
  }
}

TEST(Laser, TheHumLoopsWhileFiringAndStopsOnRelease) {
  WeaponsFixture w;
  Game& g = w.g;
  const int sdw = g.assets.sounds[int(Sfx::kSdw)];
  HoldShot(g);
  for (int u = 0; u < 10; ++u) UpdateLaser(g);
  EXPECT_EQ(w.platform.loop_starts[sdw], 1);  // started once, not restarted
  EXPECT_EQ(w.platform.looping.count(sdw), 1u);
  g.input.pad_held = 0;
  UpdateLaser(g);
  UpdateLaser(g);
  EXPECT_EQ(w.platform.stops[sdw], 1);
  EXPECT_EQ(w.platform.looping.count(sdw), 0u);
}

// The beams and glows of one drawn frame at width 20: option beams half as
// wide from just below each option up past the top, the ship's beam from
// 30 px above it, glows at the muzzles.
TEST(Laser, DrawsBeamsAndGlowsOnTheLastUpdate) {
  WeaponsFixture w;
  Game& g = w.g;
  Player& p = g.player;
  HoldShot(g);
  p.sub_level = 8;
  p.option_left_x = 290.5f;
  p.option_left_y = 420;
  p.option_right_x = 350.5f;
  p.option_right_y = 421;
  g.laser.laser_width = 19.95f;  // 20 after this update
  g.frame.anim_clock = 1000.3;
  UpdateLaser(g);
  EXPECT_TRUE(w.Regions().empty());  // update 0 draws nothing
  g.laser.laser_width = 19.95f;
  g.frame.update_index = kLastUpdateIndex;
  UpdateLaser(g);
  const int t = 1000, sy = (t * 5) % 480;
  const std::vector<RegionCall> options = w.RegionsOf("lazermini");
  ASSERT_EQ(options.size(), 2u);
  const int want_option[2][2] = {{280, 420 - 479}, {340, 421 - 479}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(options[i].x, want_option[i][0]);
    EXPECT_EQ(options[i].y, want_option[i][1]);
    EXPECT_EQ(options[i].x2, 6);
    EXPECT_EQ(options[i].y2, sy);
    EXPECT_EQ(options[i].w, 20);
    EXPECT_EQ(options[i].h, 480);
    EXPECT_EQ(EnemyFixture::TileOf(options[i].handle), (t / 24) % 4);
    EXPECT_EQ(options[i].blend_mode, 1);
    EXPECT_EQ(options[i].blend_opacity, 128);
  }
  const std::vector<RegionCall> ship = w.RegionsOf("lazer");
  ASSERT_EQ(ship.size(), 1u);
  EXPECT_EQ(ship[0].x, 300);
  EXPECT_EQ(ship[0].y, 400 - 510);
  EXPECT_EQ(ship[0].x2, 12);
  EXPECT_EQ(ship[0].w, 40);
  EXPECT_EQ(ship[0].blend_opacity, 200);
  std::vector<DrawCall> glows;
  for (const DrawCall& d : w.Draws())
    if (w.fx.SheetOf(d.handle) == "lazereffect") glows.push_back(d);
  ASSERT_EQ(glows.size(), 3u);
  // Options: 0.9 w either side, 48 tall ending 24 below the option.
  EXPECT_EQ(glows[0].x, 272);
  EXPECT_EQ(glows[0].x2, 308);
  EXPECT_EQ(glows[0].y, 396);
  EXPECT_EQ(glows[0].y2, 444);
  EXPECT_EQ(glows[1].x, 332);
  // Ship: 1.8 w either side, 100 tall ending at the ship.
  EXPECT_EQ(glows[2].x, 284);
  EXPECT_EQ(glows[2].x2, 356);
  EXPECT_EQ(glows[2].y, 300);
  EXPECT_EQ(glows[2].y2, 400);
  EXPECT_EQ(EnemyFixture::TileOf(glows[2].handle), (t / 12) % 4);
  EXPECT_TRUE(w.RegionsOf("thundershot").empty());  // no focus, no lightning
  EXPECT_EQ(w.platform.blend_mode, 0);
}

// Ship 1 fires the gold set; the boost lays the other set over the beams
// in a pulsing add blend.
TEST(Laser, ImageSetsByShipAndTheBoostLayer) {
  struct Case {
    int ship_type, boost;
    const char *own, *other;
  } cases[] = {{0, 0, "lazer", nullptr},
               {1, 0, "lazer2", nullptr},
               {2, 0, "lazer", nullptr},
               {0, 1, "lazer", "lazer2"},
               {1, 1, "lazer2", "lazer"}};
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    HoldShot(g);
    g.player.ship_type = c.ship_type;
    g.player.sub_level = 8;
    g.player.boost = uint8_t(c.boost);
    g.laser.laser_width = 20;
    g.frame.anim_clock = 100.2;  // add opacity |128 - 200| + 32 = 104
    g.frame.update_index = kLastUpdateIndex;
    UpdateLaser(g);
    SCOPED_TRACE(testing::Message() << c.ship_type << " " << c.boost);
    const std::vector<RegionCall> own = w.RegionsOf(c.own);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].blend_mode, 1);
    const std::string mini_own = std::string("lazermini") + (c.ship_type == 1 ? "2" : "");
    EXPECT_EQ(w.RegionsOf(mini_own).size(), 2u);
    if (!c.other) {
      EXPECT_EQ(w.Regions().size(), 3u);
      continue;
    }
    const std::vector<RegionCall> other = w.RegionsOf(c.other);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].blend_mode, 2);
    EXPECT_EQ(other[0].blend_opacity, 104);
    EXPECT_EQ(other[0].x, own[0].x);
    EXPECT_EQ(w.Regions().size(), 6u);
  }
}

// Focusing fades the option beams as the options close and lays lightning
// over the ship's beam, faint while the beam is still thin.
TEST(Laser, FocusFadesTheOptionBeamsAndAddsLightning) {
  struct Case {
    float focus, width;
    int want_option_opacity;
    bool want_lightning;
    int want_lightning_opacity;
  } cases[] = {
      {32, 20, 0, true, 255},
      {32, 12, 0, true, 16},
      {16, 20, 64, true, 127},
      {0.05f, 20, 127, false, 0},
  };
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    HoldShot(g, true);
    g.player.sub_level = 8;
    g.player.option_focus = c.focus;
    g.laser.laser_width = c.width - 0.1f;
    g.frame.anim_clock = 700.9;
    g.frame.update_index = kLastUpdateIndex;
    UpdateLaser(g);
    SCOPED_TRACE(c.focus);
    const std::vector<RegionCall> options = w.RegionsOf("lazermini");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].blend_opacity, c.want_option_opacity);
    const std::vector<RegionCall> lightning = w.RegionsOf("thundershot");
    ASSERT_EQ(lightning.size(), c.want_lightning ? 1u : 0u);
    if (!c.want_lightning) continue;
    EXPECT_EQ(lightning[0].blend_mode, 2);
    EXPECT_EQ(lightning[0].blend_opacity, c.want_lightning_opacity);
    EXPECT_EQ(lightning[0].x, 256);
    EXPECT_EQ(lightning[0].y, 400 - 510);
    EXPECT_EQ(lightning[0].y2, 700 % 480);
    EXPECT_EQ(lightning[0].w, 128);
    EXPECT_EQ(EnemyFixture::TileOf(lightning[0].handle), (700 / 16) % 4);
  }
}

TEST(Laser, BeamsWiderThanTheImageAskForTheRegionAsComputed) {
  WeaponsFixture w;
  Game& g = w.g;
  HoldShot(g);
  g.player.sub_level = 8;
  g.player.boost = 1;
  g.laser.laser_width = 36;
  g.frame.update_index = kLastUpdateIndex;
  UpdateLaser(g);
  const std::vector<RegionCall> ship = w.RegionsOf("lazer");
  ASSERT_EQ(ship.size(), 1u);
  EXPECT_EQ(ship[0].x2, -4);
  EXPECT_EQ(ship[0].w, 72);
  EXPECT_EQ(w.RegionsOf("lazermini")[0].x2, -2);
}

// The laser and the enemy pass together as the frame loop runs them, from
// a cold start: nothing until the beam is 10 wide (100 updates), then
// laser_damage (11 at sub level 1) at each tick of the box the target is in.
// Slow held pulls the options in: the main beam ticks every 7 and the
// option beams stop.
TEST(Laser, DamagePerTickOnTargetsAsTheLoopRunsIt) {
  struct Case {
    const char* what;
    float x, y;
    bool slow;
    int per_tick, period;
  } cases[] = {
      {"in front", 320, 200, false, 11, 17},
      {"in front, slow", 320, 200, true, 11, 7},
      {"beam root", 360, 360, false, 11, 7},  // 40 aside: only the root's 1.5 w reaches
      {"under an option", 270, 200, false, 5, 20},
      {"under an option, slow", 270, 200, true, 0, 20},
  };
  for (const Case& c : cases) {
    WeaponsFixture w;
    Game& g = w.g;
    Player& p = g.player;
    HoldShot(g, c.slow);
    p.option_left_x = 270;
    p.option_left_y = 420;
    p.option_right_x = 420;
    p.option_right_y = 420;
    p.option_focus = c.slow ? 32 : 0;
    const int slot = w.fx.Spawn(EnemyFixture::Body(2, c.x, c.y, 5000, 0));
    int first_hit = -1;
    double clock_at_first = 0;
    for (int u = 0; u < 400; ++u) {
      w.Tick();
      UpdateEnemies(g);
      UpdateLaser(g);
      if (first_hit < 0 && w.fx.E(slot).hp < 5000) {
        first_hit = u;
        clock_at_first = g.frame.anim_clock;
      }
    }
    SCOPED_TRACE(c.what);
    if (c.per_tick == 0) {
      EXPECT_EQ(w.fx.E(slot).hp, 5000);
      continue;
    }
    // The enemy pass reads the width left by the previous update's laser.
    EXPECT_GE(first_hit, 100);
    // Every tick of the box's period from the first hit on, each one whole.
    const double end = g.frame.anim_clock;
    const int ticks = int(std::floor(end / c.period)) - int(std::floor(clock_at_first / c.period)) + 1;
    EXPECT_EQ(5000 - w.fx.E(slot).hp, ticks * c.per_tick);
  }
}

}  // namespace
