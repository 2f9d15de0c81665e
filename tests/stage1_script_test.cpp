// Stage 1's script before the boss: its entry list threshold by threshold,
// the stage's figures, the rows whose every value is fixed, and the shape all
// of its rows keep (positions, move modes, ground speed, gun windows, hit
// points by size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script_table_checks.h"
#include "stage/stage_scripts.h"

namespace {

using namespace script_checks;

// Every threshold of stage 1 with the types of its calls in the order they
// run; "54×2" is two consecutive calls of type 54.
constexpr const char* kEntryList =
    "1700: 0 2; 1900: 0×3; 2100: 2×2; 2300: 2×2; 2500: 2×2; 2900: 21; 3000: 21; 3100: 21; "
    "3700: 4 2; 3900: 2 3; 4100: 2 3; 4300: 2 3; 4500: 2 3 2; 5000: 51 54×2; 5100: 51; "
    "5200: 51; 5300: 54×2; 5600: 54; 5900: 4 2; 6100: 2 0; 6300: 2 3; 6500: 55; 6800: 55; "
    "7200: 2 3; 7600: 50; 7700: 50; 7800: 50; 7900: 50; 8000: 50; 8200: 50×2; 8400: 150; "
    "8500: 21; 8900: 2; 9200: 55; 9500: 4 2; 9600: 55 54; 9800: 4 2; 10000: 4 81; 10400: 70; "
    "11000: 2 0; 11200: 21; 11800: 4 2; 12100: 2 0; 12500: 21; 12700: 2 0; 12900: 4×2; "
    "13100: 2 3; 15000: 120; 18500: 6; 18600: 6; 18700: 6; 18800: 6; 18900: 6; 19200: 72; "
    "19500: 72; 19600: 54×2; 19800: 72; 20000: 4 2; 20300: 54; 20400: 54; 20500: 21 54; "
    "20600: 54; 21650: 170; 23600: 54×2; 23900: 21×2 54; 24200: 54 154; 25000: 21 7; "
    "25100: 7; 25200: 7; 25400: 21; 25700: 151; 25800: 51; 26000: 51; 26600: 54×2; 26700: 21; "
    "26750: 7; 26850: 7; 26900: 55×3; 26950: 7; 27400: 80; 27700: 4 2; 27900: 4 2; 28700: 21; "
    "29200: 7; 29300: 7; 29400: 50×3; 29500: 7 50×2; 29600: 7; 29700: 7 150; 30400: 50×2; "
    "30500: 4 2 55×2; 30700: 4 2 50×2; 30800: 55; 31100: 80; 31200: 55; 31800: 21; "
    "32500: 105; 33000: 3 0; 33100: 7; 33200: 7; 33300: 7 105; 33700: 4×2; 33800: 7; "
    "33900: 7; 34000: 7 3 0; 34300: 105; 35000: 2 1; 35200: 4×2; 35500: 2 0; 35700: 4×2; "
    "35800: 2 0; 35900: 3 1; 36000: 6; 36050: 6×2; 36100: 6×2; 36200: 6; 36300: 6; 36400: 6; "
    "36800: 21; 36900: 21; 37000: 21; 37300: 4×2; 37400: 2 3; 37500: 2 3; 37700: 4 2 21; "
    "37800: 6; 37900: 6; 38000: 6; 38100: 21; 38300: 55; 38500: 54; 38800: 54; 38900: 4×2; "
    "39200: 155; 39700: 4×2; 40100: 7 81; 40400: 7; 40500: 7; 40600: 7; 41000: 151; "
    "41100: 51; 41400: 4×2; 42000: 154; 42700: 6; 42800: 6; 42900: 6; 43400: 155; "
    "44100: 172; 46000: 4×2 60; 46300: 4×2 60; 46600: 60; 47000: 4×2; 47300: 105; 47600: 80; "
    "47900: 4×2; 48200: 4×2; 48400: 7; 48500: 7; 48600: 7; 49300: 2 3 2; 49500: 50×3; "
    "49600: 50×2; 49800: 150; 50300: 2 3 2; 50400: 105; 50500: 50×2; 50800: 50×2; "
    "51000: 3 2; 51300: 105; 51800: 3 2 3; 52400: 50; 52500: 50 2 3 2; 52600: 50; 52700: 50; "
    "52800: 50; 53000: 50×2; 53200: 150; 53500: 3 2; 54000: 80×2; 54100: 7; 54200: 7; "
    "54300: 7; 54800: 7; 54900: 7; 55000: 7";

bool IsGroundType(int type) { return (type >= 50 && type <= 99) || (type >= 150 && type <= 199); }

TEST(Stage1Script, FollowsTheEntryListThresholdByThreshold) {
  const Entries want = ParseEntryList(kEntryList);
  ASSERT_EQ(want.size(), 185u);  // the parser read the whole list
  const Entries got = GroupByThreshold(StageScript(1));
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "entry " << i;
    EXPECT_EQ(got[i].second, want[i].second) << "types at " << want[i].first;
  }
  EXPECT_EQ(got.size(), want.size());
  // Rows of one threshold stand together, so the table reads in the order it fires.
  const auto rows = StageScript(1);
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_LE(rows[i - 1].t, rows[i].t) << "row " << i;
}

