// The generated ground map against the pictures that must show its walls:
// the probe cell, the rows stages 4 and 5 keep on screen, and stage 3's ruin
// bands scrolled exactly as the band layer scrolls them, pixel by pixel
// against the cells the ship collides with, both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"
#include "shell/ground_map.h"

namespace {

GroundMap LoadMap() {
  GroundMap map;
  EXPECT_TRUE(ReadGroundMap(kBuildDir + "/mapdata/mapdata1.cl", map));
  return map;
}

bool Solid(const GroundMap& map, int row, int column) {
  if (row < 0 || row >= kMapRows || column < 0 || column >= kMapColumns) return false;
  return map.cells[row][column] != 0;
}

// The cell under a screen point, as the terrain collision finds it: both
// divisions truncate toward zero.
bool SolidAt(const GroundMap& map, double x, double y, float map_offset) {
  const int column = int(std::trunc(x)) / 32;
  const int row = int(std::trunc(y - double(map_offset))) / 32;
  return Solid(map, row, column);
}

TEST(GeneratedGroundMap, TheProbeCellIsSolidAndTheRowsStagesFourAndFiveShowAreOpen) {
  const GroundMap map = LoadMap();
  EXPECT_EQ(map.cells[kMapProbeRow][kMapProbeColumn], 1);
  // map_offset -30240 puts map y 30240..30720 on screen: rows 945..959.
  for (int row = 945; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      EXPECT_EQ(map.cells[row][column], 0) << "row " << row << " column " << column;
    }
  }
}

TEST(GeneratedGroundMap, HasWallsForStageThreeToShow) {
  // An empty map would pass every agreement test below; the ruins are
  // meant to be walls.
  const GroundMap map = LoadMap();
  int solid = 0;
  for (int row = 80; row < 950; ++row) {
    for (int column = 4; column < 16; ++column) solid += map.cells[row][column];
  }
  EXPECT_GT(solid, 100);
}

TEST(GeneratedGroundMap, WallsStandOnlyInTheOuterPlayfieldColumns) {
  // Stages 1 and 2 draw their rock only in map columns 4 and 15, and stage
  // 3's ruins line its avenue there. Under the side panels a wall would be
  // invisible yet still reachable by a ship pressed against the playfield's
  // edge.
  const GroundMap map = LoadMap();
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      if (row == kMapProbeRow && column == kMapProbeColumn) continue;
      if (column == 4 || column == 15) continue;
      EXPECT_EQ(map.cells[row][column], 0) << "row " << row << " column " << column;
    }
  }
}

// ---- stage 3: the bands against the map ----------------------------------

// Which band slot holds which image once stage 3 has loaded them.
const std::map<int, char> kSlots = {{2, 'a'},  {3, 'g'},  {4, 'b'},  {5, 'h'},
                                    {12, 'c'}, {13, 'd'}, {14, 'a'}, {15, 'h'},
                                    {16, 'g'}, {17, 'e'}, {18, 'f'}};

class StageThreeBands : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (char letter = 'a'; letter <= 'h'; ++letter) {
      Image img;
      std::string error;
      ASSERT_TRUE(LoadBitmapFile(kBuildDir + "/hibmp/3haik" + letter + ".bmp", img, error))
          << letter << ": " << error;
      ASSERT_EQ(img.w, 384);
      ASSERT_EQ(img.h, 480);
      bands_[letter - 'a'] = std::move(img);
    }
    map_ = LoadMap();
  }

  // The band image drawn over screen pixel (x, y) at this map_offset, as
  // the band layer draws its two slots, or nullptr; (bx, by) its pixel.
  static const Image* BandAt(float map_offset, int x, int y, int& bx, int& by) {
    const int pos = int(map_offset / 480);  // truncated toward zero
    const struct {
      int slot, top;
    } draws[2] = {{pos + 62, int(float(1 - pos) * 480 + map_offset)},
                  {pos + 63, int(float(-pos) * 480 + map_offset)}};
    // The second draw lies over the first where they meet.
    for (int i = 1; i >= 0; --i) {
      const auto found = kSlots.find(draws[i].slot);
      if (found == kSlots.end()) continue;
      if (y < draws[i].top || y >= draws[i].top + 480 || x < 128 || x >= 512) continue;
      bx = x - 128;
      by = y - draws[i].top;
      return &bands_[found->second - 'a'];
    }
    return nullptr;
  }

  static Image bands_[8];
  static GroundMap map_;
};

Image StageThreeBands::bands_[8];
GroundMap StageThreeBands::map_;

