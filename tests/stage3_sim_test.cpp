// Stage 3 played through orvanta-sim as a player would start it, the ship
// invulnerable and firing all the way: every kind of enemy of the stage
// shows, the field is clear through the warning, the boss arrives in slot 0
// at 57000, its emitters appear on the beats of its schedule, it falls to the
// ship's fire, and STAGE CLEAR leads to stage 4. The BEAT MACHINE shows the
// same boss.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

// The types in the state line's list of live enemies, and how many of one.
std::multiset<int> LiveTypes(const std::string& line) {
  std::multiset<int> types;
  const std::string list = Value(line, "enemies");
  for (size_t at = list.find("\"type\":"); at != std::string::npos;
       at = list.find("\"type\":", at + 1))
    types.insert(std::stoi(list.substr(at + 7)));
  return types;
}

// Fire held all the way; until the boss the ship sweeps a little each way
// around the centre, as a player gathering the power items would, and then
// faces the boss from the centre.
std::string SweepAndFire() {
  std::string input = "0 +z\n";
  for (int f = 10; f < 8900; f += 60)
    input += std::to_string(f) + " +right\n" + std::to_string(f + 12) + " -right\n" +
             std::to_string(f + 12) + " +left\n" + std::to_string(f + 36) + " -left\n" +
             std::to_string(f + 36) + " +right\n" + std::to_string(f + 48) + " -right\n";
  return input;
}

// The distances at which boss 3's schedule creates emitters.
const double kEmitterRows[] = {
    57635,   57792.5, 58265,   58422.5, 58895,   59052.5, 59525,   59682.5, 60155,
    60312.5, 61887.5, 62045,   62202.5, 62360,   62517.5, 62675,   62832.5, 62990,
    63147.5, 67715,   67872.5, 68030,   68187.5, 72755,   72912.5, 73070,   73227.5,
    77165,   77322.5, 77480,   77637.5, 77795,   77952.5, 78110,   78267.5};

TEST(SimStage, StageThreePlaysThroughItsBossIntoStageFour) {
  ScratchDir dir;
  WriteText(dir / "in.txt", SweepAndFire());
  ASSERT_EQ(RunSim("--start 3 --invulnerable --frames 19000 --input " + (dir / "in.txt") +
                   " --save-dir " + dir.path() + " --state-every 5 --state " + (dir / "s.jsonl")),
            0);
  const std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(lines.size(), 3800u);
  std::set<int> before_boss;
  double boss_seen_at = 0, cleared_at = 0, prev_d = 0;
  int fourth = 0, boss_lines = 0, boss_firing = 0, emitters_before = 0, new_emitters = 0;
  for (const std::string& line : lines) {
    const double d = Field(line, "scroll_distance");
    if (Field(line, "stage_index") == 3) {
      if (!fourth) fourth = int(Field(line, "frames"));
      continue;
    }
    ASSERT_EQ(Field(line, "stage_index"), 2) << line;
    const std::multiset<int> live = LiveTypes(line);
    if (d < 56300) before_boss.insert(live.begin(), live.end());
    if (d >= 56300 && d < 57000) {
      EXPECT_TRUE(live.empty()) << "the warning plays over an empty sky at " << d;
    }
    if (live.count(141)) {
      if (!boss_seen_at) boss_seen_at = d;
      EXPECT_NE(line.find("\"enemies\":[{\"slot\":0,\"type\":141,"), std::string::npos) << d;
      ++boss_lines;
      boss_firing += Field(line, "bullets_active") > 0;
      // New emitters appear only on the rows of the schedule.
      const int emitters = int(live.count(16));
      if (emitters > emitters_before) {
        ++new_emitters;
        bool on_a_row = false;
        for (double t : kEmitterRows) on_a_row |= prev_d < t + 2.1 && t <= d;
        EXPECT_TRUE(on_a_row) << emitters - emitters_before << " emitters from " << prev_d
                              << " to " << d;
      }
      emitters_before = emitters;
    }
    if (!cleared_at && Field(line, "game_over") == 10) {
      cleared_at = d;
      // Stage 3's stored score holds the boss's 40000 and its bonus.
      const std::string scores = Value(line, "stage_scores");
      const size_t third = scores.find(',', scores.find(',') + 1) + 1;
      EXPECT_GT(std::stod(scores.substr(third)), 40000) << scores;
    }
    prev_d = d;
  }
  // Every kind of enemy the stage's script names showed up.
  const std::set<int> want = {1,  2,  3,  5,   6,   8,   21,  22,  23,  54,  55,
                              56, 58, 105, 109, 110, 130, 153, 156, 158, 160, 171};
  EXPECT_EQ(before_boss, want);
  // One state line every 5 frames is 30.6 units.
  EXPECT_GE(boss_seen_at, 57000);
  EXPECT_LT(boss_seen_at, 57000 + 30.7);
  EXPECT_GT(new_emitters, 3);
  EXPECT_GT(boss_firing, boss_lines / 2);
  ASSERT_GT(cleared_at, boss_seen_at) << "the boss was never destroyed";
  ASSERT_GT(fourth, 0) << "stage 4 never started";
}

// The BEAT MACHINE's stage 3 jumps to the warning and brings the same boss.
TEST(SimStage, TheBeatMachinesStageThreeShowsItsBoss) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--machine 3 --frames 700 --save-dir " + dir.path() + " --state " +
                   (dir / "s.json")),
            0);
  const std::string state = Slurp(dir / "s.json");
  EXPECT_NE(state.find("\"enemies\":[{\"slot\":0,\"type\":141,"), std::string::npos) << state;
  EXPECT_EQ(Field(state, "boss_hp"), 88000);  // nobody fires at it
  EXPECT_GT(Field(state, "bullets_active"), 0);
  EXPECT_EQ(Field(state, "game_over"), 0);
}

}  // namespace