TEST(Stage1Script, HasTheStageFigures) {
  const auto rows = StageScript(1);
  ASSERT_FALSE(rows.empty());
  std::set<int> thresholds, types;
  std::map<SpawnOp, int> by_op;
  int carriers = 0;
  for (const ScriptCall& row : rows) {
    thresholds.insert(int(row.t));
    types.insert(row.type);
    by_op[row.op] += 1;
    if (row.item > 0) ++carriers;
    EXPECT_EQ(row.colour, 0) << "at " << row.t;
  }
  EXPECT_EQ(thresholds.size(), 185u);
  EXPECT_EQ(rows.size(), 287u);
  EXPECT_EQ(rows.front().t, 1700);
  EXPECT_EQ(rows.back().t, 55000);
  const std::map<SpawnOp, int> want_ops = {{SpawnOp::kOne, 256},
                                           {SpawnOp::kTwo, 9},
                                           {SpawnOp::kThree, 1},
                                           {SpawnOp::kFour, 21}};
  EXPECT_EQ(by_op, want_ops);
  const std::set<int> want_types = {0,  1,  2,  3,  4,   6,   7,   21,  50,  51,  54,  55,  60,
                                    70, 72, 80, 81, 105, 120, 150, 151, 154, 155, 170, 172};
  EXPECT_EQ(types, want_types);
  EXPECT_EQ(carriers, 8);
}

// ---- The rows whose every value is fixed. Fields not named are 0.

constexpr GunParams Gun(int bullet_type, int pattern, float speed, int burst_on, int start, int end,
                        int period, int interval, float angle, int spread, int ways) {
  return {.bullet_type = bullet_type, .pattern = pattern, .speed = speed, .burst_on = burst_on,
          .start = start, .end = end, .period = period, .interval = interval, .angle = angle,
          .spread = spread, .ways = ways};
}
constexpr GunParams Whole(GunParams g) {
  g.burst_on = g.interval = kWholeStep;
  return g;
}
constexpr GunParams Drift(GunParams g, float drift_x, float drift_x_delta) {
  g.drift_x = drift_x;
  g.drift_x_delta = drift_x_delta;
  return g;
}

ScriptCall FirstGunship(double t, float x) {
  const GunParams spray =
      Whole(Drift(Gun(21, 12, 0.75f, 0, 300, 1500, 500, 0, 90, 30, 1), 5, 0.05f));
  const GunParams aimed = Whole(Gun(31, 2, 0.77f, 0, 300, 1500, 500, 0, 90, 30, 1));
  return {.t = t, .op = SpawnOp::kFour, .type = 21, .move_mode = 1, .x = x, .y = -32,
          .motion0 = 0.4f, .motion1 = -0.0003f, .hp = 300,
          .guns = {AtMuzzle(spray, -40, 16), AtMuzzle(spray, 40, 16), AtMuzzle(aimed, -40, 16),
                   AtMuzzle(aimed, 40, 16)}};
}

