// Stage 4's boss through the real stage routine and enemy pass: created once
// in slot 0, descending and bobbing fast, its sixty emitters made in the one
// update at 57713.8 and seven more on the next two half beats, every one at
// its offset with its gun, the sixty fitting the table beside whatever the
// stage left on the field, guns silent until their windows open, the last
// item carrier, and what its death stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "boss_fight.h"
#include "enemy/enemy_types.h"

namespace {

using boss_test::BossFight;
using boss_test::kWhole;
using boss_test::ExpectEmitter;
using boss_test::ExpectItemCarrier;
using Gun = boss_test::EmitterGun;

// Most cases start just before the boss, on an empty field; the slot test
// plays the stage from its start.
struct Boss4Fight : BossFight {
  explicit Boss4Fight(bool from_start = false)
      : BossFight(3, UpdateStage4, 2, from_start ? 0 : 56000) {}
};

// An emitter's gun as the boss's table gives it. kWhole marks burst_on or
// interval given as the whole step, 2 at 60 Hz.
struct Emitter {
  float dx, dy;
  Gun gun;
};

Gun Top(int pattern, int start, int end) {
  return pattern == 1 ? Gun{13, 1, 0.8f, 0, 0, 0, 0, 275, start, end, 275, 7, 90, 20, 2, 1}
                      : Gun{13, 2, 0.8f, 0, 0, 0, 0, 111, start, end, 275, 17, 90, 20, 2, 1};
}
const Gun kLaunch{100, 6, 0.9f, 0, 0.3f, 0, 0, kWhole, 12402, 16536, 137, kWhole, 90, 30, 11, 90};

// The update at 57713.8: rows 1 to 30, rows 25 and 26 sixteen times.
std::vector<Emitter> ArrivalEmitters() {
  std::vector<Emitter> e = {
      {-16, -32, Top(1, 275, 551)},   {16, -32, Top(1, 826, 1102)},
      {-16, -32, Top(1, 1378, 1653)}, {16, -32, Top(1, 1929, 2204)},
      {-16, -32, Top(1, 2480, 2756)}, {16, -32, Top(1, 3031, 3307)},
      {-16, -32, Top(1, 3582, 3858)}, {16, -32, Top(1, 4134, 4409)},
      {-16, -32, Top(2, 4685, 4960)}, {16, -32, Top(2, 5236, 5512)},
      {-16, -32, Top(2, 5787, 6063)}, {16, -32, Top(2, 6338, 6614)},
      {-16, -32, Top(2, 6890, 7165)}, {16, -32, Top(2, 7441, 7716)},
      {-45, 58, {30, 21, 1.3f, 0, 0, 13, 0, 137, 0, 3307, 275, 10, 105, 1, 0, 1}},
      {43, 58, {30, 21, 1.3f, 0, 0, 13, 0, 137, 0, 3307, 275, 10, 72, 1, 0, 1}},
      {-45, 58, {30, 21, 1.3f, 0, 0, 13, 0, 68, 3307, 7716, 137, 10, 105, 1, 0, 1}},
      {43, 58, {30, 21, 1.3f, 0, 0, 13, 0, 68, 3307, 7716, 137, 10, 72, 1, 0, 1}},
      {-45, 58, {32, 3, 0.1f, 0.001f, 0, 0, 0, 68, 7716, 12126, 137, 40, 90, 60, 0, 1}},
      {43, 58, {32, 3, 0.1f, 0.001f, 0, 0, 0, 68, 7716, 12126, 137, 40, 90, 60, 0, 1}},
      {-45, 58, kLaunch},
      {-16, -32, Top(1, 7579, 7854)}, {16, -32, Top(1, 7579, 7854)},
      {-45, 58, {30, 22, 1.1f, 0, 0, 7, 0, 33, 16811, 7716800, 137, 10, 105, 1, 0, 1}},
  };
  for (int i = 0; i < 16; ++i) {
    const int s = int((8 * i + 61) * 275.6), end = int((8 * i + 62) * 275.6);
    e.push_back({-16, -32, Top(1, s, end)});
    e.push_back({16, -32, Top(1, s, end)});
  }
  auto prow = [](int bullet_type, float speed, int start, int end, int spread, int ways) {
    return Emitter{0, 114, {bullet_type, 2, speed, 0, 0, 0, 0, kWhole, start, end, 275, kWhole,
                            90, spread, 0, ways}};
  };
  e.push_back(prow(11, 0.6f, 0, 3307, 15, 5));
  e.push_back(prow(11, 0.9f, 3307, 7716, 13, 7));
  e.push_back(prow(31, 0.6f, 7716, 12126, 13, 2));
  e.push_back(prow(30, 0.6f, 12126, 16536, 10, 4));
  return e;
}
const std::vector<Emitter> kHalfBeatOn = {
    {43, 58, kLaunch},
    {43, 58, {30, 22, 1.1f, 0, 0, 7, 0, 33, 16811, 7716800, 137, 10, 75, 1, 0, 1}},
    {0, 60,
     {1, 12, 0.7f, 0, 0, 2, 0.07f, kWhole, 19016, 1653600, 137, kWhole, 90, 15, 0, 1}},
};
const std::vector<Emitter> kBeatOn = {
    {0, 60, {32, 12, 0.9f, 0, 0, 5, 0.07f, kWhole, 0, 3307, 275, kWhole, 90, 1, 0, 1}},
    {0, 60, {31, 12, 1.1f, 0, 0, 5, 0.11f, kWhole, 3307, 7716, 275, kWhole, 90, 10, 0, 1}},
    {0, 60, {31, 12, 0.7f, 0, 0, 3, 0.05f, kWhole, 7716, 12126, 275, kWhole, 90, 20, 0, 3}},
    {0, 60, {31, 12, 0.7f, 0, 0, 3, 0.05f, kWhole, 12126, 16536, 275, kWhole, 90, 15, 0, 5}},
};

TEST(Boss4, ArrivesOnceInSlotZeroDescendsAndBobsFast) {
  Boss4Fight fx;
  int created = 0;
  float y_at_hover = 0, lowest = 1e9f, highest = -1e9f;
  while (fx.g.stage.scroll_distance < 58400) {
    fx.Update();
    const double d = fx.g.stage.scroll_distance;
    for (int slot : fx.fresh) {
      if (fx.g.enemies.enemies[slot].type != 142) continue;
      ++created;
      EXPECT_EQ(slot, 0);
      EXPECT_GE(d, kBossCreateDistance);
      EXPECT_LT(d, kBossCreateDistance + fx.g.shell.scroll_step);
      EXPECT_FLOAT_EQ(fx.Group().amp_y, 10);
    }
    if (d >= kBossHoverDistance && y_at_hover == 0) y_at_hover = fx.Group().y;
    // One bob takes 275.3 units.
    if (d >= 58000 && d < 58000 + 275.3) {
      lowest = std::min(lowest, fx.DrawnBossY());
      highest = std::max(highest, fx.DrawnBossY());
    }
  }
  EXPECT_EQ(created, 1);
  const Enemy& boss = fx.Boss();
  EXPECT_EQ(boss.type, 142);
  EXPECT_EQ(boss.move_mode, -1);
  EXPECT_EQ(boss.hp_max, 92000);
  EXPECT_EQ(boss.pattern[0], 0);
  EXPECT_NEAR(y_at_hover, -127 + 0.29 * 700, 2);
  EXPECT_FLOAT_EQ(fx.Group().vy, 0);
  EXPECT_FLOAT_EQ(fx.Group().amp_y, 16);
  EXPECT_FLOAT_EQ(fx.Group().phase_rate_y, 0.018629715f);
  EXPECT_NEAR(highest - lowest, 32, 1.5);
  // The side parts and both halves of the top part are drawn round the body.
  const std::vector<enemy_test::DrawCall> bodies = fx.DrawsOf("boss");
  ASSERT_FALSE(bodies.empty());
  const int bx = bodies.front().x + 128, by = bodies.front().y + 128;
  // Positions are truncated one by one, so a part may land a pixel off.
  const std::pair<int, int> want[] = {{-106, -14}, {42, -14}, {-47, -70}, {-17, -70}};
  std::vector<enemy_test::DrawCall> parts = fx.DrawsOf("part1");
  for (const enemy_test::DrawCall& d : fx.DrawsOf("part2")) parts.push_back(d);
  std::set<int> matched;
  for (const enemy_test::DrawCall& d : parts) {
    bool found = false;
    for (int i = 0; i < 4; ++i) {
      if (std::abs(d.x - bx - want[i].first) <= 1 && std::abs(d.y - by - want[i].second) <= 1) {
        matched.insert(i);
        found = true;
      }
    }
    EXPECT_TRUE(found) << "a part at " << d.x - bx << ", " << d.y - by;
  }
  EXPECT_EQ(matched.size(), 4u);
}

TEST(Boss4, EveryEntryCreatesItsEmittersAtTheirOffsets) {
  Boss4Fight fx;
  const int whole = WholeStep(fx.g);
  const struct {
    double t;
    std::vector<Emitter> made;
  } entries[] = {{57713.8, ArrivalEmitters()}, {57782.7, kHalfBeatOn}, {57851.6, kBeatOn}};
  size_t busiest = 0;
  double busiest_at = 0;
  int total = 0;
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.t);
    while (fx.g.stage.scroll_distance + fx.g.shell.scroll_step < entry.t) {
      fx.Update();
      // Between the entries nothing but the boss itself appears.
      for (const Enemy& e : fx.made) EXPECT_EQ(e.type, 142);
    }
    const float bx = fx.Group().x, by = fx.Group().y;
    fx.Update();
    ASSERT_EQ(fx.made.size(), entry.made.size());
    total += int(fx.made.size());
    if (fx.made.size() > busiest) {
      busiest = fx.made.size();
      busiest_at = entry.t;
    }
    for (size_t i = 0; i < entry.made.size(); ++i) {
      SCOPED_TRACE(i);
      const Enemy& e = fx.made[i];
      ExpectEmitter(e, entry.made[i].gun, whole);
      EXPECT_NEAR(e.x, bx + entry.made[i].dx, 0.01);
      EXPECT_NEAR(e.y, by + entry.made[i].dy, 0.01);
    }
  }
  EXPECT_EQ(total, 67);
  EXPECT_EQ(busiest, 60u);
  EXPECT_EQ(busiest_at, 57713.8);
  EXPECT_EQ(fx.CountAlive(16), 67);
  // Then only the carrier, at beat 199, with a super item and a silent gun.
  std::vector<Enemy> later;
  while (fx.g.stage.scroll_distance < 90000) {
    fx.Update();
    for (const Enemy& e : fx.made)
      if (e.type != kMissileType) later.push_back(e);
  }
  ASSERT_EQ(later.size(), 1u);
  ExpectItemCarrier(later.front());
}

