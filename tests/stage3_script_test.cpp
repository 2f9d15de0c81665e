// Stage 3's script before the boss: its entry list threshold by threshold,
// the stage's figures, the rows whose every value is fixed, the shape its
// rows keep, and, played through the real stage routine, band layer and
// enemy pass, its ground enemies riding the ruins: every turret moves
// exactly with the band layer and the ground map, the howitzers drive slowly
// down the street, and none comes near a ruin wall while on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "enemy/enemy_pass.h"
#include "enemy/enemy_types.h"
#include "enemy_fixture.h"
#include "script_table_checks.h"
#include "shell/ground_map.h"
#include "stage/stage_backdrop.h"
#include "stage/stage_routines.h"

namespace {

using namespace script_checks;

constexpr const char* kEntryList =
    "1700: 22; 1800: 58; 2100: 23; 2200: 55; 2700: 1 2 3; 3000: 23; 3100: 55; 3300: 1 2 3; "
    "3500: 21; 3800: 23; 4000: 1 2 3; 4300: 23; 4700: 22; 5000: 1 2 3 158 54×2; 5300: 21; "
    "6100: 22; 6600: 5 8; 6900: 5 8; 7200: 21; 7400: 1 2 3 56; 7500: 21; 7700: 56; 8000: 56; "
    "8100: 5 8; 8500: 5 8; 9000: 2×2 3; 9300: 105; 9700: 21; 10100: 156; 10200: 23; "
    "10700: 2×2 3 54×2; 11100: 21; 11300: 105; 11700: 2×2 3; 12200: 23; 12500: 2×2 3; "
    "12700: 23; 13000: 5 8; 13200: 5 8; 13400: 5 8; 13500: 1 2 3; 13600: 5 8; 13700: 22×2; "
    "14100: 22; 15000: 109; 15500: 109; 16100: 22; 16300: 21; 16500: 5 8; 16700: 22; "
    "16800: 2×2 3; 17000: 22; 17200: 22 2×2 3; 17500: 5 8; 18000: 130; 19200: 3 2 3; "
    "19800: 22; 20300: 22; 20600: 5 8; 20700: 3 2 3; 20800: 22×2; 21000: 5 8; 21200: 5 8; "
    "21300: 130; 22500: 2×2 3; 23000: 22; 23800: 22; 24100: 23; 24700: 110; 25000: 5 8; "
    "25200: 5 8; 25400: 5 8; 25800: 5 8; 26000: 6; 26100: 6; 26200: 6; 26400: 22; 26700: 6; "
    "26800: 22 6; 26900: 6; 27100: 23; 27300: 2×2 3; 27500: 105; 27800: 2×2 3; 28100: 23; "
    "28300: 2×2 3; 28500: 105; 28800: 2×2 3; 29000: 6; 29100: 6; 29200: 6; 29500: 23; "
    "29800: 6; 29900: 6; 30000: 6; 30300: 109; 31200: 54 55; 31300: 22; 31500: 5 8 54 55; "
    "31800: 22 54 55; 32000: 5 8; 32250: 158; 33100: 23; 33200: 1 2 3; 33300: 22; "
    "33400: 1 2 3; 33600: 1 2 3; 33700: 22; 33800: 1 2 3; 34000: 3 2 3 1 2 3; 34300: 22; "
    "34500: 23; 34600: 1 2 3; 34800: 23; 35250: 105; 35600: 5 8 58; 35800: 5 8; 35900: 23; "
    "36000: 5 8 58; 36200: 1 2 3; 36400: 6; 36500: 6; 36600: 6; 36700: 6; 36900: 23 56; "
    "37100: 1 2 3; 37500: 22; 37800: 22; 37900: 22; 38100: 5 8; 38300: 22; 38400: 156; "
    "39000: 55×2; 39200: 1 2 3; 39500: 23; 40300: 110; 40700: 110; 41600: 153 55×2; "
    "43500: 109; 44700: 171; 45400: 158×2; 46000: 56×3; 46360: 153×2; 46370: 160; "
    "49000: 22×2; 49500: 21; 50000: 23; 50500: 130; 52500: 109; 53900: 109";

std::span<const ScriptCall> Rows() { return StageScript(3); }

std::string Where(const ScriptCall& row) {
  return "type " + std::to_string(row.type) + " at " + std::to_string(int(row.t));
}

TEST(Stage3Script, FollowsTheEntryListThresholdByThreshold) {
  const Entries want = ParseEntryList(kEntryList);
  ASSERT_EQ(want.size(), 150u);  // the parser read the whole list
  const Entries got = GroupByThreshold(Rows());
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << "entry " << i;
    EXPECT_EQ(got[i].second, want[i].second) << "types at " << want[i].first;
  }
  EXPECT_EQ(got.size(), want.size());
  for (size_t i = 1; i < Rows().size(); ++i) EXPECT_LE(Rows()[i - 1].t, Rows()[i].t) << i;
}

