// The menus through orvanta-sim from the splash on, as a player meets them:
// a game started at a chosen difficulty and ship, a button assignment saved
// in KEY CONFIG that the next start of the game obeys, and a whole first
// stage from the title through the boss and STAGE CLEAR into stage 2; and
// the title's logo standing clear of the moving floor behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "art_probe.h"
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

TEST(SimMenus, FromTheSplashToAGameAtTheChosenDifficultyAndShip) {
  ScratchDir dir;
  int title = FirstMenuFrame(dir);
  ASSERT_GT(title, 60);  // the splash alone shows 63 frames
  // MAIN, DIFFICULTY (NORMAL), two down to VERY HARD, SHIP, right to the
  // second ship, decide.
  int start = title + 10;
  WriteText(dir / "in.txt", Presses({"z", "z", "down", "down", "z", "right", "z"}, start));
  int started = start + 4 * 6;  // the frame of the last decide
  ASSERT_EQ(RunSim("--frames " + std::to_string(started + 20) + " --save-dir " + (dir / "saves") +
                   " --input " + (dir / "in.txt") + " --state-every 1 --state " +
                   (dir / "s.jsonl")),
            0);
  std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(int(lines.size()), started + 20);
  auto at = [&](int frame) { return lines.at(size_t(frame - 1)); };
  EXPECT_EQ(Value(at(start - 1), "menu_screen"), "\"TITLE\"");
  EXPECT_EQ(Value(at(start), "menu_screen"), "\"MAIN\"");
  EXPECT_EQ(Value(at(start + 4), "menu_screen"), "\"DIFFICULTY\"");
  EXPECT_EQ(Value(at(start + 4), "menu_cursor"), "2");
  EXPECT_EQ(Value(at(start + 12), "menu_cursor"), "4");
  EXPECT_EQ(Value(at(start + 16), "menu_screen"), "\"SHIP\"");
  EXPECT_EQ(Value(at(start + 20), "menu_cursor"), "1");
  // The stage run's frames: stage 1, VERY HARD, the second ship's bombs.
  const std::string& last = lines.back();
  EXPECT_EQ(Value(last, "menu_screen"), "null");
  EXPECT_EQ(Value(last, "stage_index"), "0");
  EXPECT_EQ(Value(last, "difficulty"), "4");
  EXPECT_EQ(Value(last, "ship_type"), "1");
  EXPECT_EQ(Value(last, "bomb_stock"), "3");
  EXPECT_EQ(Value(last, "lives"), "2");
  EXPECT_EQ(Value(last, "beat_machine"), "0");
}

TEST(SimMenus, KeyConfigSavesTheButtonsTheNextStartObeys) {
  ScratchDir dir;
  int title = FirstMenuFrame(dir);
  ASSERT_GT(title, 60);
  int start = title + 10;
  // MAIN, down to KEY CONFIG, decide; X (button 2) for the shot; up to OK
  // and confirm with Z, the decide button until then; then Esc quits.
  WriteText(dir / "in.txt",
            Presses({"z", "down", "z", "x", "up", "z", "esc"}, start));
  ASSERT_EQ(RunSim("--frames " + std::to_string(start + 60) + " --save-dir " + (dir / "saves") +
                   " --input " + (dir / "in.txt") + " --state-every 1 --state " +
                   (dir / "s.jsonl")),
            0);
  std::vector<std::string> lines = Lines(dir / "s.jsonl");
  // Esc at start + 24 ended the game before that frame was shown.
  ASSERT_EQ(int(lines.size()), start + 23);
  EXPECT_EQ(Value(lines.at(size_t(start + 8 - 1)), "menu_screen"), "\"KEY_CONFIG\"");
  EXPECT_EQ(Value(lines.at(size_t(start + 12 - 1)), "pad_assign"), "[2,1,3,4]");
  EXPECT_EQ(Value(lines.back(), "menu_screen"), "\"MAIN\"");

  std::ifstream pad(dir / "saves/pad.dat", std::ios::binary);
  int32_t saved[4] = {};
  pad.read(reinterpret_cast<char*>(saved), sizeof saved);
  ASSERT_EQ(pad.gcount(), 16);
  EXPECT_EQ(saved[0], 2);
  EXPECT_EQ(saved[1], 1);

  // The next start reads it: X now decides (TITLE to MAIN) and Z goes back.
  WriteText(dir / "in2.txt", Presses({"x", "down", "z"}, start));
  ASSERT_EQ(RunSim("--frames " + std::to_string(start + 12) + " --save-dir " + (dir / "saves") +
                   " --input " + (dir / "in2.txt") + " --state-every 1 --state " +
                   (dir / "s2.jsonl")),
            0);
  lines = Lines(dir / "s2.jsonl");
  ASSERT_EQ(int(lines.size()), start + 12);
  EXPECT_EQ(Value(lines.at(size_t(start - 1)), "menu_screen"), "\"MAIN\"");
  EXPECT_EQ(Value(lines.at(size_t(start + 4 - 1)), "menu_cursor"), "1");
  EXPECT_EQ(Value(lines.at(size_t(start + 8 - 1)), "menu_screen"), "\"TITLE\"");
  EXPECT_EQ(Value(lines.back(), "pad_assign"), "[2,1,3,4]");
}

