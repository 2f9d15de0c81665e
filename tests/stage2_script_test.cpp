// Stage 2's script before the boss: its entry list threshold by threshold,
// the stage's figures, the rows whose every value is fixed, the shape its
// rows keep, and, played through the real stage routine and enemy pass, its
// ground enemies on the sand: never over the sea or the oasis, never on the
// cliffs the ground map walls in.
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

// Each entry is a threshold, a colon and the enemy types called there; ×n repeats only the type
// before it, so "2200: 4 9×2" means 4, 9, 9. Expanded this way the list holds 228 calls, the row
// count checked in HasTheStageFigures, so an edit here must keep the two in step.
constexpr const char* kEntryList =
    "1800: 4 9; 2000: 4; 2100: 22; 2200: 4 9×2; 2400: 22; 2500: 53×2; 2700: 53×2; "
    "3200: 53 153; 3400: 1 2; 3600: 1 3 2; 3800: 20; 3900: 1 2 3 153; 4200: 4 9; 4400: 4 9; "
    "4600: 56; 4800: 56; 4900: 56; 5500: 22; 5700: 4 9; 5900: 20; 6100: 4 9×2; 6200: 4 9×2; "
    "6400: 20; 7300: 22; 7500: 22; 7700: 21; 7900: 22; 8300: 7; 8400: 106 7; 8500: 7; "
    "8600: 7; 8900: 54; 9100: 54; 9300: 54×2; 9700: 57; 10000: 57; 10500: 156; 10800: 156; "
    "11200: 22; 11700: 55×3; 12000: 55×2; 12400: 22; 12700: 57; 13000: 57; 13300: 7 57; "
    "13400: 7; 13500: 7; 13600: 7; 13700: 156; 14500: 156; 15200: 106; 16200: 2 3; "
    "16400: 2 3; 16800: 2 3; 17000: 4×2; 17100: 20 4×2; 17200: 4×2; 17600: 22; 18000: 22; "
    "18400: 22; 18900: 20; 19000: 4×2; 19100: 4×2; 19200: 4×2; 19500: 2 3 1; "
    "19700: 2 3 1 2 3 1; 19900: 2 3 1; 20100: 2 3 1; 20300: 2 3 1; 21000: 20×2; 21300: 4×2; "
    "21500: 21; 21800: 4×2; 22000: 22×2; 22400: 21; 22600: 4×2; 22700: 131; 25500: 22; "
    "25800: 20 4×2; 26100: 22; 26500: 107; 26600: 4×2; 26800: 4×2; 27000: 22×2; 27300: 20; "
    "27700: 107; 28300: 107; 28600: 4×2; 29100: 21×2; 30300: 157; 30500: 54×2; "
    "32200: 1 2 3; 32400: 1 2 3; 32700: 1 2 3; 33500: 171 54×2; 33900: 54×2; 34400: 1 2 3; "
    "35100: 157×2; 36400: 156×2 54×2; 37700: 160×2; 41000: 106; 41800: 21; 42100: 53; "
    "42400: 53×2; 42700: 53; 42900: 21 153; 43200: 20; 43300: 20; 43500: 153; 44000: 20; "
    "44300: 20; 44600: 57; 44900: 56; 45300: 56 22; 45400: 20; 45500: 56; 45800: 56; "
    "46300: 156×2; 46600: 22×2; 47000: 55×3; 47400: 54×3; 47800: 54×3; 48500: 55×2 157; "
    "50000: 4 9; 50200: 4 9; 50700: 107; 51100: 4 9; 51300: 4 9; 51600: 106; 52100: 4 9; "
    "52300: 106; 53900: 21×2";

// Stage numbers count from 1 here, while shell.stage_index counts from 0: StageTwoRun sets it to 1
// for this same stage.
std::span<const ScriptCall> Rows() { return StageScript(2); }

// Two calls of one type at one threshold get the same label, so a failure may fit more than one
// row.
std::string Where(const ScriptCall& row) {
  return "type " + std::to_string(row.type) + " at " + std::to_string(int(row.t));
}