TEST(Stage3Script, HasTheStageFigures) {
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
  EXPECT_EQ(thresholds.size(), 150u);
  ASSERT_EQ(Rows().size(), 258u);
  EXPECT_EQ(Rows().front().t, 1700);
  EXPECT_EQ(Rows().back().t, 53900);
  const std::map<SpawnOp, int> want_ops = {
      {SpawnOp::kOne, 189}, {SpawnOp::kTwo, 39}, {SpawnOp::kThree, 26}, {SpawnOp::kFour, 4}};
  EXPECT_EQ(by_op, want_ops);
  const std::set<int> want_types = {1,  2,  3,  5,   6,   8,   21,  22,  23,  54,  55,
                                    56, 58, 105, 109, 110, 130, 153, 156, 158, 160, 171};
  EXPECT_EQ(types, want_types);
  EXPECT_EQ(carriers, 19);
  // Colours 0, 1 and 2, mostly 1.
  ASSERT_EQ(by_colour.size(), 3u);
  EXPECT_GT(by_colour[1], by_colour[0]);
  EXPECT_GT(by_colour[1], by_colour[2]);
  EXPECT_EQ(by_colour.rbegin()->first, 2);
}

TEST(Stage3Script, TellingRowsHoldEveryValue) {
  GunParams lines{.bullet_type = 21, .pattern = 12, .speed = 0.75f, .drift_x = 2,
                  .drift_x_delta = 0.05f, .burst_on = kWholeStep, .start = 0, .end = 1500,
                  .period = 500, .interval = kWholeStep, .angle = 90, .spread = 5, .ways = 3};
  const ScriptCall wing{.op = SpawnOp::kTwo, .type = 22, .move_mode = 1, .x = 416, .y = -32,
                        .motion0 = 0.4f, .motion1 = -0.0003f, .hp = 390,
                        .guns = {AtMuzzle(lines, -40, 16), AtMuzzle(lines, 40, 16)}};
  const ScriptCall pillbox{.type = 54, .colour = 1, .move_mode = 1, .x = 288, .y = -32,
                           .ground = true, .hp = 110,
                           .guns = {{.bullet_type = 1, .pattern = 2, .speed = 0.7f,
                                     .burst_on = 119, .start = 0, .end = 1200, .period = 300,
                                     .interval = 30, .angle = 90, .spread = 30, .ways = 1,
                                     .muzzle_y = 7}}};
  const struct {
    double t;
    int index;
    const ScriptCall& want;
  } cases[] = {{1700, 0, wing}, {31200, 0, pillbox}};
  for (const auto& c : cases) {
    const ScriptCall* got = CallAt(Rows(), c.t, c.index);
    ASSERT_NE(got, nullptr) << c.t;
    ExpectSameCall(*got, c.want, "call " + std::to_string(c.index) + " at " +
                                     std::to_string(int(c.t)));
  }
}

bool IsSideX(float x) { return x == 64 || x == 96 || x == 544 || x == 576; }

// Image sets with two colour files only: colour 2 would draw nothing.
bool HasTwoColours(int type) {
  return type == 6 || type == 58 || type == 153 || type == 158;
}

TEST(Stage3Script, RowsKeepTheCommonShape) {
  int ground_rows = 0, riding = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    EXPECT_EQ(double(int(row.t) / 10 * 10), row.t) << where;
    EXPECT_TRUE(row.move_mode == kMoveLine || row.move_mode == kMoveHoming) << where;
    EXPECT_GE(row.colour, 0) << where;
    EXPECT_LE(row.colour, HasTwoColours(row.type) ? 1 : 2) << where << " has no such livery";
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
    EXPECT_EQ(row.motion2, 0) << where << ": ground enemies keep to their street";
    if (row.ground) {
      ++riding;
    } else {
      // Only the howitzers drive, a little faster than the ruins scroll.
      EXPECT_EQ(row.type, 153) << where << ": a turret that does not ride the ruins";
      EXPECT_GE(row.motion0, 0.17f) << where;
      EXPECT_LE(row.motion0, 0.23f) << where;
    }
  }
  EXPECT_EQ(ground_rows, 37);
  EXPECT_EQ(riding, 34);
}

