// The save files: their exact bytes, what missing, short or unwritable files
// do, and how RecordScore enters a game's scores into the tables.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/headless_platform.h"
#include "shell/game.h"
#include "shell/save_files.h"
#include "test_files.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian int32s, as the files hold them.
std::vector<uint8_t> LeBytes(const std::vector<int32_t>& values) {
  std::vector<uint8_t> bytes;
  for (int32_t v : values) PutLe(bytes, uint32_t(v), 4);
  return bytes;
}

struct SaveFixture {
  ScratchDir dir;
  HeadlessPlatform platform{dir.path()};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  SaveFixture() {
    game->platform = &platform;
    game->shell.save_dir = dir / "savedata";
  }
  // The path of a save file, its folder made if it is missing.
  std::string File(const char* name) const { return dir / (std::string("savedata/") + name); }
};

// Each place gets its own value, so a block, row or place out of order shows.
int32_t PlaceValue(int b, int r, int p) { return b * 100000 + r * 1000 + (9 - p) * 7 + 3; }

TEST(ScoreFile, WritesTheTablesAsLittleEndianInt32InIndexOrder) {
  SaveFixture fx;
  std::vector<int32_t> expected(480);
  for (int b = 0; b < 8; ++b)
    for (int r = 0; r < 6; ++r)
      for (int p = 0; p < 10; ++p) {
        fx.game->score.score_tables[b][r][p] = PlaceValue(b, r, p);
        expected[size_t(240 * b + 40 * r + 4 * p) / 4] = PlaceValue(b, r, p);
      }
  fx.game->score.score_tables[7][5][9] = -123456789;  // sign bytes too
  expected[479] = -123456789;
  ASSERT_TRUE(WriteScoreFile(*fx.game));
  std::vector<uint8_t> bytes = ReadBytes(fx.File("scoredata2.dat"));
  ASSERT_EQ(bytes.size(), 1920u);
  EXPECT_EQ(bytes, LeBytes(expected));
  EXPECT_EQ(bytes[1916], 0xEB);  // -123456789 = 0xF8A432EB, low byte first
  EXPECT_EQ(bytes[1919], 0xF8);

  // And a file made by hand reads back into the same places.
  fx.game->score.score_tables[7][5][9] = expected[479] = PlaceValue(7, 5, 9);
  SaveFixture other;
  WriteBytes(other.File("scoredata2.dat"), LeBytes(expected));
  ReadScoreFile(*other.game);
  EXPECT_EQ(0, std::memcmp(other.game->score.score_tables, fx.game->score.score_tables,
                           sizeof(fx.game->score.score_tables)));
  // Nothing but the file itself is left in the folder.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(fx.game->shell.save_dir)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(PadFile, HoldsTheFourButtonNumbersInActionOrder) {
  SaveFixture fx;
  int32_t assign[4] = {7, 1, 10, 3};
  std::copy(assign, assign + 4, fx.game->input.pad_assign);
  ASSERT_TRUE(WritePadFile(*fx.game));
  EXPECT_EQ(ReadBytes(fx.File("pad.dat")), LeBytes({7, 1, 10, 3}));

  SaveFixture other;
  WriteBytes(other.File("pad.dat"), LeBytes({4, 3, 2, 1}));
  ReadPadFile(*other.game);
  EXPECT_EQ(std::vector<int32_t>(other.game->input.pad_assign, other.game->input.pad_assign + 4),
            (std::vector<int32_t>{4, 3, 2, 1}));
}

