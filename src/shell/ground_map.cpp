/*
 * Turns a text of 0 and 1 characters into the grid of solid cells, or refuses it with a one-line
 * reason. ReadGroundMap loads the file within a size limit and hands its bytes to ParseGroundMap,
 * which fills cells as it scans. On failure the map comes back empty, not half filled.
 */
#include "shell/ground_map.h"

#include <algorithm>
#include <vector>

#include "platform/regular_file.h"

namespace {
// The game's map is 20160 bytes; room for any spacing of its 19200 digits.
constexpr size_t kMaxMapBytes = 1 << 20;

// Wipes the cells filled so far and returns false, so a check can refuse in one statement.
bool Refuse(GroundMap& map, std::string& error, std::string reason) {
  map = GroundMap{};
  error = std::move(reason);
  return false;
}
}  // namespace

bool ParseGroundMap(const std::string& text, GroundMap& map, std::string& error) {
  map = GroundMap{};
  constexpr int kCells = kMapRows * kMapColumns;
  int cell = 0, line = 1, line_digits = 0;
  for (char c : text) {
    if (c == '0' || c == '1') {
      if (cell == kCells) return Refuse(map, error, "more than 960 rows of 20 cells");
      // Cell 45 lands in row 2, column 5: 45 / 20 and 45 % 20.
      map.cells[cell / kMapColumns][cell % kMapColumns] = uint8_t(c - '0');
      ++cell;
      ++line_digits;
    } else if (c == '\n') {
      // A row cut or lengthened by one cell would shift every row after it.
      if (line_digits % kMapColumns != 0)
        return Refuse(map, error,
                      "line " + std::to_string(line) + " holds " + std::to_string(line_digits) +
                          " cells, not whole rows of 20");
      ++line;
      line_digits = 0;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      return Refuse(map, error,
                    "line " + std::to_string(line) + " holds a character other than 0 and 1");
    }
  }
  // Too many cells were refused inside the loop, so just a shortfall is left to test.
  if (cell < kCells)
    return Refuse(map, error,
                  "only " + std::to_string(cell) + " of the 19200 cells (960 rows of 20)");
  if (line_digits % kMapColumns != 0)
    return Refuse(map, error, "the last line holds a part of a row");
  for (int r = 0; r < kMapRows; ++r) {
    const uint8_t* row = map.cells[r];
    // One free cell in columns 4 to 15 lets a row pass.
    if (std::all_of(row + kMapFirstPlayColumn, row + kMapLastPlayColumn + 1,
                    [](uint8_t v) { return v == 1; }))
      return Refuse(map, error, "row " + std::to_string(r + 1) + " is solid across the playfield");
  }
  return true;
}

bool ReadGroundMap(const std::string& path, GroundMap& map, std::string* error) {
  map = GroundMap{};
  std::string reason;
  std::vector<uint8_t> bytes;
  // Asks for one byte over the limit, so the size test can tell too large from just fitting.
  bool ok = ReadRegularFile(path, kMaxMapBytes + 1, bytes, reason) == FileRead::kRead;
  if (ok && bytes.size() > kMaxMapBytes) {
    reason = "larger than any ground map";
    ok = false;
  }
  ok = ok && ParseGroundMap(std::string(bytes.begin(), bytes.end()), map, reason);
  if (!ok && error) *error = reason;
  return ok;
}
