// Stage 4's script before the boss: its entry list threshold by threshold,
// the stage's figures, the row whose every value is fixed, the shape its
// rows keep, and, played through the real stage routine and enemy pass, its
// ground units on the hull plates: the gunboats afloat in the docking slip
// and the trench, everything else on the plating and off the spine conduit.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "enemy/enemy_pass.h"
#include "enemy/enemy_types.h"
#include "enemy_fixture.h"
#include "platform/bitmap_file.h"
#include "script_table_checks.h"
#include "shell/ground_map.h"
#include "stage/stage_backdrop.h"
#include "stage/stage_routines.h"

namespace {

using namespace script_checks;

constexpr const char* kEntryList =
    "1800: 20; 2100: 4 5; 2200: 2 3; 2400: 107; 3000: 22; 3800: 2 3; 3900: 22; "
    "4100: 53 54 53; 4300: 4 5; 4400: 80×2; 4800: 4 5; 5200: 22; 5600: 23; 5800: 2 3; "
    "6000: 22; 6400: 4 5; 6800: 32×2; 7400: 23; 7600: 22; 7900: 4 5; 8300: 23; 8500: 2 3; "
    "8700: 22; 9000: 4 5 10; 9100: 23; 9500: 20; 9800: 4 5 10; 10100: 23; 10300: 1 2 3; "
    "10400: 20; 10500: 0 1 2; 11000: 54 154 4 5 10; 11500: 180 57; 12000: 22; 12500: 106; "
    "13800: 1 2 3; 13900: 4 5 10 22; 14300: 1 2 3; 14400: 1 2 3; 14600: 4 5 10; 14800: 22; "
    "15000: 4 5 10; 15200: 22; 15400: 1 2 3; 15600: 22; 16400: 122; 17700: 2 3; 18300: 2 3; "
    "19100: 110; 19200: 22; 19600: 22; 20300: 104; 21000: 23×2; 21300: 4 5 2 3; 21600: 110; "
    "21800: 2 3; 21900: 4 5 2 3; 22000: 23 4 5; 22200: 110×2; 22500: 4 5; 22700: 22; "
    "23100: 107; 23400: 4 5; 23800: 6; 23900: 107 6; 24000: 6; 24300: 23; 24500: 4 5; "
    "24800: 6; 24900: 6; 25000: 32; 25200: 22; 25500: 122; 26500: 22; 27500: 4 5; 27700: 22; "
    "28000: 4 5; 28500: 22; 29000: 4 5; 29200: 106; 31700: 4 5; 32000: 22; 32200: 1 2 3; "
    "32400: 22; 32600: 1 2 3; 32700: 4 5; 33000: 32 4 5; 33500: 157; 33900: 23; "
    "34000: 180 1 2 3; 35400: 104; 35900: 107; 36500: 23; 36900: 20; 37300: 20; 37800: 22; "
    "38700: 107; 39400: 104; 40000: 6; 40100: 6; 40200: 6; 40300: 6 23; 40700: 6; 40800: 6; "
    "40900: 6; 41000: 6; 41100: 160; 41200: 23; 41400: 160; 42400: 106; 43500: 23; "
    "43700: 20; 44000: 20; 44300: 23; 44600: 20; 45000: 20 157; 45400: 156; 45800: 23; "
    "46100: 23; 46400: 122; 47400: 6; 48000: 170; 48500: 6 154×2; 48800: 156×2; "
    "49100: 23 154×2; 51200: 4 5; 51500: 22; 51800: 4 5; 52000: 22; 52400: 4 5; "
    "52500: 2×2 3; 52600: 4 5; 52700: 23 1 2 3; 52800: 4 5; 53000: 106; 54000: 106";

std::span<const ScriptCall> Rows() { return StageScript(4); }

std::string Where(const ScriptCall& row) {
  return "type " + std::to_string(row.type) + " at " + std::to_string(int(row.t));
}

TEST(Stage4Script, FollowsTheEntryListThresholdByThreshold) {
  const Entries want = ParseEntryList(kEntryList);
  ASSERT_EQ(want.size(), 136u);  // the parser read the whole list
  const Entries got = GroupByThreshold(Rows());
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "entry " << i;
    EXPECT_EQ(got[i].second, want[i].second) << "types at " << want[i].first;
  }
  EXPECT_EQ(got.size(), want.size());
  for (size_t i = 1; i < Rows().size(); ++i) EXPECT_LE(Rows()[i - 1].t, Rows()[i].t) << i;
}

