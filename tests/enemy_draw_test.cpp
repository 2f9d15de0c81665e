// Enemy drawing: the image, tile and corner of every type, direction
// frames, mirroring and shadows, the missile's heading, the fortress and
// the boss compositions, the layers, the hit flash and the red blink, and
// the small and large explosions with their timers, flames and bursts.
#include <cmath>

#include "enemy/enemy_draw.h"
#include "enemy/enemy_pass.h"
#include "enemy/enemy_types.h"
#include "enemy_fixture.h"

namespace {

using namespace enemy_test;

constexpr double kQuarter = 1.570795;

// Draws one enemy of `type` at (320, 200) and returns the draws.
std::vector<DrawCall> DrawOne(EnemyFixture& fx, int type, float motion2 = -1, uint8_t colour = 0,
                              float x = 320, float y = 200) {
  fx.platform.calls.clear();
  DrawEnemy(fx.g, x, y, 0, type, 1, colour, motion2);
  return fx.Draws();
}

TEST(EnemyDraw, FightersFaceTheShipInSixteenDirections) {
  struct Case {
    float px, py;
    int tile;
  } cases[] = {
      {320, 440, 0},   // ship straight below: face 90
      {320, 100, 8},   // straight above: face -90
      {500, 200, 12},  // right: face 0
      {100, 200, 4},   // left: face 180
      {500, 380, 14},  // below right: face 45
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.player.player_x = c.px;
    fx.g.player.player_y = c.py;
    fx.g.frame.anim_clock = 1;
    std::vector<DrawCall> d = DrawOne(fx, 0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(fx.SheetOf(d[0].handle), fx.SetName(EnemySet::kHikou1m));
    EXPECT_EQ(EnemyFixture::TileOf(d[0].handle), c.tile) << c.px << " " << c.py;
    EXPECT_EQ(d[0].x, 304);
    EXPECT_EQ(d[0].y, 184);
  }
  // The propeller frame and the colour file move the tile on.
  EnemyFixture fx;
  fx.g.frame.anim_clock = 8 * 5 + 1;  // cyc(8, 4) = 1
  std::vector<DrawCall> d = DrawOne(fx, 0, -1, 2);
  EXPECT_EQ(EnemyFixture::TileOf(d[0].handle), 16 + 2 * 64);
}

TEST(EnemyDraw, EachTypeItsSetTileAndCorner) {
  // At clock 37: cyc(12, 2) 1, pp(8) 1, pp(16) 1, pp(24) 2, cyc(16, 4) 2,
  // cyc(32, 2) 1; the ship straight below, so both direction values are 0.
  struct Case {
    int type;
    EnemySet set;
    int tile, left, top;
  } cases[] = {
      {1, EnemySet::kHikou2m, 16, 304, 184},    {2, EnemySet::kHikou1b, 16, 288, 168},
      {3, EnemySet::kHikou2b, 16, 288, 168},    {4, EnemySet::kHikou3m, 1, 288, 168},
      {5, EnemySet::kHikou4m, 1, 288, 168},     {7, EnemySet::kHikou6m, 1, 288, 168},
      {8, EnemySet::kHikou7m, 1, 288, 168},     {9, EnemySet::kHikou8m, 0, 288, 168},
      {10, EnemySet::kHikou9m, 0, 288, 168},    {21, EnemySet::kHikou11m, 1, 256, 168},
      {22, EnemySet::kHikou12m, 0, 256, 168},   {23, EnemySet::kHikou13m, 0, 256, 168},
      {30, EnemySet::kHikou20m, 1, 288, 136},   {33, EnemySet::kHikou23m, 0, 288, 136},
      {104, EnemySet::kHikou3b, 1, 256, 136},   {107, EnemySet::kHikou6b, 1, 256, 136},
      {108, EnemySet::kHikou7b, 1, 256, 136},   {110, EnemySet::kHikou9b, 0, 256, 136},
      {121, EnemySet::kHikou11b, 1, 192, 136},  {123, EnemySet::kHikou13b, 0, 192, 136},
      {130, EnemySet::kHikou20b, 1, 256, 72},   {132, EnemySet::kHikou22b, 0, 256, 72},
      {51, EnemySet::kTijou2m, 8, 288, 168},    {53, EnemySet::kTijou4m, 8, 288, 168},
      {54, EnemySet::kTijou5m, 0, 288, 168},    {56, EnemySet::kTijou7m, 0, 288, 168},
      {57, EnemySet::kTijou10m, 1, 288, 168},   {58, EnemySet::kTijou11m, 1, 288, 168},
      {59, EnemySet::kTijou12m, 2, 288, 168},   {60, EnemySet::kTijou13m, 2, 288, 168},
      {70, EnemySet::kTijou20m, 2, 256, 168},   {71, EnemySet::kTijou21m, 0, 256, 168},
      {73, EnemySet::kTijou23m, 2, 256, 168},   {80, EnemySet::kTijou8m, 0, 288, 136},
      {81, EnemySet::kTijou30m, 2, 288, 136},   {82, EnemySet::kTijou31m, 2, 288, 136},
      {151, EnemySet::kTijou2b, 8, 256, 136},   {153, EnemySet::kTijou4b, 8, 256, 136},
      {154, EnemySet::kTijou5b, 0, 256, 136},   {156, EnemySet::kTijou7b, 0, 256, 136},
      {157, EnemySet::kTijou10b, 1, 256, 136},  {158, EnemySet::kTijou11b, 1, 256, 136},
      {159, EnemySet::kTijou12b, 2, 256, 136},  {160, EnemySet::kTijou13b, 2, 256, 136},
      {170, EnemySet::kTijou20b, 2, 192, 136},  {171, EnemySet::kTijou21b, 0, 192, 136},
      {173, EnemySet::kTijou23b, 2, 192, 136},  {180, EnemySet::kTijou8b, 0, 256, 72},
      {181, EnemySet::kTijou30b, 2, 256, 72},   {182, EnemySet::kTijou31b, 2, 256, 72},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.frame.anim_clock = 37;
    std::vector<DrawCall> d = DrawOne(fx, c.type);
    const bool ground = IsGroundType(c.type);
    ASSERT_EQ(d.size(), ground ? 2u : 1u) << c.type;
    const DrawCall& image = d.back();
    EXPECT_EQ(fx.SheetOf(image.handle), fx.SetName(c.set)) << c.type;
    EXPECT_EQ(EnemyFixture::TileOf(image.handle), c.tile) << c.type;
    EXPECT_EQ(image.x, c.left) << c.type;
    EXPECT_EQ(image.y, c.top) << c.type;
    EXPECT_EQ(image.kind, DrawCall::kImage);
    EXPECT_EQ(image.tint_r, 255);
    if (!ground) continue;
    // The shadow first: the same tile, darkened, a quarter and an eighth of
    // the half-size down and right.
    const int s = c.type < 100 ? 32 : 64;
    EXPECT_EQ(d[0].handle, image.handle);
    EXPECT_EQ(d[0].x, c.left + s / 4);
    EXPECT_EQ(d[0].y, c.top + s / 8);
    EXPECT_EQ(d[0].tint_r, 8);
    EXPECT_EQ(d[0].tint_g, 8);
  }
  for (int type : {11, 19, 24, 34, 40, 61, 74, 83, 99, 101, 111, 124, 134, 161, 174, 184, 190, 200}) {
    EnemyFixture fx;
    EXPECT_TRUE(DrawOne(fx, type).empty()) << type;
  }
}

TEST(EnemyDraw, TanksFaceTheWayTheyDrive) {
  // The ship to the right: face 0, dir8 6; mirrored tanks of types 50 and
  // 150 turn from 180 - face instead, dir8 2. Clock 37: cyc(32, n) 1.
  struct Case {
    int type;
    float motion2;
    bool mirrored;
    int tile;
  } cases[] = {
      {50, 0.5f, true, 2 + 8},   {50, 0, true, 2 + 8},      {50, -0.5f, false, 6 + 8},
      {52, 0.5f, true, 6 + 8},   {52, -0.5f, false, 6 + 8}, {150, 0.5f, true, 2 + 8},
      {150, -0.5f, false, 6 + 8}, {152, 0.5f, true, 6 + 8}, {51, 0.5f, false, 6 + 8},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.frame.anim_clock = 37;
    fx.g.player.player_x = 500;
    fx.g.player.player_y = 200;
    std::vector<DrawCall> d = DrawOne(fx, c.type, c.motion2);
    ASSERT_EQ(d.size(), 2u);
    const DrawCall::Kind kind = c.mirrored ? DrawCall::kMirrored : DrawCall::kImage;
    EXPECT_EQ(d[0].kind, kind) << c.type << " " << c.motion2;
    EXPECT_EQ(d[1].kind, kind);
    EXPECT_EQ(EnemyFixture::TileOf(d[1].handle), c.tile) << c.type << " " << c.motion2;
    const int s = c.type < 100 ? 32 : 64;
    EXPECT_EQ(d[0].x - d[1].x, s / 4);  // 8 and 4 for the small tanks
    EXPECT_EQ(d[0].y - d[1].y, s / 8);
  }
}

TEST(EnemyDraw, MissilesTurnToTheirHeading) {
  EnemyFixture fx;
  fx.g.frame.anim_clock = 6 * 13 + 2;  // tile 3
  DrawEnemy(fx.g, 300.7f, 200.2f, 0.5f, 100, 11, 0, 0);
  ASSERT_EQ(fx.Draws().size(), 1u);
  const DrawCall d = fx.Draws()[0];
  EXPECT_EQ(d.kind, DrawCall::kRotated);
  EXPECT_EQ(fx.SheetOf(d.handle), "missiletall");
  EXPECT_EQ(EnemyFixture::TileOf(d.handle), 3);
  EXPECT_EQ(d.x, 300);
  EXPECT_EQ(d.y, 200);
  EXPECT_NEAR(d.angle, 0.5, 1e-6);
  EXPECT_EQ(d.scale, 1.0);
  // Below program 8 a type-100 enemy is not a missile and shows nothing.
  fx.platform.calls.clear();
  DrawEnemy(fx.g, 300, 200, 0, 100, 7, 0, 0);
  EXPECT_TRUE(fx.Draws().empty());

  // In the pass: the heading follows the velocity of programs 9, 10 and 11.
  struct Case {
    int mode;
    float m0, m2, m3, m4;
    double heading;
  } cases[] = {
      {9, 0, 1, 0, 0, 0},          // (motion2, motion0) = right
      {9, 1, 0, 0, 0, kQuarter},   // down
      {11, 0, 0, -1, 0, 3.14159},  // (motion3, motion4) = left
      {10, 1, 0, 0, 0, kQuarter},  // aimed at the ship straight below
  };
  for (const Case& c : cases) {
    EnemyFixture f;
    f.g.player.player_x = 300;
    SpawnParams p = EnemyFixture::Body(100, 300, 100, 3, c.mode);
    p.motion0 = c.m0;
    p.motion2 = c.m2;
    p.motion3 = c.m3;
    p.motion4 = c.m4;
    f.Spawn(p);
    if (c.mode == 11) f.g.enemies.aim_angle[0] = 3.14159f;  // already aimed
    f.g.frame.update_index = 0;
    UpdateEnemies(f.g);
    EXPECT_TRUE(f.DrawsOf("missiletall").empty());  // only on drawn frames
    f.g.frame.update_index = kLastUpdateIndex;
    UpdateEnemies(f.g);
    std::vector<DrawCall> d = f.DrawsOf("missiletall");
    ASSERT_EQ(d.size(), 1u) << c.mode;
    EXPECT_NEAR(d[0].angle, c.heading - kQuarter, 1e-3) << c.mode;
  }
}

TEST(EnemyDraw, TheFortressMirrorsOnTheRightAndCastsNoShadowInTheLastStage) {
  struct Case {
    float x;
    int stage;
    bool mirrored, shadow;
  } cases[] = {{300, 0, false, true}, {320, 0, true, true}, {400, 4, true, false}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.shell.stage_index = int8_t(c.stage);
    std::vector<DrawCall> d = DrawOne(fx, 183, 0, 0, c.x, 300);
    ASSERT_EQ(d.size(), c.shadow ? 2u : 1u);
    const DrawCall& image = d.back();
    EXPECT_EQ(fx.SheetOf(image.handle), "fortress");
    EXPECT_EQ(image.kind, c.mirrored ? DrawCall::kMirrored : DrawCall::kImage);
    EXPECT_EQ(image.x, int(c.x) - 64);
    EXPECT_EQ(image.y, 300 - 128);
    if (c.shadow) {
      EXPECT_EQ(d[0].x, image.x + 8);
      EXPECT_EQ(d[0].y, image.y + 8);
      EXPECT_EQ(d[0].tint_r, 8);
    }
  }
}

TEST(EnemyDraw, BossBodiesCarryTheirParts) {
  // Clock 37: cyc(12) 3, cyc(8) 4, cyc(3) 4, cyc(4) 1, cyc(9) 4.
  struct Part {
    std::string sheet;
    int tile, cx, cy;  // centre relative to the boss
    bool mirrored;
  };
  struct Case {
    int type;
    std::vector<Part> parts;
  } cases[] = {
      {90, {{"part1", 3, -36, 80, false}, {"part2", 3, 36, 80, false},
            {"part3", 4, -64, -80, false}, {"part4", 4, 64, -80, false}}},
      {140, {{"part1", 3, -48, 32, false}, {"part1", 3, 48, 32, true},
             {"part2", 4, -32, 0, false}, {"part2", 4, 32, 0, true},
             {"part2", 1, -84, -37, false}, {"part2", 1, 84, -37, true}}},
      {141, {{"part1", 6, -64, 0, false}, {"part1", 6, 64, 0, true},
             {"part2", 4, -32, 16, false}, {"part2", 4, 32, 16, true},
             {"part2", 1, -96, -16, false}, {"part2", 1, 96, -16, true}}},
      {142, {{"part1", 1, -74, 18, false}, {"part1", 1, 74, 18, true},
             {"part2", 4, -15, -38, false}, {"part2", 0, 15, -38, true}}},
      {143, {{"part1", 1, -36, -32, false}, {"part1", 1, 36, -32, true},
             {"part2", 1, -28, 8, false}, {"part2", 1, 28, 8, true}}},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.frame.anim_clock = 37;
    std::vector<DrawCall> d = DrawOne(fx, c.type, 0, 0, 300, 150);
    const size_t bodies = c.type == 90 ? 2 : 1;  // stage 1's boss casts a shadow
    ASSERT_EQ(d.size(), bodies + c.parts.size()) << c.type;
    if (c.type == 90) {
      EXPECT_EQ(d[0].x, 300 - 128 + 32);
      EXPECT_EQ(d[0].y, 150 - 128 + 16);
      EXPECT_EQ(d[0].tint_r, 8);
    }
    EXPECT_EQ(fx.SheetOf(d[bodies - 1].handle), "boss");
    EXPECT_EQ(d[bodies - 1].x, 172);
    EXPECT_EQ(d[bodies - 1].y, 22);
    EXPECT_EQ(d[bodies - 1].tint_r, 255);
    for (size_t i = 0; i < c.parts.size(); ++i) {
      const Part& p = c.parts[i];
      const DrawCall& got = d[bodies + i];
      SCOPED_TRACE(std::to_string(c.type) + " part " + std::to_string(i));
      EXPECT_EQ(fx.SheetOf(got.handle), p.sheet);
      EXPECT_EQ(EnemyFixture::TileOf(got.handle), p.tile);
      EXPECT_EQ(got.x, 300 + p.cx - 32);
      EXPECT_EQ(got.y, 150 + p.cy - 32);
      EXPECT_EQ(got.kind, p.mirrored ? DrawCall::kMirrored : DrawCall::kImage);
    }
  }
}

TEST(EnemyDraw, LayersBossesGroundBigAirSmallAirThenExplosions) {
  EnemyFixture fx;
  fx.g.frame.anim_clock = 1;
  fx.Spawn(EnemyFixture::Body(2, 200, 100, 30, 0));     // small air, slot 0
  fx.Spawn(EnemyFixture::Body(105, 300, 100, 30, 0));   // large air
  fx.Spawn(EnemyFixture::Body(55, 400, 100, 30, 0));    // ground
  const int burning = fx.Spawn(EnemyFixture::Body(4, 250, 300, 30, 0));
  fx.E(burning).state = 5;
  fx.Spawn(EnemyFixture::Body(90, 320, 150, 5000, 0));  // the boss, last slot
  UpdateEnemies(fx.g);
  std::vector<std::string> order;
  for (const DrawCall& d : fx.Draws()) {
    const std::string s = fx.SheetOf(d.handle);
    if (order.empty() || order.back() != s) order.push_back(s);
  }
  const std::vector<std::string> want = {
      "boss",  "part1", "part2", "part3", "part4",  // the boss layer's own copy
      "boss",  "part1", "part2", "part3", "part4",  // and its ordinary drawing
      fx.SetName(EnemySet::kTijou6m), fx.SetName(EnemySet::kHikou4b), fx.SetName(EnemySet::kHikou1b),
      "bakuall"};
  EXPECT_EQ(order, want);
}

TEST(EnemyDraw, AHitFlashesForFifteenUpdates) {
  EnemyFixture fx;
  fx.ClockQuiet();
  const int s = fx.Spawn(EnemyFixture::Body(2, 300, 100, 1000, 0));
  fx.E(s).flash = 1;
  int updates = 0, flashes = 0;
  while (fx.E(s).flash != 0 && updates < 100) {
    fx.g.frame.update_index = updates % 3;
    fx.platform.calls.clear();
    UpdateEnemies(fx.g);
    for (const DrawCall& d : fx.Draws()) flashes += d.blend_mode == 2 && d.blend_opacity == 255;
    ++updates;
  }
  EXPECT_EQ(updates, 15);
  EXPECT_EQ(flashes, 5);  // one additive copy per drawn frame
  EXPECT_EQ(fx.platform.blend_mode, 0);

  // Shields never flash; a boss's flash runs out sooner.
  EnemyFixture boss;
  boss.ClockQuiet();
  const int b = boss.Spawn(EnemyFixture::Body(140, 320, 150, 5000, 0));
  boss.E(b).flash = 1;
  int boss_updates = 0;
  while (boss.E(b).flash != 0 && boss_updates < 100) {
    boss.g.frame.update_index = boss_updates % 3;
    UpdateEnemies(boss.g);
    ++boss_updates;
  }
  EXPECT_EQ(boss_updates, 12);  // five drawn frames' extra steps
}

// Small enemies flash at full strength; an enemy drawn 128 pixels or more
// across, and a boss, only glow (a full copy over them would strobe).
TEST(EnemyDraw, LargeEnemiesAndBossesGlowWhereSmallOnesFlash) {
  const struct {
    int type;
    int opacity;
  } cases[] = {{2, 255}, {20, 255}, {60, 255}, {104, 24}, {120, 24}, {183, 24}, {90, 24}, {140, 24}};
  for (const auto& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 320, 150, 5000, 0));
    fx.E(s).flash = 1;
    fx.g.frame.update_index = 2;  // a drawn frame
    fx.platform.calls.clear();
    UpdateEnemies(fx.g);
    int additive = 0, other = 0;
    for (const DrawCall& d : fx.Draws()) {
      if (d.blend_mode != 2) continue;
      (d.blend_opacity == c.opacity ? additive : other) += 1;
    }
    EXPECT_GT(additive, 0) << "type " << c.type;
    EXPECT_EQ(other, 0) << "type " << c.type;
  }
  EXPECT_EQ(kLargeHitFlashOpacity, 24);
}

