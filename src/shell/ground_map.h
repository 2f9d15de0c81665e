// Ground map: the 960 x 20 grid of solid cells the ship, its shots and the
// enemy bullets collide with, read once at start-up from "mapdata\mapdata1.cl".
#pragma once

#include <cstdint>
#include <string>

constexpr int kMapRows = 960;
constexpr int kMapColumns = 20;

// The cell the start-up check reads. Row 0 lies above every position any
// stage ever scrolls the map to (the highest the map ever climbs leaves rows
// 0..79 off screen), and column 0 is under the left panel, so the cell never
// touches play: the generated map keeps it solid to prove the file is ours and
// whole enough to have been read from its first row.
constexpr int kMapProbeRow = 0;
constexpr int kMapProbeColumn = 0;

struct GroundMap {
  uint8_t cells[kMapRows][kMapColumns] = {};
};

// Reads the first 19200 '0'/'1' characters of the file in order, skipping
// every other character. Cells past the end of a short file, or all cells of
// a missing file, stay free (0). Returns false when the file cannot be opened.
bool ReadGroundMap(const std::string& path, GroundMap& map);