TEST(Stage2Script, FollowsTheEntryListThresholdByThreshold) {
  const Entries want = ParseEntryList(kEntryList);
  ASSERT_EQ(want.size(), 132u);  // the parser read the whole list
  const Entries got = GroupByThreshold(Rows());
  // Stopping at the shorter list keeps the indexing in range; a difference in length is reported
  // after the loop. One missing entry shifts all that follow, so the first mismatch is the one to
  // read.
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "entry " << i;
    EXPECT_EQ(got[i].second, want[i].second) << "types at " << want[i].first;
  }
  EXPECT_EQ(got.size(), want.size());
  // Equal neighbours pass because calls may share a threshold, as the two at 1800 do.
  for (size_t i = 1; i < Rows().size(); ++i) EXPECT_LE(Rows()[i - 1].t, Rows()[i].t) << i;
}

TEST(Stage2Script, HasTheStageFigures) {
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
  EXPECT_EQ(thresholds.size(), 132u);
  // An assertion, since front() and back() below are undefined on an empty span.
  ASSERT_EQ(Rows().size(), 228u);
  EXPECT_EQ(Rows().front().t, 1800);
  EXPECT_EQ(Rows().back().t, 53900);
  // The four counts add up to the 228 rows, so a new row must raise one of them too.
  const std::map<SpawnOp, int> want_ops = {
      {SpawnOp::kOne, 168}, {SpawnOp::kTwo, 15}, {SpawnOp::kThree, 23}, {SpawnOp::kFour, 22}};
  EXPECT_EQ(by_op, want_ops);
  const std::set<int> want_types = {1,  2,  3,   4,   7,   9,   20,  21,  22,  53,  54,
                                    55, 56, 57,  106, 107, 131, 153, 156, 157, 160, 171};
  EXPECT_EQ(types, want_types);
  EXPECT_EQ(carriers, 11);
  // Colours 0, 1 and 2, mostly 1.
  ASSERT_EQ(by_colour.size(), 3u);
  // Indexing a map with a missing colour would insert a zero count, which is why the number of
  // colours is asserted before these lookups.
  EXPECT_GT(by_colour[1], by_colour[0]);
  EXPECT_GT(by_colour[1], by_colour[2]);
  EXPECT_EQ(by_colour.rbegin()->first, 2);
}

TEST(Stage2Script, TellingRowsHoldEveryValue) {
  // Builds a gun from positional numbers. It leaves out the muzzle and both drift values, which
  // keep their defaults until set by AtMuzzle or by hand.
  auto gun = [](int bullet_type, int pattern, float speed, int burst_on, int start, int end,
                int period, int interval, float angle, int spread, int ways) {
    return GunParams{.bullet_type = bullet_type, .pattern = pattern, .speed = speed,
                     .burst_on = burst_on, .start = start, .end = end, .period = period,
                     .interval = interval, .angle = angle, .spread = spread, .ways = ways};
  };
  const ScriptCall lancer{.type = 4, .colour = 1, .move_mode = 1, .x = 192, .y = -32,
                          .motion0 = 0.7f, .motion1 = -0.0006f, .motion2 = 0.2f, .hp = 70,
                          .guns = {gun(1, 2, 0.7f, 90, 0, 600, 300, 30, 90, 30, 1)}};
  const ScriptCall ram{.type = 9, .move_mode = 1, .x = 320, .y = -32, .motion0 = 0.7f,
                       .motion1 = -0.0011f, .motion2 = 0.1f, .hp = 70,
                       .guns = {gun(1, 2, 0.75f, 50, 0, 1500, 250, 26, 90, 2, 2)}};
  GunParams nose = gun(11, 1, 0.75f, 399, 300, 2000, 500, 80, 90, 12, 7);
  GunParams jitter = gun(10, 22, 0.7f, 399, 2000, 9000, 600, 80, 90, 12, 7);
  jitter.drift_x = 4;
  GunParams flank = gun(4, 21, 0.9f, 200, 200, 9500, 400, 40, 170, 10, 4);
  flank.drift_x = 10;
  // The right gun mirrors the left one about straight down: muzzle x goes from -60 to 60 and angle
  // 170 becomes 180 - 170 = 10. The drift must be set on flank before this copy, or the right gun
  // would lack it.
  GunParams right = AtMuzzle(flank, 60, 7);
  right.angle = 10;
  const ScriptCall gunlance{.op = SpawnOp::kFour, .type = 131, .move_mode = 1, .x = 384,
                            .y = -128, .motion0 = 0.21f, .motion1 = -0.000085f,
                            .motion2 = -0.02f, .hp = 4500, .item = 1,
                            .guns = {AtMuzzle(nose, 0, 103), AtMuzzle(jitter, 0, 103),
                                     AtMuzzle(flank, -60, 7), right}};
  // The index counts calls within one threshold from 0: with "1800: 4 9", index 0 is the type 4
  // call and index 1 the type 9 call.
  const struct {
    double t;
    int index;
    const ScriptCall& want;
  } cases[] = {{1800, 0, lancer}, {1800, 1, ram}, {22700, 0, gunlance}};
  for (const auto& c : cases) {
    const ScriptCall* got = CallAt(Rows(), c.t, c.index);
    ASSERT_NE(got, nullptr) << c.t;
    ExpectSameCall(*got, c.want, "call " + std::to_string(c.index) + " at " +
                                     std::to_string(int(c.t)));
  }
}