// A hit shows for as long in seconds at any refresh rate: 15 updates of a
// 60 Hz display for an enemy, 12 for a boss (whose drawn frames add steps).
TEST(EnemyDraw, AHitShowsAsLongAtEveryRefreshRate) {
  for (double hz : {60.0, 144.0, 240.0}) {
    for (const int type : {2, 140}) {
      EnemyFixture fx(2, hz);
      fx.ClockQuiet();
      const int s = fx.Spawn(EnemyFixture::Body(type, 320, 150, 5000, 0));
      fx.E(s).flash = 1;
      int updates = 0;
      while (fx.E(s).flash != 0 && updates < 1000) {
        fx.g.frame.update_index = updates % 3;
        UpdateEnemies(fx.g);
        ++updates;
      }
      const double at60 = type == 140 ? 12 : 15;
      // The 60 Hz figure is itself whole updates: within one and a half of them.
      EXPECT_NEAR(updates / hz, at60 / 60, 1.5 / 60) << "type " << type << " at " << hz << " Hz";
    }
  }
}

TEST(EnemyDraw, BadlyDamagedEnemiesBlinkRed) {
  struct Case {
    int type, hp, hp_max;
    double clock;
    bool blink;
  } cases[] = {
      {20, 100, 400, 425, false},  // 100 is not below a quarter
      {20, 99, 400, 425, true},    // n = 5
      {20, 99, 400, 439.5, true},  // 19
      {20, 99, 400, 440, false},   // 20
      {20, 99, 400, 460, true},    // 40
      {20, 99, 400, 479.9, true},  // 59
      {20, 99, 400, 480, false},   // 60
      {20, 99, 400, 520, false},   // 100
      {2, 1, 400, 425, false},     // small fighters never blink
      {73, 1, 400, 425, true},     // ground images set their own tint: a bright blink
      {120, 1, 400, 425, true},
      {16, -2, 400, 425, false},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.frame.anim_clock = c.clock;
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 300, 100, c.hp_max, 0));
    fx.E(s).hp = c.hp;
    fx.E(s).state = kEnemyAlive;
    UpdateEnemies(fx.g);
    int copies = 0, red = 0;
    for (const DrawCall& d : fx.Draws()) {
      copies += d.blend_mode == 2;
      red += d.blend_mode == 2 && d.tint_r == 255 && d.tint_g == 0 && d.tint_b == 0;
    }
    EXPECT_EQ(copies > 0, c.blink) << c.type << " " << c.hp << " @" << c.clock;
    if (c.blink && c.type != 73) {
      EXPECT_GT(red, 0) << c.type;
    }
    EXPECT_EQ(fx.platform.tint_g, 255);  // tint restored
    EXPECT_EQ(fx.platform.blend_mode, 0);
  }
}

