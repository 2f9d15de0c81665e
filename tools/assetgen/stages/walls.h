// Stage 3's ruin walls: which cells of each band image ("hibmp\3haika.bmp"
// to "hibmp\3haikh.bmp") hold a standing wall, and which band slot shows
// which image. The band art (stages/bands.cpp) draws its walls from this
// plan and the ground map (stages/ground_map.cpp) stamps the same plan into its
// solid cells, so what stage 3 shows and what it collides with are one list.
//
// Why the walls may only stand in the outermost playfield column on either
// side is the ground map's story; see the comment at the top of
// stages/ground_map.cpp.
#pragma once

#include <array>

namespace assetgen::stages {

// A band image is 384 x 480: twelve 32-pixel map cells across (the playfield
// columns 4..15) and fifteen rows down.
constexpr int kCell = 32;
constexpr int kBandWidth = 384;
constexpr int kBandHeight = 480;
constexpr int kBandCellColumns = kBandWidth / kCell;  // 12
constexpr int kBandCellRows = kBandHeight / kCell;    // 15
constexpr int kFirstPlayfieldColumn = 4;              // map column of band column 0
constexpr int kBandImages = 8;                        // 'a' .. 'h'

// The only map columns a wall may occupy: x 128..160 and 480..512 on screen.
constexpr int kLeftWallColumn = kFirstPlayfieldColumn;
constexpr int kRightWallColumn = kFirstPlayfieldColumn + kBandCellColumns - 1;

// True when cell (row, column) of band image `letter` ('a'..'h') is a wall;
// row 0 is the image's top row of cells, column 0 its left one.
bool BandWall(char letter, int row, int column);

// The band layer's slots that hold an image, and which one.
struct BandSlot {
  int slot;
  char letter;
};
constexpr std::array<BandSlot, 11> kBandSlots = {{{2, 'a'},
                                                  {3, 'g'},
                                                  {4, 'b'},
                                                  {5, 'h'},
                                                  {12, 'c'},
                                                  {13, 'd'},
                                                  {14, 'a'},
                                                  {15, 'h'},
                                                  {16, 'g'},
                                                  {17, 'e'},
                                                  {18, 'f'}}};

// The band layer draws slot s with its top at screen y (63 - s) x 480 +
// map_offset, and the ground map puts map row r at screen y 32 r +
// map_offset, so slot s lies exactly over map rows 15 (63 - s) onwards.
constexpr int SlotFirstMapRow(int slot) { return (63 - slot) * kBandCellRows; }

}  // namespace assetgen::stages