// These columns lie 32 or 64 pixels outside the 128 to 512 field. Exact comparison works because
// such small whole numbers have exact float values; an x of 80 is no side entry and fails the
// field range instead.
bool IsSideX(float x) { return x == 64 || x == 96 || x == 544 || x == 576; }

TEST(Stage2Script, RowsKeepTheCommonShape) {
  int ground_rows = 0, riding = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    // Thresholds are whole multiples of ten: 1805 rounds down to 1800 and fails, and so does
    // 1800.5.
    EXPECT_EQ(double(int(row.t) / 10 * 10), row.t) << where;
    EXPECT_TRUE(row.move_mode == kMoveLine || row.move_mode == kMoveHoming) << where;
    // Side entries start level with the upper part of the screen, while all others start above its
    // top edge, hence the negative y range.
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
  // The cast avoids integer division, which would give 0 here. With the 69 ground enemies counted
  // in the last test, 49 to 58 must have the ground flag.
  const double share = double(riding) / ground_rows;
  EXPECT_GT(share, 0.7) << riding << " of " << ground_rows;
  EXPECT_LT(share, 0.85) << riding << " of " << ground_rows;
}

TEST(Stage2Script, GunsFitTheirOperationAndCanFire) {
  for (const ScriptCall& row : Rows()) {
    // Goes through all gun slots, not just the used ones, so that leftover parameters in an unused
    // slot are caught.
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
      // kWholeStep is a marker rather than a count, so the interval and burst limits apply only to
      // guns without it.
      if (g.interval != kWholeStep) {
        EXPECT_GE(g.interval, 1) << gun;
        EXPECT_LE(g.burst_on, g.period) << gun;
      }
      // A missile keeps its hit points in ways, so it must leave the loop before the limit of 11
      // below, which 90 would break.
      if (g.pattern == kGunMissile) {
        EXPECT_EQ(g.bullet_type, kMissileType) << gun;
        EXPECT_EQ(g.ways, 90) << gun;  // the missile's hit points
        continue;
      }
      EXPECT_GE(g.ways, 1) << gun;
      EXPECT_LE(g.ways, 11) << gun;
      // The range test relies on the layered patterns having consecutive values. The product is
      // the speed share lost by the last layer: drift_x 2 with a delta of 0.05 gives 0.1 and
      // passes, 4 with 0.25 gives 1 and fails.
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
// 1's; most items ride on the large enemies.
TEST(Stage2Script, HitPointsFollowSizeAndLargeEnemiesCarryMostItems) {
  int large_carriers = 0, carriers = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    // Calling the lambda on the spot lets a switch fill two constants. Any size class not named
    // falls into the default, the band of the largest enemies.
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
      // Large is judged by hit points, not size class; the two agree because the smaller bands end
      // at 999 and the large one starts at 1000.
      large_carriers += row.hp >= 1000;
    }
  }
  // Doubling avoids a rounded half: of 11 carriers, 6 large ones pass (12 > 11) and 5 do not.
  EXPECT_GT(large_carriers * 2, carriers);
}

// ---- The whole stage through the stage routine and the enemy pass.

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

// Sea and the oasis pool: blue well above red. Sand, rock and scrub are
// warm or grey.
bool IsWater(uint32_t argb) {
  // Green and alpha play no part. With red at 100, blue 115 still counts as land and 116 as water.
  const int r = (argb >> 16) & 0xff, b = argb & 0xff;
  return b > r + 15;
}