TEST(Stage3Script, GunsFitTheirOperationAndCanFire) {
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
      // Nothing in the ship's cool colours: not the sky-blue white-ringed
      // rounds and rings (21, 31) nor the electric violet ones (2, 6, 12,
      // 33), except for the opening wing's lines, which the stage keeps.
      if (row.t != 1700) {
        EXPECT_TRUE(b != 21 && b != 31 && b != 2 && b != 6 && b != 12 && b != 33)
            << gun << " fires in the ship's colours";
      }
    }
  }
}

// Hit points follow the size of the type's hit box, a little above stage
// 2's; most items ride on the large enemies.
TEST(Stage3Script, HitPointsFollowSizeAndLargeEnemiesCarryMostItems) {
  int large_carriers = 0, carriers = 0;
  for (const ScriptCall& row : Rows()) {
    const std::string where = Where(row);
    const auto [min_hp, max_hp] = [&]() -> std::pair<int, int> {
      switch (SizeClass(row.type)) {
        case kSizeTiny: case kSizeSmall: return {50, 199};
        case kSizeSmallWide: case kSizeSmallTall: return {350, 999};
        case kSizeLarge: return {1100, 2000};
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

// ---- The whole stage through the stage routine, the band layer and the
// enemy pass.

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

struct StageThreeRun : enemy_test::EnemyFixture {
  GroundMap map;
  StageThreeRun() {
    EXPECT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", map));
    g.shell.stage_index = 2;
    g.shell.invulnerable = true;
    g.player.player_state = kPlayerInvulnerable;
    g.stage.scroll_distance = 0;
  }
  // One update in the stage run's order, without drawing.
  void Update() {
    g.frame.update_index = 0;
    UpdateStage3(g);
    UpdateStage3Bands(g);
    UpdateEnemies(g);
  }
  bool WallAt(float x, float y) const {
    const int column = int(x) / 32, row = int(y - g.stage.map_offset) / 32;
    return row >= 0 && row < kMapRows && column >= 0 && column < kMapColumns &&
           map.cells[row][column] != 0;
  }
};

TEST(Stage3Script, GroundEnemiesRideTheRuinsClearOfTheirWalls) {
  StageThreeRun fx;
  // A ruin's art reaches 14 pixels past its cells (its broken edge, shadow
  // and rubble): a ground enemy's hit box stays that far from every wall.
  constexpr float kFringe = 14;
  struct Life {
    double born;
    float anchor;  // y on the ground map when it appeared
    int type;
  };
  std::map<int, Life> lives;  // slot -> the ground enemy in it
  int ground_seen = 0, walls_passed = 0;
  while (fx.g.stage.scroll_distance < kWarningDistance) {
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    for (int i = 0; i < kEnemySlots; ++i) {
      const Enemy& e = fx.g.enemies.enemies[i];
      if (e.state != kEnemyAlive || !IsGroundType(e.type)) {
        lives.erase(i);
        continue;
      }
      const float on_map = e.y - fx.g.stage.map_offset;
      if (e.age <= fx.g.shell.scroll_step) {
        lives[i] = {d, on_map, e.type};
        ++ground_seen;
      }
      const Life& life = lives[i];
      const std::string where = "type " + std::to_string(e.type) + " from " +
                                std::to_string(int(life.born)) + " at D " + std::to_string(int(d));
      // Turrets ride the ruins exactly; the howitzers gain a little on them.
      const float drift = on_map - life.anchor;
      if (e.type == 153) {
        ASSERT_GE(drift, -0.01f) << where;
        ASSERT_LE(drift, 0.07 * (d - life.born) + 0.01) << where;
      } else {
        // The map offset is a float near -30000 and rounds every step it
        // adds, so the ruins gain or lose about a pixel over a turret's
        // whole crossing; the turret never slides any further than that.
        ASSERT_NEAR(drift, 0, 1.5) << where << " slides against the ruins";
      }
      if (e.y < -kFringe || e.y >= 480 + kFringe) continue;
      const HitBox box = EnemyHitBox(e.type);
      const float reach_x = box.w + kFringe, reach_y = box.h + kFringe;
      for (float dx : {-reach_x, -box.w, 0.0f, box.w, reach_x}) {
        for (float dy : {-reach_y, -box.h, 0.0f, box.h, reach_y}) {
          const float y = e.y + dy;
          if (y < 0 || y >= 480) continue;
          ASSERT_FALSE(fx.WallAt(e.x + dx, y)) << where << " touches a ruin at x " << e.x + dx;
        }
      }
      // Count the ground enemies that pass a stretch of standing ruins.
      if (fx.WallAt(144, e.y) || fx.WallAt(496, e.y)) ++walls_passed;
    }
  }
  EXPECT_EQ(ground_seen, 37);  // every ground enemy of the table was looked at
  EXPECT_GT(walls_passed, 0);  // and some of them among the ruins
}

}  // namespace
