// The whole game through orvanta-sim, as a player meets it: from the title
// at SUPER EASY through all five stages (the ship invulnerable and firing,
// since the point here is the flow, not survival), STAGE CLEAR after each of
// the first four bosses and ALL STAGE CLEAR after the fifth, the run's score
// in the score file, and the game back at the title. Then the BEAT MACHINE:
// each of the five bosses arrives, and REPLAY brings it back from the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <fstream>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_files.h"

namespace {

// The first frame the menus draw after the splash and the loading frames.
int FirstMenuFrame(const ScratchDir& dir) {
  if (RunSim("--frames 150 --save-dir " + (dir / "probe") + " --state-every 1 --state " +
             (dir / "probe.jsonl")) != 0)
    return -1;
  for (const std::string& line : Lines(dir / "probe.jsonl"))
    if (Value(line, "menu_screen") == "\"TITLE\"") return std::stoi(Value(line, "frames"));
  return -1;
}

// One score of the score file: block 0 is SUPER EASY's; row 5 its game
// totals; place 0 the best.
int32_t ScoreFileEntry(const std::string& path, int block, int row, int place) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(240 * block + 40 * row + 4 * place);
  uint8_t b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  return int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

// Five stages of about 9300 frames to their bosses, each boss's fight and
// its clear screens, with room to spare.
constexpr int kFrames = 90000;

TEST(SimGame, TheWholeGameFromTheTitleThroughAllFiveStagesAndBack) {
  ScratchDir dir;
  const int title = FirstMenuFrame(dir);
  ASSERT_GT(title, 60);
  // MAIN, DIFFICULTY three up from NORMAL to SUPER EASY, SHIP, the first
  // ship; then the shot held for the whole game.
  const int start = title + 10;
  const int decided = start + 4 * 6;
  WriteText(dir / "in.txt", Presses({"z", "z", "up", "up", "up", "z", "z"}, start) +
                                std::to_string(decided + 8) + " +z\n");
  ASSERT_EQ(RunSim("--invulnerable --frames " + std::to_string(kFrames) + " --save-dir " +
                   (dir / "saves") + " --input " + (dir / "in.txt") +
                   " --state-every 50 --state " + (dir / "s.jsonl")),
            0);
  const std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(lines.size(), size_t(kFrames / 50));
  // The first frame of each stage, of each stage's clear, and of the title
  // after the game.
  int began[5] = {}, cleared[5] = {}, back = 0;
  std::string last_in_stage;
  for (const std::string& line : lines) {
    const int frame = int(Field(line, "frames"));
    if (frame <= decided) continue;  // the splash and the menus
    if (Value(line, "menu_screen") != "null") {
      if (cleared[4] && !back && Value(line, "menu_screen") == "\"TITLE\"") back = frame;
      continue;
    }
    const int stage = int(Field(line, "stage_index"));
    ASSERT_GE(stage, 0);
    ASSERT_LE(stage, 4);
    last_in_stage = line;
    EXPECT_EQ(Field(line, "difficulty"), -1);
    EXPECT_NE(Field(line, "game_over"), 1) << "the run was lost in stage " << stage + 1;
    if (!began[stage]) began[stage] = frame;
    if (!cleared[stage] && Field(line, "game_over") == 10) cleared[stage] = frame;
  }
  for (int stage = 0; stage < 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage + 1));
    ASSERT_GT(began[stage], 0) << "never started; the game stopped in "
                               << Value(last_in_stage, "stage_index") << " at D "
                               << Value(last_in_stage, "scroll_distance");
    ASSERT_GT(cleared[stage], began[stage]) << "its boss was never destroyed";
    if (stage > 0) {
      EXPECT_GT(began[stage], cleared[stage - 1] + 300);  // STAGE CLEAR ran first
    }
  }
  ASSERT_GT(back, cleared[4]) << "the game never went back to the title";
  // The run's score went into SUPER EASY's game totals, and the last
  // stage's score into that stage's table.
  std::string at_title;
  for (const std::string& line : lines)
    if (int(Field(line, "frames")) == back) at_title = line;
  const int total = int(Field(at_title, "total_score"));
  EXPECT_GT(total, 250000);
  const std::string scores = Value(at_title, "stage_scores");
  const std::string file = dir / "saves/scoredata2.dat";
  EXPECT_EQ(ScoreFileEntry(file, 0, 5, 0), total);
  EXPECT_EQ(ScoreFileEntry(file, 0, 4, 0), std::stoi(scores.substr(scores.rfind(',') + 1)));
  std::cout << "[ measure ] the whole game took " << back - began[0] << " frames from stage 1 to "
            << "the title (" << (back - began[0]) / 60.0 << " s at 60 Hz); the stages began at";
  for (int b : began) std::cout << " " << b;
  std::cout << "\n";
}

// Every boss through the BEAT MACHINE: it arrives in slot 0 with its full hit
// points and fires; REPLAY from the overlay takes the scroll back to the
// warning, clears the field and brings the boss again.
TEST(SimGame, TheBeatMachinePlaysEachBossAndReplayRestartsIt) {
  const struct {
    int stage, type, hp;
  } bosses[] = {{1, 90, 65000}, {2, 140, 77000}, {3, 141, 88000}, {4, 142, 92000}, {5, 143, 117000}};
  for (const auto& b : bosses) {
    SCOPED_TRACE("stage " + std::to_string(b.stage));
    ScratchDir dir;
    // The cursor starts on NORMAL: five rows down is REPLAY, taken at 600.
    constexpr int kReplay = 600 + 4 * 5;
    WriteText(dir / "in.txt", Presses({"down", "down", "down", "down", "down", "z"}, 600));
    ASSERT_EQ(RunSim("--machine " + std::to_string(b.stage) + " --frames 900 --save-dir " +
                     dir.path() + " --input " + (dir / "in.txt") +
                     " --state-every 1 --state " + (dir / "s.jsonl")),
              0);
    const std::vector<std::string> lines = Lines(dir / "s.jsonl");
    ASSERT_EQ(lines.size(), 900u);
    const std::string slot0 = "\"enemies\":[{\"slot\":0,\"type\":" + std::to_string(b.type) + ",";
    const std::string& before = lines[kReplay - 2];
    EXPECT_NE(before.find(slot0), std::string::npos) << before;
    EXPECT_EQ(Field(before, "boss_hp"), b.hp);  // nobody fires at it
    EXPECT_GT(Field(before, "bullets_active"), 0);
    EXPECT_EQ(Field(before, "game_over"), 0);
    const std::string& after = lines[kReplay - 1];
    EXPECT_LT(Field(after, "scroll_distance"), 56320) << after;
    EXPECT_EQ(Field(after, "bullets_active"), 0);
    EXPECT_EQ(after.find("\"type\":" + std::to_string(b.type) + ","), std::string::npos);
    // Back at the warning: the boss comes again after 700 units, 114 frames.
    const std::string& again = lines[kReplay + 150];
    EXPECT_NE(again.find(slot0), std::string::npos) << again;
    EXPECT_EQ(Field(again, "boss_hp"), b.hp);
  }
}

}  // namespace