// Runs the pass with the clock moving until the slot is free again; returns
// the age units it took.
double RunExplosion(EnemyFixture& fx, int slot, std::vector<DrawCall>* drawn = nullptr) {
  const double dt = fx.g.shell.scroll_step;
  double elapsed = 0;
  int u = 0;
  while (fx.E(slot).state != kEnemyFree && elapsed < 2000) {
    fx.g.frame.update_index = u++ % 3;
    fx.Tick();
    elapsed += dt;
    fx.platform.calls.clear();
    UpdateEnemies(fx.g);
    if (drawn) {
      const std::vector<DrawCall> now = fx.Draws();
      drawn->insert(drawn->end(), now.begin(), now.end());
    }
  }
  return elapsed;
}

TEST(EnemyExplosions, SmallOnesPlayTheirTilesAndFreeTheSlot) {
  struct Case {
    int type;
    bool tiny, drifts;
  } cases[] = {{0, true, false}, {2, false, false}, {100, true, true}, {55, false, true}};
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.stage.terrain_speed = 0.6f;
    fx.g.stage.terrain_parallax = 1.2f;
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 300, 200, 30, 0));
    fx.E(s).state = kEnemyExploding;
    std::vector<DrawCall> drawn;
    int updates = 0;
    const double took = RunExplosion(fx, s, &drawn);
    updates = int(std::lround(took / fx.g.shell.scroll_step));
    // 22 steps of 9 units each, give or take the steps' alignment.
    EXPECT_GT(took, 21 * 9) << c.type;
    EXPECT_LT(took, 23 * 9) << c.type;
    int last_tile = 1;
    for (const DrawCall& d : drawn) {
      if (fx.SheetOf(d.handle) != "bakuall") continue;
      const int tile = EnemyFixture::TileOf(d.handle);
      EXPECT_GE(tile, last_tile);
      EXPECT_LE(tile, 23);
      EXPECT_NEAR(d.scale, c.tiny ? 0.5 : tile / 48.0 + 0.8, 1e-9);
      last_tile = tile;
    }
    EXPECT_EQ(last_tile, 23);
    // Ground explosions ride the terrain (missiles too: the rule is by type).
    const float drift = c.drifts ? 0.5f * float(updates - 1) : 0;
    EXPECT_NEAR(fx.E(s).y, 200 + drift, 0.01) << c.type;
  }
}