ScriptCall Carrier() {
  const GunParams spray = Drift(Gun(11, 13, 0.75f, 300, 300, 2000, 500, 30, 90, 60, 1), 5, 0.04f);
  const GunParams fans = Drift(Gun(11, 12, 0.7f, 300, 2000, 9000, 600, 100, 90, 10, 7), 3, 0.03f);
  const GunParams flank = Drift(Gun(10, 21, 0.9f, 200, 200, 9500, 400, 40, 120, 20, 3), 10, 0);
  GunParams right = AtMuzzle(flank, 64, 0);
  right.angle = 60;
  return {.t = 15000, .op = SpawnOp::kFour, .type = 120, .move_mode = 1, .x = 320, .y = -64,
          .motion0 = 0.19f, .motion1 = -0.000085f, .hp = 5000, .item = 1,
          .guns = {AtMuzzle(spray, 0, 16), AtMuzzle(fans, 0, 16), AtMuzzle(flank, -64, 0), right}};
}

TEST(Stage1Script, TellingRowsHoldEveryValue) {
  const ScriptCall first_fighter{.t = 1700, .type = 0, .move_mode = 8, .x = 288, .y = -16,
                                 .motion0 = 0.4f, .motion2 = 0.1f, .hp = 30,
                                 .guns = {Gun(1, 2, 0.7f, 100, 300, 450, 300, 100, 90, 30, 1)}};
  const ScriptCall its_partner{.t = 1700, .type = 2, .move_mode = 8, .x = 224, .y = -32,
                               .motion0 = 0.4f, .motion2 = 0.1f, .hp = 80,
                               .guns = {Gun(0, 2, 0.7f, 100, 300, 600, 300, 50, 90, 30, 1)}};
  const ScriptCall first_turret{.t = 5000, .type = 54, .move_mode = 1, .x = 224, .y = -32,
                                .ground = true, .hp = 100,
                                .guns = {AtMuzzle(Whole(Gun(1, 2, 0.7f, 0, 300, 1200, 300, 0, 90,
                                                            30, 1)),
                                                  0, 7)}};
  struct Case {
    int t, index;  // index: the call's place among the calls of its threshold
    ScriptCall want;
  } cases[] = {
      {1700, 0, first_fighter},          {1700, 1, its_partner},
      {2900, 0, FirstGunship(2900, 448)}, {3000, 0, FirstGunship(3000, 320)},
      {3100, 0, FirstGunship(3100, 192)}, {5000, 1, first_turret},
      {15000, 0, Carrier()},
  };
  const auto rows = StageScript(1);
  for (const Case& c : cases) {
    std::vector<const ScriptCall*> at;
    for (const ScriptCall& row : rows)
      if (row.t == c.t) at.push_back(&row);
    ASSERT_LT(size_t(c.index), at.size()) << "at " << c.t;
    const ScriptCall& got = *at[c.index];
    const ScriptCall& want = c.want;
    const std::string where = "call " + std::to_string(c.index) + " at " + std::to_string(c.t);
    EXPECT_EQ(got.op, want.op) << where;
    EXPECT_EQ(got.type, want.type) << where;
    EXPECT_EQ(got.colour, want.colour) << where;
    EXPECT_EQ(got.move_mode, want.move_mode) << where;
    EXPECT_FLOAT_EQ(got.x, want.x) << where;
    EXPECT_FLOAT_EQ(got.y, want.y) << where;
    EXPECT_EQ(got.ground, want.ground) << where;
    if (!want.ground) {
      EXPECT_FLOAT_EQ(got.motion0, want.motion0) << where;
    }
    EXPECT_FLOAT_EQ(got.motion1, want.motion1) << where;
    EXPECT_FLOAT_EQ(got.motion2, want.motion2) << where;
    EXPECT_FLOAT_EQ(got.motion3, want.motion3) << where;
    EXPECT_FLOAT_EQ(got.motion4, want.motion4) << where;
    EXPECT_EQ(got.from_leader, want.from_leader) << where;
    EXPECT_EQ(got.hp, want.hp) << where;
    EXPECT_EQ(got.item, want.item) << where;
    for (int k = 0; k < GunCount(want.op); ++k)
      ExpectSameGun(got.guns[k], want.guns[k], where + " gun " + std::to_string(k));
  }
}

