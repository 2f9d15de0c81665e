// Stage 3's ruin walls: the wall plan of each band image.
//
// Each plan is the image seen cell by cell, top row first: '#' a standing
// wall, '.' open street. Walls keep to the outer columns (see
// stages/ground_map.cpp) and leave the first and last row of every image open: the
// same image follows different neighbours ('a' sits under 'g' in one place
// and under 'h' in another, and the band after 'h' or 'f' is empty), so no
// wall may run across an image's top or bottom edge.
#include "stages/walls.h"

#include <stdexcept>
#include <string>

namespace assetgen::stages {
namespace {

using Plan = std::array<const char*, kBandCellRows>;

// clang-format off
constexpr std::array<Plan, kBandImages> kPlans = {{
    // a: two short blocks a side, staggered so the street zig-zags.
    {"............", "...........#", "#..........#", "#..........#", "#...........",
     "#...........", "............", "...........#", "...........#", "#..........#",
     "#..........#", "#..........#", "#...........", "............", "............"},
    // b: a long facade on the left, two blocks on the right.
    {"............", "#...........", "#...........", "#...........", "#..........#",
     "#..........#", "#..........#", "#...........", "............", "............",
     "...........#", "...........#", "...........#", "...........#", "............"},
    // c: a long facade on the right, broken on the left.
    {"............", "...........#", "...........#", "#..........#", "#..........#",
     "...........#", "...........#", "#..........#", "#..........#", "#..........#",
     "#...........", "#...........", "#...........", "............", "............"},
    // d
    {"............", "#...........", "#..........#", "...........#", "...........#",
     "#...........", "#...........", "#...........", "#..........#", "#..........#",
     "#..........#", "#...........", "#...........", "#...........", "............"},
    // e
    {"............", "...........#", "#..........#", "#...........", "#...........",
     "#...........", "#..........#", "#..........#", "#..........#", "#..........#",
     "#..........#", "...........#", "...........#", "...........#", "............"},
    // f
    {"............", "#...........", "#...........", "#..........#", "#..........#",
     "...........#", "...........#", "...........#", "#..........#", "#..........#",
     "...........#", "...........#", "...........#", "............", "............"},
    // g
    {"............", "...........#", "...........#", "...........#", "#..........#",
     "#..........#", "#...........", "#...........", "#...........", "............",
     "...........#", "...........#", "...........#", "............", "............"},
    // h
    {"............", "#...........", "#..........#", "#..........#", "...........#",
     "...........#", "#..........#", "#..........#", "...........#", "............",
     "............", "#...........", "#...........", "#...........", "............"},
}};
// clang-format on

// The rules above, checked once so a mistyped plan stops the generator
// instead of shipping a wall the other stages cannot show.
bool CheckPlans() {
  for (int i = 0; i < kBandImages; ++i) {
    const std::string name = std::string("wall plan ") + char('a' + i);
    for (int row = 0; row < kBandCellRows; ++row) {
      const std::string line = kPlans[size_t(i)][size_t(row)];
      if (line.size() != size_t(kBandCellColumns)) throw std::logic_error(name + ": row width");
      for (int column = 0; column < kBandCellColumns; ++column) {
        const char c = line[size_t(column)];
        if (c != '#' && c != '.') throw std::logic_error(name + ": unknown cell");
        const bool outer = column == 0 || column == kBandCellColumns - 1;
        const bool edge_row = row == 0 || row == kBandCellRows - 1;
        if (c == '#' && (!outer || edge_row)) {
          throw std::logic_error(name + ": wall outside the outer columns or on an edge row");
        }
      }
    }
  }
  return true;
}

}  // namespace

bool BandWall(char letter, int row, int column) {
  static const bool checked = CheckPlans();
  (void)checked;
  const int index = letter - 'a';
  if (index < 0 || index >= kBandImages) throw std::out_of_range("no band image of that letter");
  if (row < 0 || row >= kBandCellRows || column < 0 || column >= kBandCellColumns) return false;
  return kPlans[size_t(index)][size_t(row)][column] == '#';
}

}  // namespace assetgen::stages