TEST(EnemyExplosions, LargeOnesBurnThenBurstAndLeaveTheirWreck) {
  struct Case {
    int type, wreck_kind, flames, bursts;
  } cases[] = {
      {150, kWreckLarge, 3, 3},      {170, kWreckLargeWide, 5, 3}, {180, kWreckLargeTall, 5, 5},
      {90, kWreckBoss, 8, 5},        {105, -1, 3, 3},              {140, -1, 8, 5},
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.g.enemies.enemy_cursor = 3;
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 300, 200, 30, 0));
    fx.E(s).state = kEnemyExploding;
    std::vector<DrawCall> drawn;
    const double took = RunExplosion(fx, s, &drawn);
    SCOPED_TRACE(c.type);
    EXPECT_GT(took, 53 * 9);
    EXPECT_LT(took, 55 * 9);
    EXPECT_EQ(fx.Plays(Sfx::kBigbomb), 1);
    EXPECT_EQ(fx.g.wrecks.wrecks[s].active, c.wreck_kind >= 0 ? 1 : 0);
    if (c.wreck_kind >= 0) {
      EXPECT_EQ(fx.g.wrecks.wrecks[s].kind, c.wreck_kind);
    }
    // Per drawn frame: the wreck and its flames, or the bursts.
    int flames = 0, bursts = 0, frames_with_flames = 0, frames_with_bursts = 0;
    for (const DrawCall& d : drawn) {
      flames += fx.SheetOf(d.handle) == "upfire";
      bursts += fx.SheetOf(d.handle) == "bakuall";
    }
    frames_with_flames = flames / c.flames;
    frames_with_bursts = bursts / c.bursts;
    EXPECT_EQ(flames % c.flames, 0);
    EXPECT_EQ(bursts % c.bursts, 0);
    EXPECT_GT(frames_with_flames, 20);
    EXPECT_GT(frames_with_bursts, 20);
  }
}