// ---- The shape every row keeps.

bool IsSideX(float x) { return x == 64 || x == 96 || x == 544 || x == 576; }

TEST(Stage1Script, PositionsAndMovesKeepTheCommonShape) {
  int ground_rows = 0, riding = 0;
  for (const ScriptCall& row : StageScript(1)) {
    const std::string where = "type " + std::to_string(row.type) + " at " + std::to_string(row.t);
    EXPECT_EQ(int(row.t) % 10, 0) << where;
    EXPECT_EQ(double(int(row.t)), row.t) << where;
    EXPECT_FALSE(row.from_leader) << where;
    EXPECT_TRUE(row.move_mode == 1 || row.move_mode == 8) << where;
    EXPECT_GE(row.x, 64) << where;
    EXPECT_LE(row.x, 576) << where;
    if (IsSideX(row.x)) {
      EXPECT_GE(row.y, 0) << where;
      EXPECT_LE(row.y, 160) << where;
    } else {
      // Everything else enters from the top, inside the playfield.
      EXPECT_GE(row.x, 128) << where;
      EXPECT_LE(row.x, 512) << where;
      EXPECT_GE(row.y, -128) << where;
      EXPECT_LE(row.y, -16) << where;
    }
    if (!IsGroundType(row.type)) {
      EXPECT_FALSE(row.ground) << where << ": an air enemy does not ride the ground";
      continue;
    }
    ++ground_rows;
    EXPECT_EQ(row.move_mode, 1) << where;
    if (row.ground) {
      ++riding;
    } else {
      EXPECT_GE(row.motion0, 0.17f) << where;
      EXPECT_LE(row.motion0, 0.23f) << where;
    }
    EXPECT_EQ(row.motion1, 0) << where << ": ground enemies keep their speed";
    // Tanks are drawn side on, facing the way motion2 points: they drive.
    if (row.type == 50 || row.type == 150) {
      EXPECT_NE(row.motion2, 0) << where;
    }
    // Ground enemies stay on the valley floor, clear of the walls in the
    // outer playfield columns, for as long as the cruising ground carries
    // them down the screen (drivers crossing the floor included).
    const float cruising = 1.7f / 12;
    const float crossing = (610 - row.y) / (row.ground ? cruising : row.motion0);
    for (float x : {row.x, row.x + row.motion2 * crossing}) {
      EXPECT_GE(x, 176) << where;
      EXPECT_LE(x, 464) << where;
    }
  }
  // About three quarters ride at the ground's own speed.
  ASSERT_GT(ground_rows, 0);
  const double share = double(riding) / ground_rows;
  EXPECT_GT(share, 0.65) << riding << " of " << ground_rows;
  EXPECT_LT(share, 0.85) << riding << " of " << ground_rows;
}