TEST(Stage4Script, HasTheStageFigures) {
  std::set<int> thresholds, types;
  std::map<SpawnOp, int> by_op;
  std::map<int, int> by_colour;
  int carriers = 0;
  for (const ScriptCall& row : Rows()) {
    thresholds.insert(int(row.t));
    types.insert(row.type);
    by_op[row.op] += 1;
    by_colour[row.colour] += 1;
    carriers += row.item > 0;
  }
  EXPECT_EQ(thresholds.size(), 136u);
  ASSERT_EQ(Rows().size(), 225u);
  EXPECT_EQ(Rows().front().t, 1800);
  EXPECT_EQ(Rows().back().t, 54000);
  const std::map<SpawnOp, int> want_ops = {{SpawnOp::kOne, 149},
                                           {SpawnOp::kTwo, 40},
                                           {SpawnOp::kThree, 29},
                                           {SpawnOp::kFour, 5},
                                           {SpawnOp::kFive, 2}};
  EXPECT_EQ(by_op, want_ops);
  const std::set<int> want_types = {0,  1,  2,  3,   4,   5,   6,   10,  20,  22,  23,  32,  53, 54,
                                    57, 80, 104, 106, 107, 110, 122, 154, 156, 157, 160, 170, 180};
  EXPECT_EQ(types, want_types);
  EXPECT_EQ(carriers, 20);
  // Colours 0, 1 and 2, mostly 1.
  ASSERT_EQ(by_colour.size(), 3u);
  EXPECT_GT(by_colour[1], by_colour[0]);
  EXPECT_GT(by_colour[1], by_colour[2]);
  EXPECT_EQ(by_colour.rbegin()->first, 2);
}

TEST(Stage4Script, TheGreatBeamWingAt46400HoldsEveryValue) {
  GunParams fan{.bullet_type = 11, .pattern = 2, .speed = 0.8f, .burst_on = 399, .start = 0,
                .end = 2400, .period = 600, .interval = 100, .angle = 90, .spread = 4,
                .ways = 3};
  GunParams laser{.bullet_type = 0, .pattern = 5, .speed = 0.9f, .burst_on = 390, .start = 300,
                  .end = 1100, .period = 1200, .interval = 131, .angle = 0, .spread = 10,
                  .ways = 1};
  GunParams nose = laser;
  nose.burst_on = 2090;
  nose.start = 1800;
  nose.end = 2600;
  nose.period = 2900;
  const ScriptCall want{.op = SpawnOp::kFive, .type = 122, .colour = 1, .move_mode = 1, .x = 256,
                        .y = -128, .motion0 = 0.21f, .motion1 = -0.000085f, .motion2 = 0.02f,
                        .hp = 7200, .item = 1,
                        .guns = {AtMuzzle(fan, 50, 32), AtMuzzle(fan, -50, 32),
                                 AtMuzzle(laser, -96, 40), AtMuzzle(laser, 96, 40),
                                 AtMuzzle(nose, 0, 60)}};
  const ScriptCall* got = CallAt(Rows(), 46400, 0);
  ASSERT_NE(got, nullptr);
  ExpectSameCall(*got, want, "the call at 46400");
  EXPECT_EQ(CallAt(Rows(), 46400, 1), nullptr);  // it comes alone
}

bool IsSideX(float x) { return x == 64 || x == 96 || x == 544 || x == 576; }

TEST(Stage4Script, RowsKeepTheCommonShape) {
  int ground_rows = 0, riding = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    EXPECT_EQ(double(int(row.t) / 10 * 10), row.t) << where;
    EXPECT_TRUE(row.move_mode == kMoveLine || row.move_mode == kMoveHoming) << where;
    if (IsSideX(row.x)) {
      EXPECT_GE(row.y, 0) << where;
      EXPECT_LE(row.y, 160) << where;
    } else {
      EXPECT_GE(row.x, 128) << where;
      EXPECT_LE(row.x, 512) << where;
      EXPECT_GE(row.y, -128) << where;
      EXPECT_LE(row.y, -16) << where;
    }
    if (!IsGroundType(row.type)) {
      EXPECT_FALSE(row.ground) << where;
      continue;
    }
    ++ground_rows;
    EXPECT_EQ(row.move_mode, kMoveLine) << where;
    EXPECT_EQ(row.motion1, 0) << where << ": ground enemies keep their speed";
    if (row.ground) {
      ++riding;
    } else {
      EXPECT_GE(row.motion0, 0.17f) << where;
      EXPECT_LE(row.motion0, 0.23f) << where;
    }
  }
  const double share = double(riding) / ground_rows;
  EXPECT_GT(share, 0.7) << riding << " of " << ground_rows;
  EXPECT_LT(share, 0.9) << riding << " of " << ground_rows;
}