// The sixty of one update find free slots beside everything the stage left
// on the field (the ship never fires here, so nothing of the stage was shot
// down): no enemy is overwritten, and every one of the 67 keeps its slot.
// They would fit even at the stage's busiest moment: the most slots the
// stage ever holds at once, with the boss and the sixty, stay within the
// table.
TEST(Boss4, TheSixtyFitTheTableBesideTheStagesEnemies) {
  Boss4Fight fx(/*from_start=*/true);
  int busiest_stage = 0;
  while (fx.g.stage.scroll_distance + fx.g.shell.scroll_step < 57713.8) {
    fx.Update();
    int held = 0;
    for (const Enemy& e : fx.g.enemies.enemies) held += e.state != kEnemyFree;
    busiest_stage = std::max(busiest_stage, held);
  }
  EXPECT_GT(busiest_stage, 10);  // the stage did fill the table on the way
  EXPECT_LE(busiest_stage + 1 + 60, kEnemySlots);
  const std::vector<Enemy> before(std::begin(fx.g.enemies.enemies),
                                  std::end(fx.g.enemies.enemies));
  const int alive_before = fx.CountAlive();
  fx.Update();
  ASSERT_EQ(fx.fresh.size(), 60u);
  // The new ones went into slots that were free; the old ones are untouched.
  for (int slot : fx.fresh) EXPECT_EQ(before[slot].state, kEnemyFree) << slot;
  EXPECT_EQ(fx.CountAlive(), alive_before + 60);
  EXPECT_EQ(fx.Boss().type, 142);
  fx.RunTo(58000);
  EXPECT_EQ(fx.CountAlive(16), 67);
  EXPECT_LT(fx.CountAlive(), kEnemySlots);
}

