// Stage 5 played through orvanta-sim as a player would start it, the ship
// invulnerable and firing all the way: every kind of enemy of the stage
// shows, the sky is empty through the warning, the boss arrives in slot 0 at
// 57000, fires, falls to the ship's fire, and ALL STAGE CLEAR with the
// congratulations ends the game and leads back to the title. The BEAT
// MACHINE shows the same boss.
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
  for (int f = 10; f < 9200; f += 60)
    input += std::to_string(f) + " +right\n" + std::to_string(f + 12) + " -right\n" +
             std::to_string(f + 12) + " +left\n" + std::to_string(f + 36) + " -left\n" +
             std::to_string(f + 36) + " +right\n" + std::to_string(f + 48) + " -right\n";
  return input;
}

// Lit pixels (any channel above 64) in rows [top, bottom).
int LitPixels(const std::vector<std::vector<uint32_t>>& rows, int top, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (uint32_t c : rows[y]) n += ((c >> 16) & 0xff) > 64 || ((c >> 8) & 0xff) > 64 || (c & 0xff) > 64;
  return n;
}

constexpr int kFrames = 20000;

TEST(SimStage, StageFivePlaysThroughItsBossToTheEndOfTheGame) {
  ScratchDir dir;
  WriteText(dir / "in.txt", SweepAndFire());
  const std::string run = "--start 5 --invulnerable --input " + (dir / "in.txt");
  ASSERT_EQ(RunSim(run + " --frames " + std::to_string(kFrames) + " --save-dir " +
                   (dir / "saves") + " --state-every 10 --state " + (dir / "s.jsonl")),
            0);
  const std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(lines.size(), size_t(kFrames / 10));
  std::set<int> before_boss;
  double boss_seen_at = 0;
  int cleared = 0, title = 0, boss_lines = 0, boss_firing = 0;
  for (const std::string& line : lines) {
    const int frame = int(Field(line, "frames"));
    if (cleared && !title && Value(line, "menu_screen") == "\"TITLE\"") title = frame;
    if (Value(line, "menu_screen") != "null") continue;
    ASSERT_EQ(Field(line, "stage_index"), 4) << line;
    const double d = Field(line, "scroll_distance");
    const std::set<int> live = LiveTypes(line);
    if (d < 56300) before_boss.insert(live.begin(), live.end());
    if (d >= 56300 && d < 57000) {
      EXPECT_TRUE(live.empty()) << "the warning plays over an empty sky at " << d;
    }
    if (live.count(143) && !cleared) {
      if (!boss_seen_at) boss_seen_at = d;
      EXPECT_NE(line.find("\"enemies\":[{\"slot\":0,\"type\":143,"), std::string::npos) << d;
      ++boss_lines;
      boss_firing += Field(line, "bullets_active") > 0;
    }
    if (!cleared && Field(line, "game_over") == 10) {
      cleared = frame;
      // The last stage's stored score holds the boss's 250000 and its bonus.
      const std::string scores = Value(line, "stage_scores");
      EXPECT_GT(std::stod(scores.substr(scores.rfind(',') + 1)), 250000) << scores;
    }
  }
  // Every kind of enemy the stage's script names showed up, and the
  // carriers' missiles.
  const std::set<int> want = {0,   1,   2,   3,   4,   5,   9,   21,  22,  23,  32,
                              33,  51,  52,  53,  54,  100, 105, 106, 107, 108, 123,
                              130, 151, 152, 153, 154, 156, 157, 160, 171, 172};
  EXPECT_EQ(before_boss, want);
  // One state line every 10 frames is 61.3 units: the boss is first seen
  // within that of its arrival.
  EXPECT_GE(boss_seen_at, 57000);
  EXPECT_LT(boss_seen_at, 57000 + 61.3);
  EXPECT_GT(boss_firing, boss_lines * 3 / 4);
  ASSERT_GT(cleared, 0) << "the boss was never destroyed";
  ASSERT_GT(title, cleared) << "the game never went back to the title";
  // The clear screens run their whole course (about nine seconds).
  EXPECT_GT(title - cleared, 500);

  // 480 frames after the clear the screen has faded to the rank, and above
  // it the last stage's words: ALL STAGE CLEAR, then CONGRATULATIONS!.
  // Stage 2's clear shows the rank alone.
  const std::string shot = "--shot " + std::to_string(cleared + 480) + ":";
  ASSERT_EQ(RunSim(run + " --frames " + std::to_string(cleared + 481) + " --save-dir " +
                   (dir / "again") + " " + shot + (dir / "end.png")),
            0);
  const auto end = ReadPng(dir / "end.png");
  ASSERT_EQ(end.size(), 480u);
  EXPECT_GT(LitPixels(end, 40, 64), 500) << "ALL STAGE CLEAR";
  EXPECT_GT(LitPixels(end, 100, 124), 500) << "CONGRATULATIONS!";
  EXPECT_GT(LitPixels(end, 200, 224), 100) << "RANK";
  EXPECT_EQ(LitPixels(end, 140, 190), 0);
}

// The BEAT MACHINE's stage 5 jumps to the warning and brings the same boss,
// its shields beside it.
TEST(SimStage, TheBeatMachinesStageFiveShowsItsBoss) {
  ScratchDir dir;
  ASSERT_EQ(RunSim("--machine 5 --frames 700 --save-dir " + dir.path() + " --state " +
                   (dir / "s.json")),
            0);
  const std::string state = Slurp(dir / "s.json");
  EXPECT_NE(state.find("\"enemies\":[{\"slot\":0,\"type\":143,"), std::string::npos) << state;
  EXPECT_EQ(LiveTypes(state).count(183), 1u);
  EXPECT_EQ(Field(state, "boss_hp"), 117000);  // nobody fires at it
  EXPECT_GT(Field(state, "bullets_active"), 0);
  EXPECT_EQ(Field(state, "game_over"), 0);
}

}  // namespace