TEST(SaveFiles, MissingOrShortFilesGiveTheDefaults) {
  struct Case {
    const char* what;
    size_t score_bytes, pad_bytes, sys_bytes;  // SIZE_MAX: no file
  } cases[] = {
      {"no folder", SIZE_MAX, SIZE_MAX, SIZE_MAX},
      {"empty files", 0, 0, 0},
      {"short files", 10, 15, 2},
  };
  for (const Case& c : cases) {
    SaveFixture fx;
    Game& g = *fx.game;
    // Stale values that a read must replace.
    g.score.score_tables[0][0][0] = 5;
    g.score.score_tables[7][5][9] = 5;
    int32_t stale[4] = {9, 8, 7, 6};
    std::copy(stale, stale + 4, g.input.pad_assign);
    if (c.score_bytes != SIZE_MAX) {
      std::vector<uint8_t> full = LeBytes({2222, 1111, 333});
      full.resize(c.score_bytes);
      WriteBytes(fx.File("scoredata2.dat"), full);
      WriteBytes(fx.File("pad.dat"), std::vector<uint8_t>(c.pad_bytes, 2));
      WriteBytes(fx.File("sys.dat"), std::vector<uint8_t>(c.sys_bytes, 0x41));
    }
    ReadSysFile(g);
    ReadScoreFile(g);
    ReadPadFile(g);
    SCOPED_TRACE(c.what);
    // Whole values of a short score file are kept; the rest are empty.
    EXPECT_EQ(g.score.score_tables[0][0][0], c.score_bytes != SIZE_MAX && c.score_bytes >= 4 ? 2222 : 0);
    EXPECT_EQ(g.score.score_tables[0][0][1], c.score_bytes != SIZE_MAX && c.score_bytes >= 8 ? 1111 : 0);
    EXPECT_EQ(g.score.score_tables[0][0][2], 0);
    EXPECT_EQ(g.score.score_tables[7][5][9], 0);
    // Half an assignment is no assignment.
    EXPECT_EQ(std::vector<int32_t>(g.input.pad_assign, g.input.pad_assign + 4),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(g.score.sys_bytes[0], c.sys_bytes != SIZE_MAX && c.sys_bytes >= 1 ? 0x41 : 0);
    EXPECT_EQ(g.score.sys_bytes[2], 0);
  }
}

// What stands under a save file's name need not be a file: each of these
// once hung the start, aborted it or read for over a minute. Each reads as
// the defaults at once, with one line saying which file was ignored.
TEST(SaveFiles, OnlyRegularFilesAreReadAndNeverPastTheRecord) {
  struct Case {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"a FIFO with no writer", kSysFileName,
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", kSysFileName,
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a link to /dev/full", kScoreFileName,
       [](const std::string& p) { std::filesystem::create_symlink("/dev/full", p); }},
      {"a folder", kPadFileName,
       [](const std::string& p) { std::filesystem::create_directories(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFixture fx;
    c.make(fx.File(c.name));
    testing::internal::CaptureStderr();
    ReadSysFile(*fx.game);
    ReadScoreFile(*fx.game);
    ReadPadFile(*fx.game);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.name), std::string::npos) << err;
    EXPECT_EQ(fx.game->score.sys_bytes[0], 0);
    EXPECT_EQ(fx.game->score.score_tables[0][0][0], 0);
    EXPECT_EQ(fx.game->input.pad_assign[0], 1);
  }

  // A regular file longer than its record gives the record and no more.
  SaveFixture fx;
  std::vector<uint8_t> long_pad = LeBytes({4, 3, 2, 1, 99, 99});
  WriteBytes(fx.File(kPadFileName), long_pad);
  WriteBytes(fx.File(kSysFileName), {1, 2, 3, 4, 5});
  ReadPadFile(*fx.game);
  ReadSysFile(*fx.game);
  EXPECT_EQ(std::vector<int32_t>(fx.game->input.pad_assign, fx.game->input.pad_assign + 4),
            (std::vector<int32_t>{4, 3, 2, 1}));
  EXPECT_EQ(fx.game->score.sys_bytes[2], 3);
}

// Buttons the pad cannot have, or one button for two actions, would show
// on KEY CONFIG while other buttons act: the whole assignment falls back to
// the defaults, with one line on stderr.
TEST(PadFile, ButtonsOutOfRangeOrRepeatedGiveTheDefaults) {
  struct Case {
    std::vector<int32_t> file, expected;
  } cases[] = {
      {{10, 9, 8, 7}, {10, 9, 8, 7}},  // the far end of the range is fine
      {{0, 2, 3, 4}, {1, 2, 3, 4}},
      {{1, 2, 3, 11}, {1, 2, 3, 4}},
      {{99, 47, 3, 4}, {1, 2, 3, 4}},
      {{-1, 2, 3, 4}, {1, 2, 3, 4}},
      {{5, 6, 5, 7}, {1, 2, 3, 4}},
      {{2, 2, 2, 2}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SaveFixture fx;
    WriteBytes(fx.File(kPadFileName), LeBytes(c.file));
    testing::internal::CaptureStderr();
    ReadPadFile(*fx.game);
    const std::string err = testing::internal::GetCapturedStderr();
    SCOPED_TRACE(testing::Message() << c.file[0] << " " << c.file[1] << " " << c.file[2] << " "
                                    << c.file[3]);
    EXPECT_EQ(std::vector<int32_t>(fx.game->input.pad_assign, fx.game->input.pad_assign + 4),
              c.expected);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.file == c.expected ? 0 : 1) << err;
  }
}

// Scores the eight digits cannot show read as 0, and a table out of order
// is put in order keeping every entry (else a new score would go in above
// higher ones); one line on stderr says so. What RecordScore enters is held
// to the same range, so the game never writes a file it would correct.
TEST(ScoreFile, ScoresOutOfRangeReadAsZeroAndTablesAreSortedOnLoad) {
  SaveFixture fx;
  std::vector<int32_t> file(480, 0);
  const int32_t normal_total = 240 * 3 / 4 + 40 * 5 / 4;  // NORMAL's total row
  const std::vector<int32_t> row = {500, 99'999'999, 700, INT32_MAX, -5, 100'000'000, 300, 0, 900, 1};
  std::copy(row.begin(), row.end(), file.begin() + normal_total);
  file[0] = -1;  // SUPER EASY, stage 1, first place
  WriteBytes(fx.File(kScoreFileName), LeBytes(file));
  testing::internal::CaptureStderr();
  ReadScoreFile(*fx.game);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::vector<int32_t>(fx.game->score.score_tables[3][5], fx.game->score.score_tables[3][5] + 10),
            (std::vector<int32_t>{99'999'999, 900, 700, 500, 300, 1, 0, 0, 0, 0}));
  EXPECT_EQ(fx.game->score.score_tables[0][0][0], 0);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("4 scores"), std::string::npos) << err;
  EXPECT_NE(err.find("1 tables"), std::string::npos) << err;

  // A new score now goes in below the higher ones.
  fx.game->shell.difficulty = 2;
  fx.game->shell.stage_index = 0;
  fx.game->score.stage_score = 800;
  RecordScore(*fx.game);
  EXPECT_EQ(fx.game->score.score_tables[3][5][2], 800);
  EXPECT_EQ(fx.game->score.score_tables[3][5][1], 900);

  // A score past the displays is entered as the highest they show.
  InsertScore(fx.game->score.score_tables[3][5], 123'456'789);
  EXPECT_EQ(fx.game->score.score_tables[3][5][0], 99'999'999);
  EXPECT_EQ(fx.game->score.score_tables[3][5][1], 99'999'999);
}

