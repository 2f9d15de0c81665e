// Stage 5's script before the boss: its entry list threshold by threshold,
// the stage's figures, the carrier whose every value is fixed, the shape its
// rows keep, and, played through the real stage routine and enemy pass, its
// ground units riding the nebula's banks, never over the open space between
// them, and every enemy gone before the warning.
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
#include "stage/stage_backdrop.h"
#include "stage/stage_routines.h"

namespace {

using namespace script_checks;

constexpr const char* kEntryList =
    "1800: 23; 2000: 21; 2500: 107; 3100: 33; 3600: 22; 3900: 23 53 153; 4500: 23; "
    "4900: 54 154; 5000: 5 9; 5200: 4 9; 5800: 22; 6000: 22; 6300: 23; 6500: 52×2; "
    "6700: 105 52×2; 6900: 52×2; 7100: 52; 7300: 52×2; 7600: 52×2; 7900: 52×2; 8100: 52×2; "
    "8300: 22; 8400: 152; 8700: 22; 9000: 21; 9400: 154; 9800: 154; 10000: 21; 10300: 22; "
    "11200: 106; 11900: 22; 12300: 22; 12500: 32; 12700: 32; 12900: 32; 13300: 23; "
    "13500: 153 105; 13800: 33; 14300: 23; 14500: 154; 14800: 0 1 2 3; 15100: 0 1 2 3; "
    "15200: 157; 15500: 0 1 2 3; 15700: 23; 16100: 160; 16800: 22; 17700: 23 160; "
    "18500: 107; 19300: 23; 20000: 106; 22000: 108; 22300: 108; 22400: 4 5 9; 22500: 33×2; "
    "22800: 4 5 9; 23000: 23; 23300: 22; 23400: 4 5 9 22; 23700: 123; 24700: 1 2 3; "
    "25000: 1 2 3; 25400: 130; 26000: 1 2 3; 26300: 1 2 3; 26800: 4 5 9; 29700: 172; "
    "30500: 22; 30900: 2 3; 31200: 2 3; 31400: 23; 31700: 23; 31900: 2 3; 32300: 23; "
    "32600: 2 3; 32700: 23; 32900: 21; 33000: 51; 33400: 51; 33500: 23 21; 34000: 151; "
    "34700: 105; 35400: 106; 38000: 171 153×2; 39000: 160×2; 41000: 157×2; 41900: 156×2; "
    "42900: 154×2; 43400: 160×2; 53000: 106; 54000: 106";

std::span<const ScriptCall> Rows() { return StageScript(5); }

std::string Where(const ScriptCall& row) {
  return "type " + std::to_string(row.type) + " at " + std::to_string(int(row.t));
}

TEST(Stage5Script, FollowsTheEntryListThresholdByThreshold) {
  const Entries want = ParseEntryList(kEntryList);
  ASSERT_EQ(want.size(), 91u);  // the parser read the whole list
  const Entries got = GroupByThreshold(Rows());
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "entry " << i;
    EXPECT_EQ(got[i].second, want[i].second) << "types at " << want[i].first;
  }
  EXPECT_EQ(got.size(), want.size());
  for (size_t i = 1; i < Rows().size(); ++i) EXPECT_LE(Rows()[i - 1].t, Rows()[i].t) << i;
}

TEST(Stage5Script, HasTheStageFigures) {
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
  EXPECT_EQ(thresholds.size(), 91u);
  ASSERT_EQ(Rows().size(), 145u);
  EXPECT_EQ(Rows().front().t, 1800);
  EXPECT_EQ(Rows().back().t, 54000);
  const std::map<SpawnOp, int> want_ops = {
      {SpawnOp::kOne, 87}, {SpawnOp::kTwo, 34}, {SpawnOp::kThree, 21}, {SpawnOp::kFour, 3}};
  EXPECT_EQ(by_op, want_ops);
  const std::set<int> want_types = {0,   1,   2,   3,   4,   5,   9,   21,  22,  23,  32,
                                    33,  51,  52,  53,  54,  105, 106, 107, 108, 123, 130,
                                    151, 152, 153, 154, 156, 157, 160, 171, 172};
  EXPECT_EQ(types, want_types);
  EXPECT_EQ(carriers, 21);
  // Colours 1 and 2, mostly 2.
  ASSERT_EQ(by_colour.size(), 2u);
  EXPECT_EQ(by_colour.begin()->first, 1);
  EXPECT_GT(by_colour[2], by_colour[1]);
}

TEST(Stage5Script, TheFirstCarrierHoldsEveryValue) {
  GunParams launch{.bullet_type = 100, .pattern = 6, .speed = 0.9f, .drift_y = 0.3f,
                   .burst_on = 239, .start = 0, .end = 2000, .period = 500, .interval = 80,
                   .angle = 90, .spread = 30, .spin = 11, .ways = 90};
  const ScriptCall carrier{.op = SpawnOp::kTwo, .type = 108, .colour = 2, .move_mode = 1,
                           .x = 416, .y = -64, .motion0 = 0.25f, .motion1 = -0.0002f,
                           .hp = 2100, .item = 1,
                           .guns = {AtMuzzle(launch, -9, 50), AtMuzzle(launch, 9, 50)}};
  const ScriptCall* got = CallAt(Rows(), 22000, 0);
  ASSERT_NE(got, nullptr);
  ExpectSameCall(*got, carrier, "the carrier at 22000");
}

bool IsSideX(float x) { return x == 64 || x == 96 || x == 544 || x == 576; }

