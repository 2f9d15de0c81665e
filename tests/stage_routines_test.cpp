// The stage routines: the first update's set-up, the speed profiles, the
// terrain's tile pairs, the ground map's scroll, the music switches, the
// BEAT MACHINE's jump to the warning, the overlays and the warning banner.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "recording_platform.h"
#include "shell/game.h"
#include "shell/game_setup.h"
#include "shell/startup.h"
#include "stage/stage_backdrop.h"

namespace {

// Made-up sound handles. They only have to differ from one another, since the recording platform
// counts plays and stops by handle.
constexpr int kBgmStage = 501, kBgmBoss = 502, kWarning = 503;

// One stage wired to a platform that records calls instead of making them. Each Update runs one
// step of the real stage routine, after which a test reads the scroll state, the sound counts and
// the recorded draws.
struct StageFixture {
  RecordingPlatform platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  // Bound to a member of *game, so game must stay declared above it: members initialise in
  // declaration order.
  StageScroll& s = game->stage;
  int stage;

  explicit StageFixture(int stage_number, bool machine = false) : stage(stage_number) {
    game->platform = &platform;
    SetTimeStep(*game, 60);
    if (machine)
      SetUpBeatMachine(*game, stage - 1);
    else
      SetUpNewGame(*game, 0);
    // Stage numbers here run from 1, the shell's index from 0. The index and the handles below are
    // written after the set-up call so that these values are the ones that hold.
    game->shell.stage_index = int8_t(stage - 1);
    game->shell.stage_assets.bgm_stage = kBgmStage;
    game->shell.stage_assets.bgm_boss = kBgmBoss;
    game->assets.sounds[int(Sfx::kWarning)] = kWarning;
    // Tile pair p gets handles 900 + 2p and 901 + 2p, which lets a test read the pair and the half
    // straight from a draw.
    for (int i = 0; i < 8; ++i) game->shell.stage_assets.stage_tiles[i] = 900 + i;
    s.scroll_distance = 0;
    s.map_offset = 0;
    s.terrain_offset = 0;
  }
  double step() const { return game->shell.scroll_step; }
  // The plain image draws, in order.
  std::vector<RecordedCall> Draws() const { return platform.Of({RecordedCall::kImage}); }
  // The default index 0 is not a drawing update; pass kLastUpdateIndex when the test looks at
  // Draws().
  void Update(int update_index = 0) {
    game->frame.update_index = update_index;
    void (*const routines[5])(Game&) = {UpdateStage1, UpdateStage2, UpdateStage3, UpdateStage4, UpdateStage5};
    routines[stage - 1](*game);
    if (stage == 3) UpdateStage3Bands(*game);
  }
};

TEST(StageRoutine, FirstUpdateStartsTheMusicAndTheScroll) {
  struct Case {
    int stage;
    double terrain_v;   // this update's terrain speed, x step / 10
    double map_moved;   // how far the map moved off the bottom rows, x step / 10
  } cases[] = {{1, 1.7, 1}, {2, 1.7, 1}, {3, 3.7, 0}, {4, 3.7, 0}, {5, 3.7, 0}};
  for (const Case& c : cases) {
    StageFixture fx(c.stage);
    fx.Update();
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(fx.platform.plays[kBgmStage], 1);
    EXPECT_DOUBLE_EQ(fx.s.scroll_distance, fx.step());
    // The first update moves at its own fixed speed, not at the profile's start of 21.7 in stage
    // 1: at 60 Hz, 1.7 * 2.04204 / 10 = 0.347.
    EXPECT_FLOAT_EQ(fx.s.terrain_offset, float(c.terrain_v * fx.step() / 10));
    if (c.stage != 3) {
      EXPECT_FLOAT_EQ(fx.s.map_offset, float(-30240 + c.map_moved * fx.step() / 10));
    }
    // The next update's speed comes from the fast approach of the profile.
    EXPECT_FLOAT_EQ(fx.game->stage.terrain_speed,
                    float(TerrainSpeedFactor(c.stage, fx.step()) * fx.step() / 10));
    fx.Update();
    EXPECT_EQ(fx.platform.plays[kBgmStage], 1);  // once only
  }
}

// Samples of the speed curve. In stage 1 the points 0, 1250 and 2500 lie on one line, falling 20
// over 2500 units: 21.7 - 1250 * 0.008 = 11.7.
TEST(StageRoutine, SpeedProfilesByDistance) {
  struct Case {
    int stage;
    double d, v;
  } cases[] = {
      {1, 0, 21.7},      {1, 1250, 11.7},    {1, 2500, 1.7},    {1, 14900, 6.7},  {1, 16000, 11.7},
      {1, 18500, 6.7},   {1, 19000, 1.7},    {1, 60000, 1.7},   {2, 20000, 7.7},  {2, 25000, 11.7},
      {2, 29000, 7.7},   {2, 29660, 1.1},    {2, 44530, 1.4},   {2, 44560, 1.7},  {2, 53200, 3.7},
      {2, 60000, 6.7},   {3, 2500, 3.7},     {3, 15100, 6.0333333333333}, {3, 20000, 6.7},
      {3, 29000, 5.7},   {3, 53000, 9.7},    {3, 60000, 13.7},  {4, 1000, 15.3},  {4, 15000, 9.3},
      {4, 17000, 13.3},  {4, 20000, 18.3},   {4, 25000, 23.3},  {4, 31000, 13.3}, {4, 40000, 3.3},
      {4, 52900, 13.3},  {4, 58000, 23.3},   {5, 30000, 1.5},   {5, 48900, 11.3}, {5, 50000, 21.3},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TerrainSpeedFactor(c.stage, c.d), c.v, 1e-9) << c.stage << " at " << c.d;
}

// First the table lookup, where pair -1 means that no tile is drawn, then the placing of two
// neighbouring bands on the screen.
TEST(StageRoutine, TerrainBandsShowTheirTilePairs) {
  struct Case {
    int stage, band, pair;
  } cases[] = {{1, 0, 0},  {1, 9, 0},  {1, 10, 1},  {1, 19, 1},  {1, 20, 2},  {1, 23, 2},  {1, 24, 3},
               {1, 90, 3}, {2, 5, 0},  {2, 6, 1},   {2, 10, 2},  {2, 27, 2},  {2, 28, 3},  {2, 30, 1},
               {2, 31, 1}, {2, 32, 2}, {4, 0, 0},   {4, 2, 2},   {4, 17, 0},  {4, 19, 2},  {4, 20, 1},
               {4, 22, 3}, {4, 25, 1}, {4, 90, 3},  {5, 7, 0},   {5, 8, 1},
               {5, 10, 2}, {5, 14, 3}, {5, 16, 0},  {5, 22, 0},  {5, 23, -1}, {5, 40, -1}};
  for (const Case& c : cases) EXPECT_EQ(TerrainPair(c.stage, c.band), c.pair) << c.stage << " " << c.band;

  // Band k at (int)(offset / 1.2) - 512 k and band k + 1 above it, odd bands
  // showing the pair's second tile.
  StageFixture fx(1);
  // Spends the one-time set-up, so that the offset planted next is what the drawing update starts
  // from.
  fx.Update();
  // 6264 / 1.2 = 5220, which is 100 rows into band 10. The update then adds its own speed, so y
  // below is worked out from the offset afterwards.
  fx.s.terrain_offset = 1.2f * 512 * 10 + 120;  // band 10: pair 1
  fx.platform.calls.clear();
  fx.Update(kLastUpdateIndex);
  ASSERT_GE(fx.Draws().size(), 2u);
  const int y = int(fx.s.terrain_offset / 1.2f) - 5120;
  // Band 10 is even and shows pair 1's first tile, 900 + 2 * 1; band 11 is odd and shows the
  // second, 903.
  EXPECT_EQ(fx.Draws()[0].handle, 902);
  EXPECT_EQ(fx.Draws()[0].x, 128);
  EXPECT_EQ(fx.Draws()[0].y, y);
  EXPECT_EQ(fx.Draws()[1].handle, 903);
  EXPECT_EQ(fx.Draws()[1].y, y - 512);
}

TEST(StageRoutine, MapScrollByStage) {
  for (int stage = 1; stage <= 5; ++stage) {
    StageFixture fx(stage);
    // At 60 Hz this covers about 10210 units of distance. A steady map factor of 1 would move the
    // map 5000 * 0.2042 = 1021 rows, just over the bound for stages 1 and 2.
    for (int i = 0; i < 5000; ++i) fx.Update();
    SCOPED_TRACE(stage);
    if (stage == 1 || stage == 2) {
      EXPECT_GT(fx.s.map_offset, -30240 + 1000);
    }
    if (stage >= 4) {
      EXPECT_EQ(fx.s.map_offset, -30240.0f);
    }
    if (stage == 3) {
      EXPECT_NEAR(fx.s.map_offset, -29920 + 5000 * 1.7 * fx.step() / 10, 5);  // float sums
    }
  }
  // Stage 3's ground stops at -2560.
  StageFixture fx3(3);
  // From -29920 to -2560 is 27360 rows at 0.347 an update, about 78800 updates. The rest run
  // against the stop, which must hold the exact value.
  for (int i = 0; i < 90000; ++i) fx3.Update();
  EXPECT_EQ(fx3.s.map_offset, -2560.0f);
}

TEST(StageRoutine, WarningAndBossMusicSwitchOnce) {
  StageFixture fx(2);
  fx.Update();
  // One update ends half a step short of 56300 and the next half a step past it; the third shows
  // that the switch does not repeat.
  fx.s.scroll_distance = 56300 - 1.5 * fx.step();
  fx.Update();
  EXPECT_EQ(fx.platform.plays[kWarning], 0);
  fx.Update();
  fx.Update();
  EXPECT_EQ(fx.platform.stops[kBgmStage], 1);
  EXPECT_EQ(fx.platform.plays[kWarning], 1);
  // Half a step short, so the first update crosses 57000 and the second checks for a repeat.
  fx.s.scroll_distance = 57000 - 0.5 * fx.step();
  fx.Update();
  fx.Update();
  EXPECT_EQ(fx.platform.stops[kWarning], 1);
  EXPECT_EQ(fx.platform.plays[kBgmBoss], 1);
}

TEST(StageRoutine, BeatMachineJumpsToTheWarningOnTheFirstUpdate) {
  struct Case {
    int stage;
    float terrain_offset;
  } cases[] = {{1, 17254.41f}, {2, 21700.172f}, {3, 29521.7f}, {4, 51820.1f}, {5, 23168.0f}};
  for (const Case& c : cases) {
    StageFixture fx(c.stage, /*machine=*/true);
    fx.game->shell.stage_assets.bgm_stage = -1;  // never loaded in this mode
    fx.Update(kLastUpdateIndex);
    SCOPED_TRACE(c.stage);
    // Exactly the warning's distance, with no step added on top.
    EXPECT_EQ(fx.s.scroll_distance, 56300.0);
    // The reset block did not run: the first update's speed was added.
    const float first_speed = float((c.stage <= 2 ? 1.7 : 1.0) * fx.step() / 10);
    EXPECT_FLOAT_EQ(fx.s.terrain_offset, c.terrain_offset + first_speed);
    EXPECT_EQ(fx.platform.plays[kWarning], 1);
    if (c.stage == 3) {
      // Floats of this size lie 1/512 apart, so rounding alone can cost almost 0.001.
      EXPECT_NEAR(fx.s.map_offset, -20624 + 1.7 * fx.step() / 10, 1e-3);
    }
    // 23168 / 1.2 / 512 is about 37.7, well past band 22, the last one with a tile pair.
    if (c.stage == 5) {
      // Open space: no terrain tile is drawn.
      for (const auto& d : fx.Draws()) EXPECT_FALSE(d.handle >= 900 && d.handle < 908);
    }
  }
}

// The two phases mirror each other about x 192: 412 and -28 are both 220 away from it, 132 and 252
// both 60.
TEST(StageRoutine, WarningBannerSlidesInMeetsAndSlidesApart) {
  struct Case {
    double d, clock;
    int x;
  } cases[] = {
      {56400, 8, 412},    // odd phase: from the right
      {56400, 0, -28},    // even phase: from the left
      {56700, 8, 192},    // centred
      {57000, 8, 132},    // odd: sliding back right
      {57000, 0, 252},
  };
  for (const Case& c : cases) {
    StageFixture fx(1);
    fx.game->frame.anim_clock = c.clock;
    DrawWarningBanner(*fx.game, c.d);
    ASSERT_EQ(fx.Draws().size(), 1u);
    EXPECT_EQ(fx.Draws()[0].x, c.x) << c.d << " " << c.clock;
    EXPECT_EQ(fx.Draws()[0].y, 200);
  }
  StageFixture fx(1);
  // Just before the banner's window and at its end; one fixture serves both, as neither call may
  // draw.
  DrawWarningBanner(*fx.game, 56299);
  DrawWarningBanner(*fx.game, 57260);
  EXPECT_TRUE(fx.Draws().empty());
}

// Counts the layers drawn, with stage 1 sampled on both sides of its edge near 2550. Stage 5 goes
// from 2 layers to 4 and back to 2.
TEST(StageRoutine, OverlayWindowsByStage) {
  struct Case {
    int stage;
    double d;
    int layers;
  } cases[] = {{1, 100, 1},   {1, 2549, 1},  {1, 2551, 0},  {1, 15000, 1}, {1, 21000, 0},
               {2, 30000, 1}, {3, 20000, 1}, {4, 27000, 3}, {4, 80000, 2}, {4, 50000, 0},
               {5, 25000, 1}, {5, 50000, 2}, {5, 52500, 4}, {5, 60000, 2}};
  for (const Case& c : cases) {
    StageFixture fx(c.stage);
    EXPECT_EQ(DrawOverlays(*fx.game, c.stage, c.d), c.layers) << c.stage << " at " << c.d;
  }
}

}  // namespace
