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

// The map columns under the playfield (x 128..512, 32 pixels a cell).
constexpr int kMapFirstPlayColumn = 4;
constexpr int kMapLastPlayColumn = 15;

struct GroundMap {
  uint8_t cells[kMapRows][kMapColumns] = {};
};

// Reads the map from its text: the '0'/'1' characters in file order, 20 to a
// row. Spaces, tabs and line breaks between them are skipped, so rows may
// share a line or stand one to a line, but the map must be whole: exactly
// 960 x 20 cells, every line a whole number of rows, no other character, and
// no row solid across the whole playfield (the ship could never get past
// it). Returns false with a one-line reason otherwise, leaving every cell
// free.
bool ParseGroundMap(const std::string& text, GroundMap& map, std::string& error);

// Reads and parses the map file; a missing file fails like a malformed one,
// with its reason in *error when asked for.
bool ReadGroundMap(const std::string& path, GroundMap& map, std::string* error = nullptr);