TEST_F(StageThreeBands, EverySolidCellOnScreenIsCoveredByAWall) {
  // The whole stage: from the first update (-29920 plus one step) to the
  // hold at -2560, in steps that land on every fraction of a pixel.
  int checked = 0;
  for (double offset = -29920.0; offset <= -2560.0; offset += 7.31) {
    const float map_offset = float(offset);
    for (int y = 0; y < 480; ++y) {
      // Only the pixels of solid cells matter here; find them column by
      // column rather than asking for every pixel.
      for (int x = 128; x < 512; ++x) {
        if (!SolidAt(map_, x + 0.5, y + 0.5, map_offset)) {
          x += 31 - (x % 32);
          continue;
        }
        ++checked;
        int bx = 0, by = 0;
        const Image* band = BandAt(map_offset, x, y, bx, by);
        ASSERT_NE(band, nullptr) << "a solid cell with no band over it, screen " << x << "," << y
                                 << " at map_offset " << map_offset;
        ASSERT_NE(band->Row(by)[bx], 0u) << "an invisible wall at screen " << x << "," << y
                                         << " (band pixel " << bx << "," << by
                                         << ") at map_offset " << map_offset;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(StageThreeBands, WallsStandOnlyOnSolidCellsAndCastOnlyAFlatShadow) {
  // Band pixel (x, y) of slot s lies over map cell (15 (63 - s) + y / 32,
  // 4 + x / 32). A ruin may reach 2 pixels past its cells (it must cover
  // them wherever the whole-pixel placement puts it); beyond that the band
  // draws nothing but the wall's shadow on the street, one flat dark tone a
  // player does not take for a wall, and that within a few pixels.
  constexpr int kReach = 2, kShadowReach = 8;
  for (const auto& [slot, letter] : kSlots) {
    SCOPED_TRACE(std::string("slot ") + std::to_string(slot) + " image " + letter);
    const Image& band = bands_[letter - 'a'];
    const int first_row = 15 * (63 - slot);
    // Each pixel's distance (in whole pixels, the larger of the two axes)
    // from the nearest solid cell, up to kShadowReach + 1.
    std::vector<int> distance(size_t(384 * 480), kShadowReach + 1);
    for (int r = 0; r < 15; ++r) {
      for (int c = 0; c < 12; ++c) {
        if (!Solid(map_, first_row + r, 4 + c)) continue;
        for (int y = std::max(0, r * 32 - kShadowReach); y < std::min(480, r * 32 + 32 + kShadowReach); ++y) {
          for (int x = std::max(0, c * 32 - kShadowReach); x < std::min(384, c * 32 + 32 + kShadowReach); ++x) {
            const int dx = std::max({0, c * 32 - x, x - (c * 32 + 31)});
            const int dy = std::max({0, r * 32 - y, y - (r * 32 + 31)});
            int& d = distance[size_t(y * 384 + x)];
            d = std::min(d, std::max(dx, dy));
          }
        }
      }
    }
    // The colours drawn past the walls' reach: their darkest and brightest
    // channel values (a shadow's soft edge may round a level either way).
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    int stray = 0, shadow = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 384; ++x) {
        const uint32_t p = band.Row(y)[x];
        const int d = distance[size_t(y * 384 + x)];
        if (p == 0 || d <= kReach) continue;
        ++shadow;
        stray += d > kShadowReach;
        for (int k = 0; k < 3; ++k) {
          const int v = int((p >> (16 - 8 * k)) & 0xFF);
          lo[k] = std::min(lo[k], v);
          hi[k] = std::max(hi[k], v);
        }
      }
    }
    EXPECT_EQ(stray, 0);
    if (shadow == 0) continue;
    for (int k = 0; k < 3; ++k) EXPECT_LE(hi[k] - lo[k], 2) << "channel " << k;
    EXPECT_LT((0.2126 * hi[0] + 0.7152 * hi[1] + 0.0722 * hi[2]) / 255, 0.12);
  }
}

TEST_F(StageThreeBands, SlotsShowingTheSameImageLieOverTheSameWalls) {
  // 'a', 'g' and 'h' are each loaded into two slots.
  for (const auto& [slot, letter] : kSlots) {
    for (const auto& [other, other_letter] : kSlots) {
      if (other <= slot || other_letter != letter) continue;
      for (int r = 0; r < 15; ++r) {
        for (int c = 4; c < 16; ++c) {
          EXPECT_EQ(Solid(map_, 15 * (63 - slot) + r, c), Solid(map_, 15 * (63 - other) + r, c))
              << "image " << letter << " in slots " << slot << " and " << other << ", row " << r;
        }
      }
    }
  }
}

}  // namespace