TEST(SimGame, FromTheTitleThroughStageOneAndItsBossIntoStageTwo) {
  ScratchDir dir;
  const int title = FirstMenuFrame(dir);
  ASSERT_GT(title, 60);
  // MAIN, DIFFICULTY three up from NORMAL to SUPER EASY, SHIP, the first
  // ship; then the shot held for the whole stage (the ship invulnerable:
  // the point here is the flow, not survival).
  const int start = title + 10;
  const int decided = start + 4 * 6;
  WriteText(dir / "in.txt", Presses({"z", "z", "up", "up", "up", "z", "z"}, start) +
                                std::to_string(decided + 8) + " +z\n");
  ASSERT_EQ(RunSim("--invulnerable --frames 12500 --save-dir " + (dir / "saves") + " --input " +
                   (dir / "in.txt") + " --state-every 50 --state " + (dir / "s.jsonl")),
            0);
  const std::vector<std::string> lines = Lines(dir / "s.jsonl");
  ASSERT_EQ(lines.size(), 250u);
  int cleared = 0, second = 0;  // the first frames of STAGE CLEAR and of stage 2
  for (const std::string& line : lines) {
    const int frame = int(Field(line, "frames"));
    if (!cleared && Field(line, "game_over") == 10) {
      cleared = frame;
      EXPECT_EQ(Field(line, "stage_index"), 0);
      // The stage's score is stored with the boss's bonuses in it.
      EXPECT_GT(std::stod(Value(line, "stage_scores").substr(1)), 10000) << line;
    }
    if (!second && Field(line, "stage_index") == 1) {
      second = frame;
      EXPECT_EQ(Field(line, "game_over"), 0);
      EXPECT_EQ(Field(line, "difficulty"), -1);
      EXPECT_EQ(Value(line, "menu_screen"), "null");
    }
  }
  ASSERT_GT(cleared, 0) << "the boss was never destroyed";
  ASSERT_GT(second, cleared) << "stage 2 never started";
  // STAGE CLEAR runs its course (about ten seconds) before stage 2 loads.
  EXPECT_GT(second - cleared, 300);
  // Stage 2 plays: its scroll runs on from 0.
  EXPECT_GT(Field(lines.back(), "scroll_distance"), 0);
  EXPECT_LT(Field(lines.back(), "scroll_distance"),
            Field(lines[size_t(cleared / 50 - 1)], "scroll_distance"));
}

// The logo is added over a floor that scrolls and flickers with lightning;
// its letters must keep an edge darker than their faces whatever passes
// behind, or the name blurs into its own glow. Measured as the contrast
// ratio of text against its surround: the bright face pixels of the logo
// against the ring two pixels outside them, on two title frames.
TEST(SimMenus, TitleLogoLettersStandOutOfWhatPassesBehindThem) {
  constexpr int kLogoX = 180, kLogoY = -31;  // where the menus draw the logo
  const Image logo = LoadArt("bmp/tati.bmp");
  ASSERT_GT(logo.w, 0);
  std::set<std::pair<int, int>> face;  // on screen
  for (int y = 0; y < logo.h; ++y)
    for (int x = 0; x < logo.w; ++x)
      if (At(logo, x, y).Sum() > 3 * 150 && y + kLogoY >= 0) face.insert({x + kLogoX, y + kLogoY});
  ASSERT_GT(face.size(), 3000u);
  // Pixels two steps from the nearest face pixel (in the chessboard metric).
  std::set<std::pair<int, int>> ring;
  auto near_face = [&](int x, int y, int d) {
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if (face.count({x + dx, y + dy})) return true;
    return false;
  };
  for (const auto& [x, y] : face)
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (y + dy >= 0 && !near_face(x + dx, y + dy, 1)) ring.insert({x + dx, y + dy});
  ASSERT_GT(ring.size(), 1000u);

  ScratchDir dir;
  const int title = FirstMenuFrame(dir);
  ASSERT_GT(title, 60);
  const int frames[] = {title + 40, title + 333};
  ASSERT_EQ(RunSim("--frames " + std::to_string(frames[1]) + " --save-dir " + (dir / "saves") +
                   " --shot " + std::to_string(frames[0]) + ":" + (dir / "a.png") + " --shot " +
                   std::to_string(frames[1]) + ":" + (dir / "b.png")),
            0);
  for (const char* shot : {"a.png", "b.png"}) {
    SCOPED_TRACE(shot);
    const auto rows = ReadPng(dir / shot);
    ASSERT_EQ(rows.size(), 480u);
    auto mean = [&](const std::set<std::pair<int, int>>& pixels) {
      double sum = 0;
      for (const auto& [x, y] : pixels) sum += RelativeLuminance(rows[size_t(y)][size_t(x)]);
      return sum / double(pixels.size());
    };
    const double contrast = (mean(face) + 0.05) / (mean(ring) + 0.05);
    EXPECT_GE(contrast, 4.5) << "face " << mean(face) << ", ring " << mean(ring);
  }
}

}  // namespace