// Failed loads in the constructor are only recorded and do not stop the test, so the test asserts
// the picture's width before reading any pixel.
struct StageTwoRun : enemy_test::EnemyFixture {
  Image tiles;
  GroundMap map;
  StageTwoRun() {
    std::string error;
    EXPECT_TRUE(LoadBitmapFile(kBuildDir + "/hibmp/stage2all.bmp", tiles, error)) << error;
    EXPECT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", map));
    g.shell.stage_index = 1;
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = 0;
  }
  // The terrain picture under screen point (x, y), as the two bands are
  // drawn; y must be on screen.
  uint32_t TerrainAt(float x, float y) const {
    const float offset = g.stage.terrain_offset;
    // Bands are 512 pixels high and move at 1/1.2 of terrain_offset. At offset 1000, k is 1 and
    // top is 833 - 512 = 321: y 400 falls in band 1 at row 79, y 100 in band 2 at row 291.
    const int k = int(std::floor(offset / (1.2f * 512)));
    const int top = int(offset / 1.2f) - 512 * k;
    const int band = y >= top ? k : k + 1;
    const int row = int(y) - (y >= top ? top : top - 512);
    // A pair is two neighbouring tiles, and odd bands take the second. The picture has four
    // 384-pixel tiles to a row, so tile 7 starts at column 1152, row 512. Screen x 128 is a tile's
    // first column, so x must stay within 128 to 511.
    const int tile = 2 * TerrainPair(2, band) + band % 2;
    return tiles.Row((tile / 4) * 512 + row)[(tile % 4) * 384 + int(x) - 128];
  }
  bool WallAt(float x, float y) const {
    // Subtracting the map offset turns screen y into map y, then 32-pixel cells are counted: at
    // offset -3200, y 100 is map y 3300, row 103. Rows beyond the map count as open ground.
    const int column = int(x) / 32, row = int(y - g.stage.map_offset) / 32;
    return row >= 0 && row < kMapRows && map.cells[row][column] != 0;
  }
};

TEST(Stage2Script, GroundEnemiesStayOnTheSandAndOffTheCliffs) {
  StageTwoRun fx;
  ASSERT_EQ(fx.tiles.w, 1536);
  std::set<int> seen;  // slots x spawn distance, to count ground enemies
  int ground_seen = 0;
  // Slots are reused, so an entry is overwritten when the next ground enemy appears in that slot.
  std::map<int, double> born;  // slot -> distance its enemy appeared at
  // Ends only because the updates below advance the scroll distance.
  while (fx.g.stage.scroll_distance < kWarningDistance) {
    fx.g.frame.update_index = 0;  // not a drawing update: the test looks, not the screen
    UpdateStage2(fx.g);
    UpdateEnemies(fx.g);
    const double d = fx.g.stage.scroll_distance;
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = fx.g.enemies.enemies[i];
      if (e.state != kEnemyAlive || !IsGroundType(e.type)) continue;
      // An age of at most one scroll step marks an enemy's first update, so it is counted once.
      // This comes before the screen test because most enemies appear above the top edge and would
      // be missed after it.
      if (e.age <= fx.g.shell.scroll_step) {
        born[i] = d;
        ++ground_seen;
      }
      if (e.y < 0 || e.y >= 480) continue;
      const HitBox box = EnemyHitBox(e.type);
      const std::string where = "type " + std::to_string(e.type) + " from " +
                                std::to_string(int(born[i])) + " at D " + std::to_string(int(d));
      // Box sizes act as half extents: the nine points are the centre, the corners and the middles
      // of the sides.
      for (float dx : {-box.w, 0.0f, box.w}) {
        for (float dy : {-box.h, 0.0f, box.h}) {
          // A box may hang over the screen edge, where TerrainAt cannot read: with the centre at
          // 470 and a half height of 20, 490 becomes 479.
          const float x = e.x + dx, y = std::clamp(e.y + dy, 0.0f, 479.0f);
          ASSERT_FALSE(fx.WallAt(x, y)) << where << " touches a cliff at x " << x;
          ASSERT_FALSE(IsWater(fx.TerrainAt(x, y))) << where << " is over water at x " << x;
        }
      }
    }
  }
  // Without this count the test would also pass if no ground enemy ever appeared.
  EXPECT_EQ(ground_seen, 69);  // every ground enemy of the table was looked at
}

}  // namespace