// An emitter's window runs on its own age from its creation: the first top
// gun is silent until 275 units after the arrival, then streams for 276.
TEST(Boss4, GunsWaitForTheirWindowsCountedFromCreation) {
  Boss4Fight fx;
  fx.RunTo(57713.8);
  fx.Update();
  // Only the top guns fire large yellow-green orbs.
  auto top_bullets = [&]() {
    int n = 0;
    for (const EnemyBullet& b : fx.g.bullets.bullets) n += b.active && b.type == 13;
    return n;
  };
  // The prow's fans fire from age 0, the top guns not yet.
  fx.RunTo(57713.8 + 270);
  EXPECT_GT(fx.CountBullets(), 0);
  EXPECT_EQ(top_bullets(), 0);
  fx.RunTo(57713.8 + 560);
  EXPECT_GT(top_bullets(), 20);
}

TEST(Boss4, DefeatClearsTheStageWithItsBonusAndStopsTheSchedule) {
  for (double kill_at : {57400.0, 60000.0, 111000.0}) {
    SCOPED_TRACE(kill_at);
    Boss4Fight fx;
    fx.RunTo(kill_at);
    const float score_before = fx.g.score.stage_score;
    fx.KillBoss();
    const double d = fx.g.stage.scroll_distance;
    EXPECT_EQ(fx.g.frame.game_over, kStageCleared);
    EXPECT_EQ(fx.g.frame.boss_bonus, std::max(0, int((110000 - d) * 4)));
    if (kill_at == 60000.0) {
      EXPECT_NEAR(fx.g.frame.boss_bonus, 200000, 30);
    }
    EXPECT_GE(fx.g.score.stage_score, score_before + 110000);
    EXPECT_EQ(fx.CountAlive(16), 0);
    int later = 0;
    while (fx.g.stage.scroll_distance < std::max(kill_at, 86000.0) + 500) {
      fx.Update();
      later += int(fx.fresh.size());
    }
    EXPECT_EQ(later, 0);
    if (kill_at < kBossHoverDistance) {
      EXPECT_EQ(fx.Group().phase_rate_y, 0);  // it never started to hover
      EXPECT_FLOAT_EQ(fx.Group().vy, 0.29f);
    }
  }
}

}  // namespace