TEST(Stage5Script, RowsKeepTheCommonShape) {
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
    EXPECT_EQ(row.motion1, 0) << where << ": ground units keep their speed";
    if (row.ground) {
      ++riding;
    } else {
      EXPECT_GE(row.motion0, 0.17f) << where;
      EXPECT_LE(row.motion0, 0.23f) << where;
    }
  }
  const double share = double(riding) / ground_rows;
  EXPECT_GT(share, 0.7) << riding << " of " << ground_rows;
  EXPECT_LT(share, 0.85) << riding << " of " << ground_rows;
}

TEST(Stage5Script, GunsFitTheirOperationAndCanFire) {
  for (const ScriptCall& row : Rows()) {
    for (int k = 0; k < kGuns; ++k) {
      const GunParams& g = row.guns[k];
      const std::string gun = Where(row) + " gun " + std::to_string(k);
      if (k >= GunCount(row.op)) {
        EXPECT_EQ(g.pattern, 0) << gun << " lies beyond the operation's guns";
        continue;
      }
      EXPECT_NE(g.pattern, 0) << gun;
      EXPECT_TRUE(g.start == 0 || g.start == 200 || g.start == 300 || g.start == 2000) << gun;
      EXPECT_LT(g.start, g.end) << gun;
      EXPECT_GE(g.end, 600) << gun;
      EXPECT_LE(g.end, 9500) << gun;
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
      // Slow enough to read and dodge at NORMAL; rings slower still.
      EXPECT_LE(g.speed, 0.9f) << gun;
      if (g.ways >= 8) {
        EXPECT_LE(g.speed, 0.5f) << gun << ": a dense ring must be slow";
      }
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

// Hit points follow the size of the type's hit box; most items ride on the
// large enemies.
TEST(Stage5Script, HitPointsFollowSizeAndLargeEnemiesCarryMostItems) {
  int large_carriers = 0, carriers = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    const auto [min_hp, max_hp] = [&]() -> std::pair<int, int> {
      switch (SizeClass(row.type)) {
        case kSizeTiny: case kSizeSmall: return {40, 199};
        case kSizeSmallWide: case kSizeSmallTall: return {300, 999};
        case kSizeLarge: return {1000, 2100};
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

struct StageFiveRun : enemy_test::EnemyFixture {
  Image tiles;
  StageFiveRun() {
    std::string error;
    EXPECT_TRUE(LoadBitmapFile(kBuildDir + "/hibmp/stage5all.bmp", tiles, error)) << error;
    g.shell.stage_index = 4;
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = 0;
  }
  // The brightest channel of the terrain picture under screen point (x, y),
  // as the two bands are drawn (0 where no band is drawn: open space); y
  // must be on screen.
  int TerrainAt(float x, float y) const {
    const float offset = g.stage.terrain_offset;
    const int k = int(std::floor(offset / (1.2f * 512)));
    const int top = int(offset / 1.2f) - 512 * k;
    const int band = y >= top ? k : k + 1;
    const int pair = TerrainPair(5, band);
    if (pair < 0 || band > 22 || (k >= 22 && band > k)) return 0;
    const int row = int(y) - (y >= top ? top : top - 512);
    const int tile = 2 * pair + band % 2;
    const uint32_t argb = tiles.Row((tile / 4) * 512 + row)[(tile % 4) * 384 + int(x) - 128];
    return int(std::max({(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff}));
  }
};

// Ground units ride the gas banks and the rock, crystal and bone that drift
// in them: for most of the time a unit is on screen the picture under it is
// gas or rock, not the near-black of open space (a few cross the thin gas of
// the rift in the outer banks on their way). And the field is empty before
// the warning.
TEST(Stage5Script, GroundUnitsRideTheNebulaAndTheSkyIsEmptyAtTheWarning) {
  StageFiveRun fx;
  ASSERT_EQ(fx.tiles.w, 1536);
  struct Seen {
    std::string what;
    int samples = 0, dark = 0;
  };
  std::map<int, Seen> seen;  // slot -> the unit now in it
  std::vector<Seen> units;
  auto done = [&](int slot) {
    if (seen.count(slot)) units.push_back(seen[slot]);
    seen.erase(slot);
  };
  while (fx.g.stage.scroll_distance < kWarningDistance) {
    fx.g.frame.update_index = 0;  // not a drawing update: the test looks, not the screen
    UpdateStage5(fx.g);
    UpdateEnemies(fx.g);
    const double d = fx.g.stage.scroll_distance;
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = fx.g.enemies.enemies[i];
      if (e.state != kEnemyAlive || !IsGroundType(e.type)) {
        done(i);
        continue;
      }
      if (e.age <= fx.g.shell.scroll_step) {
        done(i);
        seen[i].what = "type " + std::to_string(e.type) + " from " + std::to_string(int(d)) +
                       " at x " + std::to_string(int(e.x));
      }
      if (e.y < 0 || e.y >= 480 || e.x < 128 || e.x >= 512) continue;
      seen[i].samples += 1;
      seen[i].dark += fx.TerrainAt(e.x, e.y) < 20;
    }
  }
  for (int i = 0; i < kEnemySlots; ++i) done(i);
  EXPECT_EQ(units.size(), 44u);  // every ground unit of the table was looked at
  for (const Seen& u : units) {
    EXPECT_GT(u.samples, 0) << u.what << " never came on screen";
    EXPECT_LE(u.dark * 4, u.samples) << u.what << " is over open space " << u.dark << " of "
                                     << u.samples;
  }
  int alive = 0;
  for (const Enemy& e : fx.g.enemies.enemies) alive += e.state != kEnemyFree;
  EXPECT_EQ(alive, 0);
}

}  // namespace
