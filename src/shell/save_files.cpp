#include "shell/save_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "shell/game.h"

namespace fs = std::filesystem;

namespace {

std::string SavePath(const Game& game, const char* name) {
  if (game.shell.save_dir.empty()) return {};
  return (fs::path(game.shell.save_dir) / name).string();
}

// The whole file, or nothing when it cannot be read.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (path.empty()) return bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at) {
  return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                 uint32_t(bytes[at + 3]) << 24);
}

std::vector<uint8_t> Int32Bytes(const int32_t* values, size_t count) {
  std::vector<uint8_t> bytes;
  bytes.reserve(count * 4);
  for (size_t i = 0; i < count; ++i)
    for (int b = 0; b < 4; ++b) bytes.push_back(uint8_t(uint32_t(values[i]) >> (8 * b)));
  return bytes;
}

// Writes `bytes` as the file `name` in the save folder: into a temporary
// file in the same folder first, flushed to disk, then renamed over the old
// file, so the old file survives anything that stops the write half-way.
bool WriteSaveFile(const Game& game, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = SavePath(game, name);
  auto fail = [&](const std::string& what, int error) {
    std::fprintf(stderr, "Orvanta: could not save %s: %s: %s\n",
                 path.empty() ? name : path.c_str(), what.c_str(), std::strerror(error));
    return false;
  };
  if (path.empty()) return fail("no save folder", ENOENT);
  std::error_code ec;
  fs::create_directories(game.shell.save_dir, ec);
  if (ec) return fail("cannot create the save folder", ec.value());

  const std::string temp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot create " + temp, errno);
  int error = 0;
  auto check = [&](bool step) {
    if (!step && error == 0) error = errno ? errno : EIO;
  };
  check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  check(std::fflush(f) == 0);
  check(fsync(fileno(f)) == 0);
  check(std::fclose(f) == 0);
  if (error == 0) check(std::rename(temp.c_str(), path.c_str()) == 0);
  if (error == 0) return true;
  std::remove(temp.c_str());
  return fail("write failed", error);
}

}  // namespace

void ReadSysFile(Game& game) {
  std::vector<uint8_t> bytes = ReadAll(SavePath(game, kSysFileName));
  // Kept as read and never used; a short file leaves the rest zero.
  for (size_t i = 0; i < 3; ++i) game.score.sys_bytes[i] = i < bytes.size() ? bytes[i] : 0;
}

void ReadScoreFile(Game& game) {
  std::vector<uint8_t> bytes = ReadAll(SavePath(game, kScoreFileName));
  int32_t* values = &game.score.score_tables[0][0][0];
  constexpr size_t kCount = sizeof(ScoreRecord::score_tables) / sizeof(int32_t);
  // Whatever whole values a short file holds are kept; the rest are empty
  // places, so a damaged file never costs the scores it still has.
  for (size_t i = 0; i < kCount; ++i) values[i] = (i + 1) * 4 <= bytes.size() ? Int32At(bytes, i * 4) : 0;
}

void ReadPadFile(Game& game) {
  std::vector<uint8_t> bytes = ReadAll(SavePath(game, kPadFileName));
  // Half an assignment could give two actions one button; a short file
  // counts as no file.
  if (bytes.size() < 4 * kActionCount) {
    ResetPadAssignment(game);
    return;
  }
  for (int i = 0; i < kActionCount; ++i) game.input.pad_assign[i] = Int32At(bytes, size_t(i) * 4);
}

bool WriteScoreFile(Game& game) {
  constexpr size_t kCount = sizeof(ScoreRecord::score_tables) / sizeof(int32_t);
  return WriteSaveFile(game, kScoreFileName, Int32Bytes(&game.score.score_tables[0][0][0], kCount));
}

bool WritePadFile(Game& game) {
  return WriteSaveFile(game, kPadFileName, Int32Bytes(game.input.pad_assign, kActionCount));
}

int32_t TotalScore(const Game& game) {
  int32_t total = int32_t(game.score.stage_score);
  int stages = std::clamp(int(game.shell.stage_index), 0, 5);
  for (int s = 0; s < stages; ++s) total += game.score.stage_scores[s];
  return total;
}

void InsertScore(int32_t (&places)[kScorePlaces], int32_t value) {
  for (int i = 0; i < kScorePlaces; ++i) {
    if (places[i] < value) {
      for (int j = kScorePlaces - 1; j > i; --j) places[j] = places[j - 1];
      places[i] = value;
      return;
    }
  }
}

void RecordScore(Game& game) {
  ScoreRecord& r = game.score;
  r.total_score = TotalScore(game);
  if (game.shell.stage_index > kFinalStageIndex) game.shell.stage_index = kFinalStageIndex;
  const int stage = std::max(0, int(game.shell.stage_index));
  r.stage_scores[stage] = int32_t(r.stage_score);
  // Difficulty runs -1..6; anything else would index outside the tables.
  auto& tables = r.score_tables[std::clamp(game.shell.difficulty + 1, 0, kDifficulties - 1)];
  InsertScore(tables[kTotalRow], r.total_score);
  for (int s = 0; s <= stage; ++s) InsertScore(tables[s], r.stage_scores[s]);
  WriteScoreFile(game);
}