TEST(SaveFiles, AFailedWriteSaysSoAndKeepsTheOldFile) {
  SaveFixture fx;
  Game& g = *fx.game;
  g.score.score_tables[2][5][0] = 424242;
  ASSERT_TRUE(WriteScoreFile(g));
  const std::vector<uint8_t> before = ReadBytes(fx.File("scoredata2.dat"));

  // A save folder that cannot exist: its parent is a file.
  WriteText(fx.dir / "blocker", "not a folder");
  Game broken;
  broken.platform = &fx.platform;
  broken.shell.save_dir = fx.dir.path() + "/blocker/savedata";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteScoreFile(broken));
  EXPECT_FALSE(WritePadFile(broken));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("scoredata2.dat"), std::string::npos) << err;
  EXPECT_NE(err.find("pad.dat"), std::string::npos) << err;

  // A folder the file cannot be renamed into: the target is a folder.
  std::filesystem::remove(fx.File("pad.dat"));
  std::filesystem::create_directories(fx.File("pad.dat") + "/x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WritePadFile(g));
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("pad.dat"), std::string::npos) << err;
  // The score file was never touched, and no temporary file is left.
  EXPECT_EQ(ReadBytes(fx.File("scoredata2.dat")), before);
  for (auto& entry : std::filesystem::directory_iterator(g.shell.save_dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// ---- recording a game's scores ----------------------------------------------

TEST(RecordScore, InsertsBelowEqualEntriesAndOnlyAboveTheTenth) {
  struct Case {
    int32_t value;
    std::vector<int32_t> expected;
  } cases[] = {
      {1000, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {800, {900, 800, 800, 700, 600, 500, 400, 300, 200, 100}},  // below the equal one
      {101, {900, 800, 700, 600, 500, 400, 300, 200, 101, 100}},
      {100, {900, 800, 700, 600, 500, 400, 300, 200, 100, 100}},
      {99, {900, 800, 700, 600, 500, 400, 300, 200, 100, 100}},  // not above the tenth
  };
  for (const Case& c : cases) {
    int32_t places[10] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 100};
    InsertScore(places, c.value);
    EXPECT_EQ(std::vector<int32_t>(places, places + 10), c.expected) << c.value;
  }
}

TEST(RecordScore, AGameOverInStageThreeFillsTotalAndTheFirstThreeRows) {
  SaveFixture fx;
  Game& g = *fx.game;
  g.shell.difficulty = 4;  // VERY HARD: block 5
  g.shell.stage_index = 2;
  g.score.stage_scores[0] = 120000;
  g.score.stage_scores[1] = 150000;
  g.score.stage_scores[3] = 777;  // left from nothing: must not be entered
  g.score.stage_score = 33333.9f;
  RecordScore(g);
  const auto& block = g.score.score_tables[5];
  EXPECT_EQ(g.score.total_score, 120000 + 150000 + 33333);
  EXPECT_EQ(g.score.stage_scores[2], 33333);
  EXPECT_EQ(block[5][0], 303333);
  EXPECT_EQ(block[0][0], 120000);
  EXPECT_EQ(block[1][0], 150000);
  EXPECT_EQ(block[2][0], 33333);
  EXPECT_EQ(block[3][0], 0);
  EXPECT_EQ(block[4][0], 0);
  for (int b = 0; b < 8; ++b)
    if (b != 5) {
      EXPECT_EQ(g.score.score_tables[b][5][0], 0) << b;
    }
  // The file on disk holds the new tables.
  std::vector<uint8_t> bytes = ReadBytes(fx.File("scoredata2.dat"));
  ASSERT_EQ(bytes.size(), 1920u);
  EXPECT_EQ(bytes[240 * 5 + 40 * 5], uint8_t(303333 & 0xFF));

  // After a continue the cleared stages record 0, which never enters.
  std::fill(std::begin(g.score.stage_scores), std::end(g.score.stage_scores), 0);
  for (auto& row : g.score.score_tables[5])
    for (int32_t& v : row) v = std::max(v, 1);
  g.score.stage_score = 500;
  RecordScore(g);
  EXPECT_EQ(block[0][0], 120000);
  EXPECT_EQ(block[0][1], 1);
  EXPECT_EQ(block[2][0], 33333);
  EXPECT_EQ(block[2][1], 500);
}

TEST(RecordScore, AfterTheFifthStageTheIndexStaysAtFour) {
  SaveFixture fx;
  Game& g = *fx.game;
  g.shell.difficulty = -1;  // SUPER EASY: block 0
  g.shell.stage_index = 4;
  for (int s = 0; s < 4; ++s) g.score.stage_scores[s] = 1000 * (s + 1);
  g.score.stage_score = 5000;
  RecordScore(g);
  EXPECT_EQ(g.score.score_tables[0][5][0], 15000);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(g.score.score_tables[0][s][0], 1000 * (s + 1)) << s;
}

}  // namespace