TEST(Stage1Script, GunsFitTheirOperationAndTheirWindowsCanOpen) {
  for (const ScriptCall& row : StageScript(1)) {
    const std::string where = "type " + std::to_string(row.type) + " at " + std::to_string(row.t);
    const int filled = GunCount(row.op);
    for (int k = 0; k < kGuns; ++k) {
      const GunParams& g = row.guns[k];
      const std::string gun = where + " gun " + std::to_string(k);
      if (k >= filled) {
        // A gun the operation does not take would be silently lost.
        EXPECT_EQ(g.pattern, 0) << gun << " lies beyond the operation's guns";
        continue;
      }
      EXPECT_NE(g.pattern, 0) << gun;
      EXPECT_TRUE(g.start == 0 || g.start == 200 || g.start == 300 || g.start == 2000)
          << gun << " start " << g.start;
      EXPECT_LT(g.start, g.end) << gun;
      EXPECT_GE(g.end, 450) << gun;
      EXPECT_LE(g.end, 9500) << gun;
      // The firing test divides by both.
      EXPECT_TRUE(g.period >= 250 && g.period <= 900) << gun << " period " << g.period;
      if (g.interval != kWholeStep) {
        EXPECT_GE(g.interval, 1) << gun;
        EXPECT_LE(g.burst_on, g.period) << gun;
      }
      EXPECT_GE(g.ways, 1) << gun;
      EXPECT_LE(g.ways, 11) << gun;
      // Random sprays take a remainder by the spread.
      if (g.pattern == 3 || g.pattern == 4 || g.pattern == 13 || g.pattern == 14) {
        EXPECT_GE(g.spread, 10) << gun;
      }
      // Layered volleys need a layer count and slow each layer a little.
      if (g.pattern >= 11 && g.pattern <= 14) {
        EXPECT_GE(g.drift_x, 1) << gun;
        EXPECT_LT(g.drift_x * g.drift_x_delta, 1) << gun << ": the last layer would stand still";
      }
      // Bullets of the types the game draws.
      const int b = g.bullet_type;
      EXPECT_TRUE((b >= 0 && b <= 7) || (b >= 10 && b <= 13) || (b >= 20 && b <= 22) ||
                  (b >= 30 && b <= 33))
          << gun << " bullet type " << b;
    }
  }
}

// Hit points follow the size of the type's hit box: small fighters and
// turrets take tens, the wide and tall ones hundreds, the large ones a
// thousand and more. Most items ride on the large ones.
TEST(Stage1Script, HitPointsFollowSizeAndLargeEnemiesCarryMostItems) {
  struct Band {
    int first, last, min_hp, max_hp;
  } bands[] = {
      {0, 19, 10, 199},       {20, 39, 100, 999},     {50, 69, 10, 199},
      {70, 89, 100, 999},     {104, 119, 800, 2000},  {120, 139, 3000, 9000},
      {150, 169, 1000, 2000}, {170, 189, 2000, 5000},
  };
  int large_carriers = 0, carriers = 0;
  for (const ScriptCall& row : StageScript(1)) {
    const std::string where = "type " + std::to_string(row.type) + " at " + std::to_string(row.t);
    const Band* band = std::find_if(std::begin(bands), std::end(bands), [&](const Band& b) {
      return row.type >= b.first && row.type <= b.last;
    });
    ASSERT_NE(band, std::end(bands)) << where;
    EXPECT_GE(row.hp, band->min_hp) << where;
    EXPECT_LE(row.hp, band->max_hp) << where;
    EXPECT_GE(row.item, 0) << where;
    EXPECT_LE(row.item, 3) << where;  // power, bomb or super
    if (row.item > 0) {
      ++carriers;
      if (row.hp >= 1000) ++large_carriers;
    }
  }
  EXPECT_GT(large_carriers * 2, carriers);
}

// The first waves, before the first gunships, teach the game with aimed
// single shots only.
TEST(Stage1Script, OpeningWavesFireAimedSinglesOnly) {
  for (const ScriptCall& row : StageScript(1)) {
    if (row.t >= 2900) break;
    for (int k = 0; k < GunCount(row.op); ++k) {
      EXPECT_EQ(row.guns[k].pattern, 2) << "at " << row.t;
      EXPECT_EQ(row.guns[k].ways, 1) << "at " << row.t;
    }
  }
}

}  // namespace
