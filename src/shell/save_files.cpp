#include "shell/save_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/regular_file.h"
#include "shell/game.h"

namespace fs = std::filesystem;

namespace {

std::string SavePath(const Game& game, const char* name) {
  if (game.shell.save_dir.empty()) return {};
  return (fs::path(game.shell.save_dir) / name).string();
}

// At most the record's size from the start of a save file; nothing when the
// file is missing, and nothing (after one line on stderr) when it is not a
// file at all: a FIFO, a device or a folder under a save file's name must
// neither hang the start nor feed it endless bytes.
std::vector<uint8_t> ReadSaveRecord(const std::string& path, size_t record_bytes) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (path.empty()) return bytes;
  if (ReadRegularFile(path, record_bytes, bytes, error) == FileRead::kFailed)
    std::fprintf(stderr, "Orvanta: ignoring the save file %s: %s\n", path.c_str(), error.c_str());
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
  std::vector<uint8_t> bytes = ReadSaveRecord(SavePath(game, kSysFileName), 3);
  // Kept as read and never used; a short file leaves the rest zero.
  for (size_t i = 0; i < 3; ++i) game.score.sys_bytes[i] = i < bytes.size() ? bytes[i] : 0;
}

void ReadScoreFile(Game& game) {
  constexpr size_t kCount = sizeof(ScoreRecord::score_tables) / sizeof(int32_t);
  std::vector<uint8_t> bytes = ReadSaveRecord(SavePath(game, kScoreFileName), kCount * 4);
  int32_t* values = &game.score.score_tables[0][0][0];
  // Whatever whole values a short file holds are kept; the rest are empty
  // places, so a damaged file never costs the scores it still has.
  int out_of_range = 0;
  for (size_t i = 0; i < kCount; ++i) {
    values[i] = (i + 1) * 4 <= bytes.size() ? Int32At(bytes, i * 4) : 0;
    if (values[i] < 0 || values[i] > kMaxScore) {
      values[i] = 0;
      ++out_of_range;
    }
  }
  // A table out of order would let a new score in above higher ones; put
  // back in order it keeps every score it held.
  int unordered = 0;
  for (auto& block : game.score.score_tables)
    for (auto& places : block)
      if (!std::is_sorted(std::begin(places), std::end(places), std::greater<>())) {
        std::sort(std::begin(places), std::end(places), std::greater<>());
        ++unordered;
      }
  if (out_of_range || unordered)
    std::fprintf(stderr,
                 "Orvanta: the score file %s is damaged: %d scores outside 0..%d read as 0, "
                 "%d tables put back in order\n",
                 SavePath(game, kScoreFileName).c_str(), out_of_range, kMaxScore, unordered);
}

void ReadPadFile(Game& game) {
  const std::string path = SavePath(game, kPadFileName);
  std::vector<uint8_t> bytes = ReadSaveRecord(path, 4 * kActionCount);
  // Half an assignment could give two actions one button; a short file
  // counts as no file.
  if (bytes.size() < 4 * kActionCount) {
    ResetPadAssignment(game);
    return;
  }
  int32_t buttons[kActionCount];
  bool usable = true;
  for (int i = 0; i < kActionCount; ++i) {
    buttons[i] = Int32At(bytes, size_t(i) * 4);
    usable = usable && buttons[i] >= 1 && buttons[i] <= kPadButtons &&
             std::find(buttons, buttons + i, buttons[i]) == buttons + i;
  }
  // A button the pad does not have, or one button for two actions, would
  // leave an action out of reach: the whole assignment goes back to the
  // defaults rather than keeping half of it.
  if (!usable) {
    std::fprintf(stderr,
                 "Orvanta: the button file %s is damaged (buttons %d %d %d %d); using the "
                 "default buttons\n",
                 path.c_str(), buttons[0], buttons[1], buttons[2], buttons[3]);
    ResetPadAssignment(game);
    return;
  }
  std::copy(buttons, buttons + kActionCount, game.input.pad_assign);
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
  // The tables hold only what eight digits show, so what is written always
  // reads back as written.
  value = std::clamp(value, 0, kMaxScore);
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
  // A replay's score was entered when it was played.
  if (!game.replay.in) WriteScoreFile(game);
}
