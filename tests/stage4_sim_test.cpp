// Stage 4 played through orvanta-sim as a player would start it, the ship
// invulnerable and firing all the way: every kind of enemy of the stage
// shows, the field is clear through the warning, the boss arrives in slot 0
// at 57000, places its emitters, fires, falls to the ship's fire, and STAGE
// CLEAR leads to stage 5. The BEAT MACHINE shows the same boss.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

// The types in the state line's list of live enemies.
std::set<int> LiveTypes(const std::string& line) {
  std::set<int> types;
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

TEST(SimStage, StageFourPlaysThroughItsBossIntoStageFive) {
  ScratchDir dir;
  WriteText(dir / "in.txt", SweepAndFire());
  ASSERT_EQ(RunSim("--start 4 --invulnerable --frames 17000 --input " + (dir / "in.txt") +
                   " --save-dir " + dir.path() + " --state-every 50 --state " + (dir / "s.jsonl")),
            0);
  const std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(lines.size(), 340u);
  std::set<int> before_boss;
  double boss_seen_at = 0, cleared_at = 0;
  int fifth = 0, boss_lines = 0, boss_firing = 0;
  for (const std::string& line : lines) {
    const double d = Field(line, "scroll_distance");
    if (Field(line, "stage_index") == 4) {
      if (!fifth) fifth = int(Field(line, "frames"));
      continue;
    }
    ASSERT_EQ(Field(line, "stage_index"), 3) << line;
    const std::set<int> live = LiveTypes(line);
    if (d < 56300) before_boss.insert(live.begin(), live.end());
    if (d >= 56300 && d < 57000) {
      EXPECT_TRUE(live.empty()) << "the warning plays over an empty sky at " << d;
    }
    if (live.count(142)) {
      if (!boss_seen_at) boss_seen_at = d;
      EXPECT_NE(line.find("\"enemies\":[{\"slot\":0,\"type\":142,"), std::string::npos) << d;
      ++boss_lines;
      boss_firing += Field(line, "bullets_active") > 0;
    }
    if (!cleared_at && Field(line, "game_over") == 10) {
      cleared_at = d;
      // Stage 4's stored score holds the boss's 110000 and its bonus.
      std::string scores = Value(line, "stage_scores");
      for (int i = 0; i < 3; ++i) scores = scores.substr(scores.find(',') + 1);
      EXPECT_GT(std::stod(scores), 110000) << Value(line, "stage_scores");
    }
  }
  // Every kind of enemy the stage's script names showed up.
  const std::set<int> want = {0,  1,  2,  3,   4,   5,   6,   10,  20,  22,  23,  32,  53, 54,
                              57, 80, 104, 106, 107, 110, 122, 154, 156, 157, 160, 170, 180};
  EXPECT_EQ(before_boss, want);
  // One state line every 50 frames is 306.3 units: the boss is first seen
  // within that of its arrival.
  EXPECT_GE(boss_seen_at, 57000);
  EXPECT_LT(boss_seen_at, 57000 + 306.3);
  EXPECT_GT(boss_firing, boss_lines / 2);
  ASSERT_GT(cleared_at, boss_seen_at) << "the boss was never destroyed";
  ASSERT_GT(fifth, 0) << "stage 5 never started";
}

}  // namespace

// The BEAT MACHINE's stage 4 jumps to the warning and brings the same boss
// with all its emitters.
TEST(SimStage, TheBeatMachinesStageFourShowsItsBoss) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--machine 4 --frames 700 --save-dir " + dir.path() + " --state " +
                   (dir / "s.json")),
            0);
  const std::string state = Slurp(dir / "s.json");
  EXPECT_NE(state.find("\"enemies\":[{\"slot\":0,\"type\":142,"), std::string::npos) << state;
  EXPECT_EQ(Field(state, "boss_hp"), 92000);  // nobody fires at it
  EXPECT_EQ(Field(state, "enemies_alive"), 68);  // the body and its 67 emitters
  EXPECT_GT(Field(state, "bullets_active"), 0);
  EXPECT_EQ(Field(state, "game_over"), 0);
}