TEST(EnemyExplosions, FlamesAndBurstsSitWhereTheirClassPutsThem) {
  // A square-class wreck in slot 3: the second flame's shift is (7 x 3) mod 16 = 5.
  EnemyFixture fx;
  fx.g.frame.anim_clock = 45.5;  // upfire periods 9, 5, 7: tiles 5, 1, 6
  fx.g.enemies.enemy_cursor = 3;
  const int s = fx.Spawn(EnemyFixture::Body(105, 300, 200, 30, 0));
  fx.E(s).state = 10;
  UpdateExplosions(fx.g);
  std::vector<DrawCall> flames = fx.DrawsOf("upfire");
  ASSERT_EQ(flames.size(), 3u);
  struct Want {
    int x, y, tile;
    double scale;
  } want[] = {{268, 168, 5, 1.1}, {303, 161, 1, 2.1}, {329, 171, 6, 1.5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(flames[i].x, want[i].x) << i;
    EXPECT_EQ(flames[i].y, want[i].y) << i;
    EXPECT_EQ(EnemyFixture::TileOf(flames[i].handle), want[i].tile) << i;
    EXPECT_NEAR(flames[i].scale, want[i].scale, 1e-6);
  }
  EXPECT_EQ(fx.DrawsOf(fx.SetName(EnemySet::kHikou4b)).size(), 1u);  // the burning wreck

  // Bursts at state 46 (d = -10): out by 16 and 12, scale 14/48 + k.
  EnemyFixture b;
  b.g.enemies.enemy_cursor = 3;
  const int t = b.Spawn(EnemyFixture::Body(105, 300, 200, 30, 0));
  b.E(t).state = 46;
  UpdateExplosions(b.g);
  std::vector<DrawCall> bursts = b.DrawsOf("bakuall");
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_EQ(bursts[0].x, 300 - 70 + 16);
  EXPECT_EQ(bursts[0].y, 200 - 60 + 12);
  EXPECT_EQ(bursts[1].x, 300 + 70 - 16);
  EXPECT_EQ(bursts[2].x, 300);
  EXPECT_EQ(EnemyFixture::TileOf(bursts[0].handle), 14);
  EXPECT_NEAR(bursts[0].scale, 14 / 48.0 + 0.6, 1e-6);
  EXPECT_NEAR(bursts[2].scale, 14 / 48.0 + 0.8, 1e-6);
  EXPECT_TRUE(b.DrawsOf(b.SetName(EnemySet::kHikou4b)).empty());  // the wreck is gone
}

TEST(EnemyExplosions, AirWrecksSlideGroundWrecksRide) {
  struct Case {
    int type, state, stage;
    float dx, dy;
  } cases[] = {
      {105, 10, 0, 0.05f, 10 / 128.0f},  // sliding while it burns
      {105, 40, 0, 0, 0},                // standing while it bursts
      {150, 10, 0, 0, 0.5f},             // the terrain's speed over its parallax
      {150, 40, 0, 0, 0.5f},
      {150, 10, 2, 0, 0.25f},            // stage 3: the map's speed
  };
  for (const Case& c : cases) {
    EnemyFixture fx;
    fx.ClockQuiet();
    fx.g.shell.stage_index = int8_t(c.stage);
    fx.g.stage.terrain_speed = 0.6f;
    fx.g.stage.terrain_parallax = 1.2f;
    fx.g.stage.map_speed = 0.25f;
    const int s = fx.Spawn(EnemyFixture::Body(c.type, 300, 200, 30, 0));
    fx.E(s).state = int8_t(c.state);
    UpdateExplosions(fx.g);
    EXPECT_NEAR(fx.E(s).x, 300 + c.dx, 1e-4) << c.type << " " << c.state;
    EXPECT_NEAR(fx.E(s).y, 200 + c.dy, 1e-4) << c.type << " " << c.state;
    EXPECT_EQ(fx.E(s).state, c.state);  // the quiet clock does not advance it
  }
}

}  // namespace
