// The save files under "savedata\": the high-score tables, the joypad button
// assignment and the three system bytes, read once at start; the score
// record of the game in progress and RecordScore, which enters it into the
// tables and rewrites the score file.
//
// Every file is a plain run of little-endian values with no header. A
// missing folder or file reads as the defaults (empty tables, buttons
// 1, 2, 3, 4). No more than a record's size is read, and only from a regular
// file; values the game could not have written are put right with one line
// on stderr (see each reader). A file is rewritten by writing a temporary
// file beside it and renaming it over the old one, so a crash mid-write
// keeps the old scores.
#pragma once

#include <cstdint>
#include <string>

struct Game;

constexpr int kDifficulties = 8;  // SUPER EASY .. UNBELIEVABLE
constexpr int kScoreRows = 6;     // stages 1..5, then the game's total
constexpr int kTotalRow = 5;
constexpr int kScorePlaces = 10;
// The highest score the eight-digit displays can show; the tables hold
// 0..kMaxScore, and a score file value outside that reads as 0.
constexpr int32_t kMaxScore = 99'999'999;

struct ScoreRecord {
  float stage_score = 0;  // the stage in progress
  int prev_score = 0;     // stage_score before the latest addition, for the extends
  int32_t stage_scores[5] = {};
  int32_t total_score = 0;
  // [difficulty + 1][row][place], highest first.
  int32_t score_tables[kDifficulties][kScoreRows][kScorePlaces] = {};
  uint8_t sys_bytes[3] = {};
};

// The save files' names inside the save folder.
constexpr const char* kScoreFileName = "scoredata2.dat";
constexpr const char* kPadFileName = "pad.dat";
constexpr const char* kSysFileName = "sys.dat";

void ReadSysFile(Game& game);
void ReadScoreFile(Game& game);
void ReadPadFile(Game& game);
// Each returns false after saying on stderr why the file could not be written.
bool WriteScoreFile(Game& game);
bool WritePadFile(Game& game);

// The score of the game so far: this stage's score plus the stored scores
// of the stages before it.
int32_t TotalScore(const Game& game);

// Enters the game's total and each stage's score into the tables of the
// current difficulty, then rewrites the score file.
void RecordScore(Game& game);

// Puts `value` (held to 0..kMaxScore) into a ten-place table, highest
// first: below any equal entry, and not at all unless it beats the tenth.
void InsertScore(int32_t (&places)[kScorePlaces], int32_t value);