TEST(Stage4Script, GunsFitTheirOperationAndCanFire) {
  for (const ScriptCall& row : Rows()) {
    for (int k = 0; k < kGuns; ++k) {
      const GunParams& g = row.guns[k];
      const std::string gun = Where(row) + " gun " + std::to_string(k);
      if (k >= GunCount(row.op)) {
        EXPECT_EQ(g.pattern, 0) << gun << " lies beyond the operation's guns";
        continue;
      }
      EXPECT_NE(g.pattern, 0) << gun;
      EXPECT_LT(g.start, g.end) << gun;
      EXPECT_GE(g.end, 600) << gun;
      EXPECT_LE(g.end, 9500) << gun;
      if (g.pattern == kGunBeam) {
        // Lasers fire once in a long period, some late in their life.
        EXPECT_TRUE(g.period == 1200 || g.period == 2900) << gun << " period " << g.period;
        EXPECT_LE(g.start, 2000) << gun;
        EXPECT_LE(g.burst_on, g.period) << gun;
        continue;
      }
      EXPECT_TRUE(g.start == 0 || g.start == 200 || g.start == 300 || g.start == 2000) << gun;
      EXPECT_TRUE(g.period >= 250 && g.period <= 900) << gun << " period " << g.period;
      if (g.interval != kWholeStep) {
        EXPECT_GE(g.interval, 1) << gun;
        EXPECT_LE(g.burst_on, g.period) << gun;
      }
      if (g.pattern == kGunMissile) {
        EXPECT_EQ(g.bullet_type, kMissileType) << gun;
        EXPECT_EQ(g.ways, 90) << gun;  // the missile's hit points
        continue;
      }
      EXPECT_GE(g.ways, 1) << gun;
      EXPECT_LE(g.ways, 11) << gun;
      if (g.pattern >= kGunLayeredFan && g.pattern <= kGunAimedLayeredSpray) {
        EXPECT_GE(g.drift_x, 1) << gun;
        EXPECT_LT(g.drift_x * g.drift_x_delta, 1) << gun << ": the last layer would stand still";
      }
      const int b = g.bullet_type;
      EXPECT_TRUE((b >= 0 && b <= 7) || (b >= 10 && b <= 13) || (b >= 20 && b <= 22) ||
                  (b >= 30 && b <= 33))
          << gun << " bullet type " << b;
    }
  }
}

// Hit points follow the size of the type's hit box, a little above stage
// 2's; most items ride on the large enemies.
TEST(Stage4Script, HitPointsFollowSizeAndLargeEnemiesCarryMostItems) {
  int large_carriers = 0, carriers = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    const auto [min_hp, max_hp] = [&]() -> std::pair<int, int> {
      switch (SizeClass(row.type)) {
        case kSizeTiny: case kSizeSmall: return {40, 199};
        case kSizeSmallWide: case kSizeSmallTall: return {300, 999};
        case kSizeLarge: return {1000, 2000};
        default: return {2000, 9000};
      }
    }();
    EXPECT_GE(row.hp, min_hp) << where;
    EXPECT_LE(row.hp, max_hp) << where;
    EXPECT_GE(row.item, 0) << where;
    EXPECT_LE(row.item, 3) << where;
    if (row.item > 0) {
      ++carriers;
      large_carriers += row.hp >= 1000;
    }
  }
  EXPECT_GT(large_carriers * 2, carriers);
}


// ---- The whole stage through the stage routine and the enemy pass.

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

