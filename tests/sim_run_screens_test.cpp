// The run screens end to end through orvanta-sim: a game that loses every
// ship goes through RESULT to the continue menu with its score in the save
// file, and RETURN TO TITLE from there ends the run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "sim_runner.h"
#include "test_files.h"

namespace {

int32_t ScoreFileEntry(const std::string& path, int block, int row, int place) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(240 * block + 40 * row + 4 * place);
  uint8_t b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  return int32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24);
}

// The first frame (1-based) whose state has `key` = `value`; 0 if none.
int FirstFrame(const std::vector<std::string>& lines, const std::string& key, double value) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (Field(lines[i], key) == value) return int(i) + 1;
  return 0;
}

TEST(SimRunScreens, LastShipLostLeadsThroughResultToTheContinueMenu) {
  ScratchDir dir;
  // Parked against the left wall with the guns firing, the ship scores a
  // little and is shot down three times. Holding the shot skips RESULT.
  const std::string play = "0 +left\n0 +z\n";
  WriteText(dir / "play.txt", play);
  ASSERT_EQ(RunSim("--start 1 --frames 6000 --save-dir " + (dir / "saves") + " --input " +
                   (dir / "play.txt") + " --state-every 1 --state " + (dir / "s.jsonl")),
            0);
  std::vector<std::string> lines = Lines(dir / "s.jsonl");
  const int result = FirstFrame(lines, "game_over", 1);
  ASSERT_GT(result, 0) << "the ship was never lost for good";
  const int menu = FirstFrame(lines, "pause_state", 2);
  ASSERT_GT(menu, result);
  for (int f = result; f < menu; ++f) {
    EXPECT_EQ(Field(lines[f - 1], "game_over"), 1) << f;
    EXPECT_EQ(Field(lines[f - 1], "lives"), 0) << f;
  }
  const std::string& at_menu = lines[menu - 1];
  EXPECT_EQ(Field(at_menu, "game_over"), 0);
  EXPECT_EQ(Field(at_menu, "pause_cursor"), 0);
  // Skipped from 550 of RESULT's clock: 550 / (0.4 step), then 255 / (1.2 step),
  // three updates a frame.
  const double step = 122.52239990234375 / 60;
  EXPECT_NEAR(menu - result, (550 / (0.4 * step) + 255 / (1.2 * step)) / 3, 3);

  // The score went into NORMAL's tables: the total and stage 1's row.
  const int total = int(Field(at_menu, "total_score"));
  EXPECT_GT(total, 0);
  const std::string file = dir / "saves/scoredata2.dat";
  EXPECT_EQ(ScoreFileEntry(file, 3, 5, 0), total);
  EXPECT_EQ(ScoreFileEntry(file, 3, 0, 0), total);
  EXPECT_EQ(ScoreFileEntry(file, 3, 1, 0), 0);

  // The same game with the window closed half-way through RESULT: the score
  // is recorded all the same.
  ASSERT_EQ(RunSim("--start 1 --frames " + std::to_string((result + menu) / 2) + " --save-dir " +
                   (dir / "closed") + " --input " + (dir / "play.txt")),
            0);
  EXPECT_EQ(ScoreFileEntry(dir / "closed/scoredata2.dat", 3, 5, 0), total);
  EXPECT_EQ(ScoreFileEntry(dir / "closed/scoredata2.dat", 3, 0, 0), total);

  // The same game, then RETURN TO TITLE from the continue menu.
  std::ostringstream choose;
  choose << play << menu + 2 << " -z\n"
         << menu + 4 << " +down\n"
         << menu + 5 << " -down\n"
         << menu + 7 << " +z\n";
  WriteText(dir / "title.txt", choose.str());
  ASSERT_EQ(RunSim("--start 1 --frames " + std::to_string(menu + 20) + " --save-dir " +
                   (dir / "saves2") + " --input " + (dir / "title.txt") +
                   " --state-every 1 --state " + (dir / "t.jsonl")),
            0);
  lines = Lines(dir / "t.jsonl");
  ASSERT_EQ(int(lines.size()), menu + 20);
  EXPECT_EQ(Field(lines[menu - 1], "pause_state"), 2);
  EXPECT_EQ(Field(lines[menu + 5], "pause_cursor"), 1);
  EXPECT_EQ(Field(lines[menu + 5], "stage_index"), 0);
  EXPECT_EQ(Field(lines.back(), "stage_index"), 4);  // back at the title
}

}  // namespace