// The coolant of the docking slip and the trench: a dark teal, green well
// above red. The hull's plates are grey-blue, its lights bright cyan.
bool IsCoolant(uint32_t argb) {
  const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
  const double lum = (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
  return g > r + 40 && lum < 0.34;
}
// The spine conduit's grey pipes down the middle of the outer hull.
bool IsSpine(float x) { return x >= 308 && x <= 332; }
bool IsBoat(int type) { return type == 80 || type == 180; }

struct StageFourRun : enemy_test::EnemyFixture {
  Image tiles;
  GroundMap map;
  StageFourRun() {
    std::string error;
    EXPECT_TRUE(LoadBitmapFile(kBuildDir + "/hibmp/stage4all.bmp", tiles, error)) << error;
    EXPECT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", map));
    g.shell.stage_index = 3;
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = 0;
  }
  int BandAt(float y) const {
    const float offset = g.stage.terrain_offset;
    const int k = int(std::floor(offset / (1.2f * 512)));
    return y >= int(offset / 1.2f) - 512 * k ? k : k + 1;
  }
  // The terrain picture under screen point (x, y), as the two bands are
  // drawn; y must be on screen.
  uint32_t TerrainAt(float x, float y) const {
    const float offset = g.stage.terrain_offset;
    const int k = int(std::floor(offset / (1.2f * 512)));
    const int top = int(offset / 1.2f) - 512 * k;
    const int band = y >= top ? k : k + 1;
    const int row = int(y) - (y >= top ? top : top - 512);
    const int tile = 2 * TerrainPair(4, band) + band % 2;
    return tiles.Row((tile / 2) * 512 + row)[(tile % 2) * 384 + int(x) - 128];
  }
  bool WallAt(float x, float y) const {
    const int column = int(x) / 32, row = int(y - g.stage.map_offset) / 32;
    return row >= 0 && row < kMapRows && map.cells[row][column] != 0;
  }
};

// Gunboats float: every point of their hull over coolant. Everything else
// on the ground stands on the plates: no point over coolant (the transport
// hovers and may cross the trench), none on the outer hull's spine conduit,
// and none in a wall of the ground map.
TEST(Stage4Script, GunboatsFloatAndGroundUnitsStandOnThePlates) {
  StageFourRun fx;
  ASSERT_EQ(fx.tiles.w, 768);
  int ground_seen = 0, boats_seen = 0;
  std::map<int, double> born;  // slot -> distance its enemy appeared at
  while (fx.g.stage.scroll_distance < kWarningDistance) {
    fx.g.frame.update_index = 0;  // not a drawing update: the test looks, not the screen
    UpdateStage4(fx.g);
    UpdateEnemies(fx.g);
    const double d = fx.g.stage.scroll_distance;
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = fx.g.enemies.enemies[i];
      if (e.state != kEnemyAlive || !IsGroundType(e.type)) continue;
      if (e.age <= fx.g.shell.scroll_step) {
        born[i] = d;
        ++ground_seen;
        boats_seen += IsBoat(e.type);
      }
      if (e.y < 0 || e.y >= 480) continue;
      const HitBox box = EnemyHitBox(e.type);
      const std::string where = "type " + std::to_string(e.type) + " from " +
                                std::to_string(int(born[i])) + " at D " + std::to_string(int(d));
      // A boat's hull is narrower than its hit box; its length is the box's.
      const float half_w = IsBoat(e.type) ? box.w / 2 : box.w;
      for (float dx : {-half_w, 0.0f, half_w}) {
        for (float dy : {-box.h, 0.0f, box.h}) {
          const float x = e.x + dx, y = std::clamp(e.y + dy, 0.0f, 479.0f);
          ASSERT_FALSE(fx.WallAt(x, y)) << where << " stands in a wall at x " << x;
          const bool wet = IsCoolant(fx.TerrainAt(x, y));
          if (IsBoat(e.type)) {
            ASSERT_TRUE(wet) << where << " runs aground at " << x << ", " << y;
          } else if (e.type != 170) {
            ASSERT_FALSE(wet) << where << " stands in the coolant at " << x << ", " << y;
            if (TerrainPair(4, fx.BandAt(y)) % 2 == 0) {  // the outer hull, either variant
              ASSERT_FALSE(IsSpine(x)) << where << " sits on the spine conduit at y " << y;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(ground_seen, 22);  // every ground unit of the table was looked at
  EXPECT_EQ(boats_seen, 4);
}

}  // namespace
