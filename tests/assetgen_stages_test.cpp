// The generated stage art, read back the way the game reads it: every file's
// size and tile grid, the terrain tiles joining wherever the band sequence
// puts one above another, the layers repeating without a seam, backgrounds
// kept dark and calm alone and layered as the stages draw them, the boss
// parts animating in loops and sitting on their bodies where the
// compositions place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"
#include "platform/canvas.h"
#include "platform/png_file.h"
#include "stage/stage_backdrop.h"

namespace {

// ---- sizes and tiles -------------------------------------------------------

struct ArtFile {
  std::string path;
  int tile_w, tile_h, columns, rows, count;
  double min_lit;  // the share of every tile that carries art
};

std::vector<ArtFile> AllFiles() {
  std::vector<ArtFile> files = {
      {"hibmp/stage1all.bmp", 384, 512, 4, 2, 8, 0.99},
      {"hibmp/stage2all.bmp", 384, 512, 4, 2, 8, 0.99},
      {"hibmp/stage3all.bmp", 384, 512, 4, 2, 8, 0.99},
      {"hibmp/stage4all.bmp", 384, 512, 2, 4, 8, 0.99},
      {"hibmp/stage5all.bmp", 384, 512, 4, 2, 8, 0.5},
      {"bmp/kumoall.bmp", 512, 512, 1, 1, 1, 0.3},
      {"bmp/kumoall2.bmp", 512, 512, 1, 1, 1, 0.3},
      {"bmp/kumoall3.bmp", 512, 512, 1, 1, 1, 0.1},
      {"bmp/kumoall4.bmp", 512, 512, 1, 1, 1, 0.1},
      {"bmp/blue.bmp", 512, 512, 2, 1, 2, 0.3},
      {"bmp/red.bmp", 512, 512, 2, 1, 2, 0.3},
      {"bmp/stars.bmp", 512, 512, 2, 1, 2, 0.0005},
      {"bmp/backlight.bmp", 512, 512, 1, 1, 1, 0.1},
      {"enbmp/bossapartse.bmp", 128, 256, 1, 1, 1, 0.1},
      {"enbmp/bosse2.bmp", 128, 256, 1, 1, 1, 0.1},
      {"dzb/bosson.bmp", 135, 90, 1, 5, 5, 0.99},
      // The rock fills every pixel of its cell: a solid cell is rock all over.
      {"hibmp/stage1rock.bmp", 32, 32, 2, 4, 8, 1.0},
      {"hibmp/stage2rock.bmp", 32, 32, 2, 4, 8, 1.0},
  };
  for (char c = 'a'; c <= 'h'; ++c) {
    files.push_back({std::string("hibmp/3haik") + c + ".bmp", 384, 480, 1, 1, 1, 0.02});
  }
  const char* parts[5] = {"abcd", "ab", "ab", "ab", "ab"};
  for (int boss = 0; boss < 5; ++boss) {
    const std::string name = std::string("enbmp/boss") + char('a' + boss);
    files.push_back({name + ".bmp", 256, 256, 1, 1, 1, 0.25});
    for (const char* p = parts[boss]; *p; ++p) {
      files.push_back({name + "parts" + *p + ".bmp", 64, 64, 4, 2, 8, 0.08});
    }
  }
  return files;
}

TEST(GeneratedStageArt, EachFileHasItsSizeAndArtInEveryTile) {
  for (const ArtFile& f : AllFiles()) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.w, f.tile_w * f.columns);
    ASSERT_EQ(img.h, f.tile_h * f.rows);
    for (int i = 0; i < f.count; ++i) {
      const Image tile = TileOf(img, f.tile_w, f.tile_h, f.columns, i);
      EXPECT_GE(LitCount(tile), int(f.min_lit * f.tile_w * f.tile_h)) << "tile " << i;
    }
  }
}

// ---- terrain -----------------------------------------------------------------

struct Rgb3 {
  int r, g, b;
};
Rgb3 Px(const Image& img, int x, int y) {
  const uint32_t p = img.Row(y)[x];
  return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}
double Luminance(Rgb3 c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }
// How colourful a pixel is: the spread of its channels (0 grey, 1 pure
// hue). Unlike saturation it stays small for dark tints, which read as grey.
double Chroma(Rgb3 c) { return (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b})) / 255.0; }

// Summed difference between row ya of a and row yb of b, compared four
// pixels at a time so that the ground's fine grain does not hide a seam.
long RowDiff(const Image& a, int ya, const Image& b, int yb) {
  long d = 0;
  for (int x = 0; x + 4 <= a.w; x += 4) {
    int dr = 0, dg = 0, db = 0;
    for (int k = 0; k < 4; ++k) {
      const Rgb3 p = Px(a, x + k, ya), q = Px(b, x + k, yb);
      dr += p.r - q.r;
      dg += p.g - q.g;
      db += p.b - q.b;
    }
    d += std::abs(dr) + std::abs(dg) + std::abs(db);
  }
  return d;
}

struct Terrain {
  int stage;
  int columns, count;
  // Which tile pair band b shows, or -1 when the band is never drawn.
  int (*pair)(int band);
};

const Terrain kTerrains[] = {
    {1, 4, 8, [](int b) { return b < 10 ? 0 : b < 20 ? 1 : b < 24 ? 2 : 3; }},
    {2, 4, 8,
     [](int b) {
       return b < 6 ? 0 : b < 10 ? 1 : b < 28 ? 2 : b < 30 ? 3 : b < 32 ? 1 : 2;
     }},
    // Stages 3 and 4 string their stretches together by rule, not by table.
    {3, 4, 8, [](int b) { return TerrainPair(3, b); }},
    {4, 2, 8, [](int b) { return TerrainPair(4, b); }},
    {5, 4, 8,
     [](int b) {
       return b < 8 ? 0 : b < 10 ? 1 : b < 14 ? 2 : b < 16 ? 3 : b < 23 ? 0 : -1;
     }},
};

std::vector<Image> TerrainTiles(const Terrain& t) {
  const Image all = LoadArt("hibmp/stage" + std::to_string(t.stage) + "all.bmp");
  std::vector<Image> tiles;
  if (all.w != 384 * t.columns) return tiles;
  for (int i = 0; i < t.count; ++i) tiles.push_back(TileOf(all, 384, 512, t.columns, i));
  return tiles;
}

TEST(GeneratedTerrain, TilesJoinWhereverTheBandSequencePutsOneAboveAnother) {
  // Band b + 1 is drawn 512 pixels above band b, and band b shows tile
  // 2 pair(b) + b mod 2: so within a pair the odd tile sits on the even one
  // and the even one on the odd (the loop), and where the sequence moves to
  // another pair, that pair's even tile sits on this one's odd tile.
  for (const Terrain& t : kTerrains) {
    SCOPED_TRACE("stage " + std::to_string(t.stage));
    const std::vector<Image> tiles = TerrainTiles(t);
    ASSERT_EQ(int(tiles.size()), t.count);
    std::vector<std::pair<int, int>> joins;  // (upper, lower)
    for (int b = 0; b < 60; ++b) {
      if (t.pair(b) < 0 || t.pair(b + 1) < 0) continue;
      const std::pair<int, int> j{2 * t.pair(b + 1) + (b + 1) % 2, 2 * t.pair(b) + b % 2};
      if (std::find(joins.begin(), joins.end(), j) == joins.end()) joins.push_back(j);
    }
    ASSERT_FALSE(joins.empty());
    for (const auto& [upper, lower] : joins) {
      SCOPED_TRACE("tile " + std::to_string(upper) + " above tile " + std::to_string(lower));
      const Image& a = tiles[size_t(upper)];
      const Image& b = tiles[size_t(lower)];
      // How much neighbouring rows differ just either side of the join.
      long local = 0;
      for (int k = 1; k <= 8; ++k) {
        local = std::max(local, RowDiff(a, 511 - k, a, 512 - k));
        local = std::max(local, RowDiff(b, k - 1, b, k));
      }
      const long join = RowDiff(a, 511, b, 0);
      EXPECT_LE(join, local + local / 4) << "join " << join << ", rows nearby up to " << local;
    }
  }
}

TEST(GeneratedTerrain, StaysDarkCalmAndLessSaturatedThanWhatCanHurt) {
  for (const Terrain& t : kTerrains) {
    const std::vector<Image> tiles = TerrainTiles(t);
    ASSERT_EQ(int(tiles.size()), t.count);
    for (int i = 0; i < t.count; ++i) {
      SCOPED_TRACE("stage " + std::to_string(t.stage) + " tile " + std::to_string(i));
      const Image& tile = tiles[size_t(i)];
      // Histograms in hundredths, for the percentiles.
      std::vector<int> lum(101, 0), chroma(101, 0);
      double mean = 0, mean_chroma = 0;
      for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 384; ++x) {
          const Rgb3 c = Px(tile, x, y);
          mean += Luminance(c);
          mean_chroma += Chroma(c);
          ++lum[size_t(std::lround(Luminance(c) * 100))];
          ++chroma[size_t(std::lround(Chroma(c) * 100))];
        }
      }
      const int n = 384 * 512;
      mean /= n;
      mean_chroma /= n;
      auto percentile = [n](const std::vector<int>& h, int p) {
        int seen = 0;
        for (size_t i = 0; i < h.size(); ++i) {
          seen += h[i];
          if (seen * 100 >= p * n) return double(i) / 100;
        }
        return 1.0;
      };
      EXPECT_LE(percentile(lum, 98), 0.5) << "bright ground would drown bullets";
      EXPECT_LE(mean, 0.45);
      // Bullets are pure hues (0.7 and up); the ground stays muted.
      EXPECT_LE(mean_chroma, 0.25);
      EXPECT_LE(percentile(chroma, 98), 0.45);
      if (t.stage != 5) {  // stage 5 opens onto space, which is black
        EXPECT_GE(mean, 0.15);
        EXPECT_GE(percentile(lum, 2), 0.07);
      }
    }
  }
}

// How different two tiles look, in levels: the mean over 8 x 8 blocks of the
// difference of their average colours, so the finishing grain cancels out.
double BlockDiff(const Image& a, const Image& b) {
  double sum = 0;
  int blocks = 0;
  for (int by = 0; by + 8 <= a.h; by += 8) {
    for (int bx = 0; bx + 8 <= a.w; bx += 8) {
      int d[3] = {0, 0, 0};
      for (int y = by; y < by + 8; ++y) {
        for (int x = bx; x < bx + 8; ++x) {
          const Rgb3 p = Px(a, x, y), q = Px(b, x, y);
          d[0] += p.r - q.r;
          d[1] += p.g - q.g;
          d[2] += p.b - q.b;
        }
      }
      sum += (std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2])) / (3.0 * 64);
      ++blocks;
    }
  }
  return sum / blocks;
}

TEST(GeneratedTerrain, StagesThreeAndFourNeverShowTheSameStretchTwiceInARow) {
  // The screen shows two bands at a time; if the 1024 pixels of ground that
  // scroll by next look like the 1024 that just did, the player sees the
  // ground loop. Every two-band stretch of the run must differ from the one
  // after it by more than a few levels on average.
  for (const Terrain& t : kTerrains) {
    if (t.stage != 3 && t.stage != 4) continue;
    SCOPED_TRACE("stage " + std::to_string(t.stage));
    const std::vector<Image> tiles = TerrainTiles(t);
    ASSERT_EQ(int(tiles.size()), t.count);
    auto tile = [&](int band) -> const Image& { return tiles[size_t(2 * t.pair(band) + band % 2)]; };
    for (int b = 0; b < 80; ++b) {
      const double d = (BlockDiff(tile(b), tile(b + 2)) + BlockDiff(tile(b + 1), tile(b + 3))) / 2;
      EXPECT_GE(d, 4.0) << "bands " << b << ".." << b + 1 << " come again at " << b + 2 << ".." << b + 3;
    }
  }
}

TEST(GeneratedTerrain, StageThreeHasNeonSignsLargeEnoughToReadAsSigns) {
  // The city's neon is teal and magenta. A sign is a cluster of such pixels
  // (letters a few pixels apart count as one) at least 24 pixels long with
  // 80 pixels of lit tube: specks and single bars do not read as signs.
  // Every tile of the city shows at least two.
  const Image all = LoadArt("hibmp/stage3all.bmp");
  ASSERT_GT(all.w, 0);
  auto neon = [](Rgb3 c) {
    const double l = Luminance(c);
    const bool teal = c.g >= c.r + 50 && c.b >= c.r + 40 && l >= 0.2;
    const bool magenta = c.r >= c.g + 60 && c.b >= c.g + 50 && l >= 0.15;
    return teal || magenta;
  };
  const int columns = all.w / 384, tiles = columns * (all.h / 512);
  for (int i = 0; i < tiles; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    const Image tile = TileOf(all, 384, 512, columns, i);
    std::vector<char> lit(size_t(384 * 512)), seen(size_t(384 * 512), 0);
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 384; ++x) lit[size_t(y * 384 + x)] = neon(Px(tile, x, y));
    int signs = 0, largest = 0;
    for (int start = 0; start < 384 * 512; ++start) {
      if (!lit[size_t(start)] || seen[size_t(start)]) continue;
      std::vector<int> todo{start};
      seen[size_t(start)] = 1;
      int n = 0, x0 = 384, x1 = 0, y0 = 512, y1 = 0;
      while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        const int x = p % 384, y = p / 384;
        ++n;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        for (int dy = -2; dy <= 2; ++dy) {
          for (int dx = -2; dx <= 2; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || nx >= 384 || ny < 0 || ny >= 512) continue;
            const size_t q = size_t(ny * 384 + nx);
            if (lit[q] && !seen[q]) {
              seen[q] = 1;
              todo.push_back(int(q));
            }
          }
        }
      }
      const int length = std::max(x1 - x0, y1 - y0) + 1;
      largest = std::max(largest, length);
      signs += length >= 24 && n >= 80;
    }
    EXPECT_GE(signs, 2) << "the longest neon is " << largest << " px";
  }
}

TEST(GeneratedTerrain, StagesOneAndTwoShowOnlyAFlatVergeAtTheEdges) {
  // Stages 1 and 2 scroll the ground map at another speed than their
  // terrain, so the game draws the rock on its solid cells itself and the
  // tiles must show no wall of their own: at the edges (screen x 128..160
  // and 480..512) a verge that is the same all the way down, nothing on it
  // that could read as rock or slide against the rock standing on it. Only
  // the finishing grain (+-3 levels) varies down a column.
  for (const Terrain& t : kTerrains) {
    if (t.stage > 2) continue;
    const std::vector<Image> tiles = TerrainTiles(t);
    ASSERT_EQ(int(tiles.size()), t.count);
    for (int i = 0; i < t.count; ++i) {
      SCOPED_TRACE("stage " + std::to_string(t.stage) + " tile " + std::to_string(i));
      int varying = 0;
      for (int x : {0, 5, 10, 15, 20, 25, 30, 31, 352, 353, 358, 363, 368, 373, 378, 383}) {
        Rgb3 lo{255, 255, 255}, hi{0, 0, 0};
        for (int y = 0; y < 512; ++y) {
          const Rgb3 c = Px(tiles[size_t(i)], x, y);
          lo = {std::min(lo.r, c.r), std::min(lo.g, c.g), std::min(lo.b, c.b)};
          hi = {std::max(hi.r, c.r), std::max(hi.g, c.g), std::max(hi.b, c.b)};
        }
        varying += std::max({hi.r - lo.r, hi.g - lo.g, hi.b - lo.b}) > 8;
      }
      EXPECT_EQ(varying, 0);
    }
  }
}

// Built-up daylight ground (the concrete of stage 1's bases, stage 2's
// coast, stage 4's hull plates) never shows a blank slab: a grey stretch
// the size of a small enemy with nothing on it but the finishing grain
// reads as a placeholder. Concrete carries its joints, stains and wear.
// Measured in 32 x 32 windows, 8 pixels apart: one that is grey (mean
// chroma under 0.08) must vary in luminance by more than the grain alone
// gives (+-3 levels: a deviation near 0.007). Stages 1 and 2 leave their
// verges out (the game stands its rock there); stage 3's night ground and
// stage 5's space are dark and plain by design.
TEST(GeneratedTerrain, DaylightGroundShowsNoBlankSlab) {
  constexpr int kWindow = 32;
  for (const Terrain& t : kTerrains) {
    if (t.stage == 3 || t.stage == 5) continue;
    const int x0 = t.stage <= 2 ? 32 : 0, x1 = t.stage <= 2 ? 352 : 384;
    const std::vector<Image> tiles = TerrainTiles(t);
    ASSERT_EQ(int(tiles.size()), t.count);
    for (int i = 0; i < t.count; ++i) {
      SCOPED_TRACE("stage " + std::to_string(t.stage) + " tile " + std::to_string(i));
      const Image& tile = tiles[size_t(i)];
      int blank = 0;
      std::string first;
      for (int y = 0; y + kWindow <= 512; y += 8) {
        for (int x = x0; x + kWindow <= x1; x += 8) {
          double sum = 0, sum2 = 0, chroma = 0;
          for (int wy = y; wy < y + kWindow; ++wy) {
            for (int wx = x; wx < x + kWindow; ++wx) {
              const Rgb3 c = Px(tile, wx, wy);
              sum += Luminance(c);
              sum2 += Luminance(c) * Luminance(c);
              chroma += Chroma(c);
            }
          }
          constexpr double n = kWindow * kWindow;
          const double spread = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
          if (chroma / n < 0.08 && spread < 0.015) {
            if (blank++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
          }
        }
      }
      EXPECT_EQ(blank, 0) << "blank grey windows, the first at " << first;
    }
  }
}

TEST(GeneratedTerrain, EdgeRockJoinsDownARunAndStandsOutOfItsVerge) {
  for (int stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const Image sheet = LoadArt("hibmp/stage" + std::to_string(stage) + "rock.bmp");
    ASSERT_EQ(sheet.w, 64);
    ASSERT_EQ(sheet.h, 128);
    const Image verge = TerrainTiles(kTerrains[stage - 1])[0];
    for (int side = 0; side < 2; ++side) {
      const Image middle = TileOf(sheet, 32, 32, 2, 2 + side);
      // The middle piece stacks on itself, the top piece on the middle and
      // the middle on the bottom piece, with no step at the joins.
      const Image top = TileOf(sheet, 32, 32, 2, side), bottom = TileOf(sheet, 32, 32, 2, 4 + side);
      long local = 0;
      for (int y = 8; y < 24; ++y) local = std::max(local, RowDiff(middle, y, middle, y + 1));
      EXPECT_LE(RowDiff(middle, 31, middle, 0), 2 * local);
      EXPECT_LE(RowDiff(top, 31, middle, 0), 2 * local);
      EXPECT_LE(RowDiff(middle, 31, bottom, 0), 2 * local);
      // The rock's top is brighter than the verge beside it, so it reads as
      // standing up out of it.
      double rock = 0, ground = 0;
      for (int y = 0; y < 32; ++y) {
        for (int x = 4; x < 20; ++x) rock += Luminance(Px(middle, side == 0 ? x : 31 - x, y));
        for (int x = 4; x < 20; ++x) ground += Luminance(Px(verge, side == 0 ? x : 383 - x, y));
      }
      EXPECT_GT(rock, 1.4 * ground);
    }
  }
}

// ---- layers --------------------------------------------------------------------

TEST(GeneratedLayers, EachTileRepeatsDownTheScreenWithoutASeam) {
  // Every layer is drawn where the scroll puts it and again 512 pixels
  // above: its bottom row runs into its own top row. Only columns 128..511
  // are ever seen (the left panel covers the rest).
  const struct {
    const char* path;
    int tiles;
  } layers[] = {{"bmp/kumoall.bmp", 1},  {"bmp/kumoall2.bmp", 1}, {"bmp/kumoall3.bmp", 1},
                {"bmp/kumoall4.bmp", 1}, {"bmp/blue.bmp", 2},     {"bmp/red.bmp", 2},
                {"bmp/stars.bmp", 2}};
  for (const auto& l : layers) {
    const Image all = LoadArt(l.path);
    ASSERT_EQ(all.w, 512 * l.tiles) << l.path;
    for (int i = 0; i < l.tiles; ++i) {
      SCOPED_TRACE(std::string(l.path) + " tile " + std::to_string(i));
      const Image tile = TileOf(all, 512, 512, l.tiles, i);
      Image seen(384, 512);
      for (int y = 0; y < 512; ++y) std::copy(tile.Row(y) + 128, tile.Row(y) + 512, seen.Row(y));
      long local = 0;
      for (int k = 1; k <= 8; ++k) {
        local = std::max(local, RowDiff(seen, 511 - k, seen, 512 - k));
        local = std::max(local, RowDiff(seen, k - 1, seen, k));
      }
      EXPECT_LE(RowDiff(seen, 511, seen, 0), local + local / 4 + 8);
    }
  }
}

// ---- whole backgrounds, layered the way the stages draw them ------------------

// The stages' scroll, replayed update by update at 60 Hz: the terrain speed
// profile, the overlay windows and stage 3's band layer, as the stage
// routines run them.
double TerrainSpeed(int stage, double d) {
  double v = stage <= 2 ? 1.7 : stage == 3 ? 3.7 : stage == 4 ? 3.3 : 1.5;
  switch (stage) {
    case 1:
      if (d < 2500) v = 21.7 - d / 125;
      if (14400 <= d && d < 15400) v = (d - 14400) / 100 + 1.7;
      if (15400 <= d && d < 18000) v = 11.7;
      if (18000 <= d && d < 19000) v = (19000 - d) / 100 + 1.7;
      break;
    case 2:
      if (d < 2500) v = 21.7 - d / 125;
      if (29660 <= d && d < 44560) v = 1.1;
      if (19400 <= d && d < 20400) v = (d - 19400) / 100 + 1.7;
      if (20400 <= d && d < 28600) v = 11.7;
      if (28600 <= d && d < 29660) v = (29600 - d) / 100 + 1.7;
      if (44500 <= d && d < 44560) v = (d - 44500) / 100 + 1.1;
      if (53000 <= d && d < 53500) v = (d - 53000) / 100 + 1.7;
      if (d >= 53500) v = 6.7;
      break;
    case 3:
      if (d < 2500) v = 23.7 - d / 125;
      if (14400 <= d && d < 15400) v = (d - 14400) / 300 + 3.7;
      if (15400 <= d && d < 28600) v = 6.7;
      if (28600 <= d && d < 29660) v = (29600 - d) / 300 + 3.7;
      if (52400 <= d && d < 53400) v = (d - 52400) / 100 + 3.7;
      if (d >= 53400) v = 13.7;
      break;
    case 4:
      if (d < 2500) v = 23.3 - d / 125;
      if (14400 <= d && d < 15400) v = (d - 14400) / 100 + 3.3;
      if (15400 <= d && d < 19500) v = 13.3;
      if (19500 <= d && d < 20500) v = (d - 19500) / 100 + 13.3;
      if (20500 <= d && d < 30000) v = 23.3;
      if (30000 <= d && d < 32000) v = (32000 - d) / 100 + 3.3;
      if (52400 <= d && d < 53400) v = (d - 52400) / 50 + 3.3;
      if (d >= 53400) v = 23.3;
      break;
    case 5:
      if (d < 2500) v = 21.5 - d / 125;
      if (48400 <= d && d < 49400) v = (d - 48400) / 50 + 1.3;
      if (d >= 49400) v = 21.3;
      break;
  }
  return v;
}

struct Overlay {
  int stage;  // 0: every stage
  double after, before;
  int image;  // 0 clouds, 1 and 2 the overlay tiles, 3 and 4 the star tiles
  int mode;
  float parallax;
  double (*alpha)(double d);
};

const Overlay kOverlays[] = {
    {0, -1e9, 2550, 0, 2, 0.4f, [](double d) { return 255 - d / 10; }},
    {1, 13500, 20350, 0, 2, 0.4f, [](double d) { return d < 17800 ? (d - 13500) / 10 : 255 - (d - 17800) / 10; }},
    {2, 18500, 31550, 0, 2, 0.4f, [](double d) { return d < 29000 ? (d - 18500) / 10 : 255 - (d - 29000) / 10; }},
    {3, 14000, 30550, 0, 2, 0.4f, [](double d) { return d < 28000 ? (d - 14000) / 10 : 255 - (d - 28000) / 10; }},
    {4, 14000, 30550, 0, 2, 0.4f, [](double d) { return d < 28000 ? (d - 14000) / 10 : 255 - (d - 28000) / 10; }},
    {5, 22000, 29000, 0, 2, 0.4f,
     [](double d) { return d < 23000 ? (d - 22000) / 10 : d < 28000 ? 100 : 100 - (d - 28000) / 10; }},
    {4, 24500, 31000, 1, 3, 0.9f,
     [](double d) { return d >= 30000 ? (31000 - d) / 7 : d < 25500 ? (d - 24500) / 7 : 150; }},
    {4, 24500, 31000, 2, 2, 0.7f,
     [](double d) { return d >= 30000 ? (31000 - d) / 5 : d < 25500 ? (d - 24500) / 5 : 200; }},
    {4, 74500, 1e9, 1, 3, 0.9f, [](double d) { return d < 75500 ? (d - 74500) / 7 : 170; }},
    {4, 74500, 1e9, 2, 2, 0.7f, [](double d) { return d < 75500 ? (d - 74500) / 7 : 150; }},
    {5, 47500, 53000, 1, 2, 0.9f,
     [](double d) { return d >= 52000 ? (53000 - d) / 7 : d < 48500 ? (d - 47500) / 7 : 150; }},
    {5, 47500, 53000, 2, 2, 0.7f,
     [](double d) { return d >= 52000 ? (53000 - d) / 7 : d < 48500 ? (d - 47500) / 7 : 150; }},
    {5, 52000, 1e9, 3, 2, 1.9f, [](double d) { return d < 53000 ? (d - 52000) / 4 : 255; }},
    {5, 52000, 1e9, 4, 2, 2.5f, [](double d) { return d < 53000 ? (d - 52000) / 4 : 255; }},
};

struct StageImages {
  std::vector<Image> tiles;
  Image clouds;
  std::vector<Image> layers;  // overlay tiles 0, 1, star tiles 0, 1 (some empty)
  std::map<int, Image> bands;  // stage 3, by slot
};

StageImages LoadStage(const Terrain& t) {
  StageImages s;
  s.tiles = TerrainTiles(t);
  const char* clouds[5] = {"bmp/kumoall.bmp", "bmp/kumoall.bmp", "bmp/kumoall3.bmp", "bmp/kumoall4.bmp",
                           "bmp/kumoall2.bmp"};
  s.clouds = LoadArt(clouds[t.stage - 1]);
  s.layers.resize(4);
  auto halves = [&](const char* path, int first) {
    const Image both = LoadArt(path);
    if (both.w != 1024) return;
    s.layers[size_t(first)] = TileOf(both, 512, 512, 2, 0);
    s.layers[size_t(first + 1)] = TileOf(both, 512, 512, 2, 1);
  };
  if (t.stage == 4) halves("bmp/blue.bmp", 0);
  if (t.stage == 5) {
    halves("bmp/red.bmp", 0);
    halves("bmp/stars.bmp", 2);
  }
  if (t.stage == 3) {
    const std::pair<int, char> slots[] = {{2, 'a'},  {3, 'g'},  {4, 'b'},  {5, 'h'},  {12, 'c'}, {13, 'd'},
                                          {14, 'a'}, {15, 'h'}, {16, 'g'}, {17, 'e'}, {18, 'f'}};
    for (const auto& [slot, letter] : slots) s.bands[slot] = LoadArt(std::string("hibmp/3haik") + letter + ".bmp");
  }
  return s;
}

// A 512-pixel layer scrolled by offset / divisor, drawn where the scroll
// puts it and again 512 pixels above.
void DrawScrolled(Canvas& c, int x, float offset, float divisor, const Image* lower, const Image* upper) {
  const int k = int(std::floor(offset / (divisor * 512)));
  const int y = int(offset / divisor) - 512 * k;
  if (lower && lower->w) c.Draw(*lower, x, y, true);
  if (upper && upper->w) c.Draw(*upper, x, y - 512, true);
}

// Replays the stage from its first update to distance `until` and draws the
// background there: terrain, clouds and overlays, stage 3's bands; the side
// panels are left black, as the panels cover them.
void ComposeBackground(const Terrain& t, const StageImages& img, double until, bool machine, Canvas& c) {
  const double step = 122.52239990234375 / 60;
  double d = 0;
  float terrain = 0, speed = 0, map_offset = -30240;
  while (true) {
    const bool first = d < step;
    if (first) speed = float((t.stage <= 2 ? 1.7 : 1.0) * step / 10);
    d += step;
    if (machine && d < 56300) {
      d = 56300;
      const float jump[5] = {17254.41f, 21700.172f, 29521.7f, 51820.1f, 23168.0f};
      terrain = jump[t.stage - 1];
      if (t.stage == 3) map_offset = -20624.0f;
    }
    if (d <= step) {
      speed = float((t.stage <= 2 ? 1.7 : 3.7) * step / 10);
      map_offset = -30240;
    }
    terrain += speed;
    speed = float(TerrainSpeed(t.stage, d) * step / 10);
    if (t.stage == 3) {
      if (d <= step) map_offset = -29920;
      map_offset += float(1.7 * step / 10);
      if (map_offset >= -2560) map_offset = -2560;
    }
    if (d >= until) break;
  }
  c.SetBlend(0, 0);
  c.Clear(0);
  const int k = int(std::floor(terrain / (1.2f * 512)));
  auto tile = [&](int band) -> const Image* {
    const int pair = t.pair(band);
    return pair < 0 ? nullptr : &img.tiles[size_t(2 * pair + band % 2)];
  };
  DrawScrolled(c, 128, terrain, 1.2f, tile(k), tile(k + 1));
  for (const Overlay& o : kOverlays) {
    if ((o.stage != 0 && o.stage != t.stage) || !(o.after < d && d < o.before)) continue;
    const Image* layer = o.image == 0 ? &img.clouds : &img.layers[size_t(o.image - 1)];
    c.SetBlend(o.mode, int(o.alpha(d)));
    DrawScrolled(c, 0, terrain, o.parallax, layer, layer);
    c.SetBlend(0, 0);
  }
  if (t.stage == 3) {
    const int pos = int(map_offset / 480);
    for (const auto& [slot, top] : {std::pair<int, int>{pos + 62, int(float(1 - pos) * 480 + map_offset)},
                                    std::pair<int, int>{pos + 63, int(float(-pos) * 480 + map_offset)}}) {
      const auto band = img.bands.find(slot);
      if (band != img.bands.end()) c.Draw(band->second, 128, top, true);
    }
  }
  for (int y = 0; y < 480; ++y) {
    uint32_t* row = c.pixels() + size_t(y) * 640;
    std::fill(row, row + 128, 0u);
    std::fill(row + 512, row + 640, 0u);
  }
}

// Distances worth seeing: the approach under the clouds, the stage's own
// sections and overlay windows, the boss; and the BEAT MACHINE's start.
const std::vector<double> kShotDistances[5] = {
    {300, 6000, 16500, 26000, 42000, 60000},
    {300, 4000, 12000, 24000, 36000, 60000},
    {300, 3500, 18000, 32000, 48000, 60000},
    {300, 10000, 22000, 27000, 45000, 76000},
    {300, 12000, 25000, 40000, 49000, 50800, 52500, 60000},
};

TEST(StageBackdrop, LayeredBackgroundsStayDarkerThanTheBulletsAtEveryStageOfTheRun) {
  // With the clouds full on and the overlays added, the playfield must still
  // leave the bullets (white cores, full hues) the brightest things on
  // screen. ORVANTA_STAGE_SHOTS names a folder to write the frames to.
  const char* shots = std::getenv("ORVANTA_STAGE_SHOTS");
  Canvas canvas(640, 480);
  for (const Terrain& t : kTerrains) {
    const StageImages img = LoadStage(t);
    ASSERT_EQ(int(img.tiles.size()), t.count);
    std::vector<std::pair<double, bool>> frames;
    for (double d : kShotDistances[t.stage - 1]) frames.push_back({d, false});
    frames.push_back({58000, true});
    for (const auto& [d, machine] : frames) {
      SCOPED_TRACE("stage " + std::to_string(t.stage) + " at " + std::to_string(int(d)) +
                   (machine ? " (BEAT MACHINE)" : ""));
      ComposeBackground(t, img, d, machine, canvas);
      std::vector<int> hist(101, 0);
      for (int y = 0; y < 480; ++y) {
        for (int x = 128; x < 512; ++x) {
          const uint32_t p = canvas.Pixel(x, y);
          const Rgb3 c{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
          ++hist[size_t(std::lround(Luminance(c) * 100))];
        }
      }
      auto percentile = [&](int per_mille) {
        int seen = 0;
        for (size_t i = 0; i < hist.size(); ++i) {
          seen += hist[i];
          if (seen * 1000 >= per_mille * 384 * 480) return double(i) / 100;
        }
        return 1.0;
      };
      EXPECT_LE(percentile(950), 0.6);
      EXPECT_LE(percentile(995), 0.75);
      if (shots) {
        std::string error;
        const std::string path = std::string(shots) + "/stage" + std::to_string(t.stage) + "_" +
                                 (machine ? "machine_" : "") + std::to_string(int(d)) + ".png";
        EXPECT_TRUE(WritePngFile(path, canvas.pixels(), 640, 480, error)) << error;
      }
    }
  }
}

// ---- bosses ------------------------------------------------------------------

struct PartDraw {
  int set;       // 0 = the boss's part file "a"
  int left, top; // top-left relative to the boss's position
  bool mirrored;
  int frame_offset;
};

struct BossComposition {
  char letter;
  std::vector<PartDraw> parts;
  std::vector<std::pair<int, int>> shields;  // shield positions relative to the boss, once spread
  std::string shield_file;
};

// Where the enemy pass draws each boss's parts (top-left corners) and where
// the shields end up.
const BossComposition kBosses[5] = {
    {'a',
     {{0, -68, 48, false, 0}, {1, 4, 48, false, 0}, {2, -96, -112, false, 0}, {3, 32, -112, false, 0}},
     {{-120, -16}, {120, -16}},
     "enbmp/bossapartse.bmp"},
    {'b',
     {{0, -80, 0, false, 0}, {0, 16, 0, true, 0}, {1, -64, -32, false, 0}, {1, 0, -32, true, 0},
      {1, -116, -69, false, 0}, {1, 52, -69, true, 0}},
     {},
     ""},
    {'c',
     {{0, -96, -32, false, 0}, {0, 32, -32, true, 0}, {1, -64, -16, false, 0}, {1, 0, -16, true, 0},
      {1, -128, -48, false, 0}, {1, 64, -48, true, 0}},
     {},
     ""},
    {'d', {{0, -106, -14, false, 0}, {0, 42, -14, true, 0}, {1, -47, -70, false, 0}, {1, -17, -70, true, 4}}, {}, ""},
    {'e',
     {{0, -68, -64, false, 0}, {0, 4, -64, true, 0}, {1, -60, -24, false, 0}, {1, -4, -24, true, 0}},
     {{-110, -1}, {110, -1}},
     "enbmp/bosse2.bmp"},
};

std::vector<Image> PartFrames(const std::string& path) {
  const Image sheet = LoadArt(path);
  std::vector<Image> frames;
  if (sheet.w != 256 || sheet.h != 128) return frames;
  for (int f = 0; f < 8; ++f) frames.push_back(TileOf(sheet, 64, 64, 4, f));
  return frames;
}

long FrameDiff(const Image& a, const Image& b) {
  long d = 0;
  for (size_t i = 0; i < a.px.size(); ++i) {
    const uint32_t p = a.px[i], q = b.px[i];
    for (int s = 0; s < 24; s += 8) d += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
  }
  return d;
}

TEST(GeneratedBossParts, EveryPartAnimatesInALoopWithoutAJump) {
  for (const BossComposition& b : kBosses) {
    const int sets = b.letter == 'a' ? 4 : 2;
    for (int s = 0; s < sets; ++s) {
      const std::string path = std::string("enbmp/boss") + b.letter + "parts" + char('a' + s) + ".bmp";
      SCOPED_TRACE(path);
      const std::vector<Image> frames = PartFrames(path);
      ASSERT_EQ(frames.size(), 8u);
      long largest_step = 0;
      for (int f = 0; f + 1 < 8; ++f) largest_step = std::max(largest_step, FrameDiff(frames[size_t(f)], frames[size_t(f + 1)]));
      EXPECT_GT(largest_step, 0) << "the frames are all the same: nothing moves";
      // From the last frame back to the first is just another step.
      EXPECT_LE(FrameDiff(frames[7], frames[0]), largest_step + largest_step / 4);
    }
  }
}

// Draws boss b at (x, y) with every part at `frame`, as the enemy pass does
// (boss 1's body over its own shadow), and the shields where they end up.
// Returns, per part drawn, the share of its pixels that landed on the body.
std::vector<double> DrawBoss(Canvas& c, const BossComposition& b, int x, int y, int frame,
                             std::vector<double>* shield_share = nullptr) {
  const Image body = LoadArt(std::string("enbmp/boss") + b.letter + ".bmp");
  std::vector<std::vector<Image>> sets;
  for (int s = 0; s < (b.letter == 'a' ? 4 : 2); ++s) {
    sets.push_back(PartFrames(std::string("enbmp/boss") + b.letter + "parts" + char('a' + s) + ".bmp"));
  }
  auto on_body = [&](const Image& img, int left, int top, bool mirrored) {
    int on = 0, all = 0;
    for (int j = 0; j < img.h; ++j) {
      for (int i = 0; i < img.w; ++i) {
        if (img.Row(j)[mirrored ? img.w - 1 - i : i] == 0) continue;
        ++all;
        const int bx = left + i - (x - 128), by = top + j - (y - 128);
        on += bx >= 0 && by >= 0 && bx < 256 && by < 256 && body.Row(by)[bx] != 0;
      }
    }
    return all ? double(on) / all : 0.0;
  };
  if (b.letter == 'a') {
    c.SetTint(8, 8, 8);
    c.Draw(body, x - 96, y - 112, true);
    c.SetTint(255, 255, 255);
  }
  c.Draw(body, x - 128, y - 128, true);
  std::vector<double> shares;
  for (const PartDraw& p : b.parts) {
    const Image& img = sets[size_t(p.set)][size_t((frame + p.frame_offset) % 8)];
    if (p.mirrored) {
      c.DrawMirrored(img, x + p.left, y + p.top, true);
    } else {
      c.Draw(img, x + p.left, y + p.top, true);
    }
    shares.push_back(on_body(img, x + p.left, y + p.top, p.mirrored));
  }
  if (!b.shield_file.empty()) {
    const Image shield = LoadArt(b.shield_file);
    for (const auto& [dx, dy] : b.shields) {
      const bool mirrored = x + dx >= 320;
      if (b.letter == 'a') {  // the shield's shadow; stage 5's shields have none
        c.SetTint(8, 8, 8);
        if (mirrored) {
          c.DrawMirrored(shield, x + dx - 56, y + dy - 56, true);
        } else {
          c.Draw(shield, x + dx - 56, y + dy - 56, true);
        }
        c.SetTint(255, 255, 255);
      }
      if (mirrored) {
        c.DrawMirrored(shield, x + dx - 64, y + dy - 64, true);
      } else {
        c.Draw(shield, x + dx - 64, y + dy - 64, true);
      }
      if (shield_share) shield_share->push_back(on_body(shield, x + dx - 64, y + dy - 64, mirrored));
    }
  }
  return shares;
}

TEST(GeneratedBossParts, PartsAndShieldsSitOnTheirBodiesWhereTheGameDrawsThem) {
  // Every part is mounted on its body at the listed offset: a good part of
  // it lies over the body, none floats free; the shields reach the body
  // with their arms. ORVANTA_STAGE_SHOTS names a folder for pictures of each
  // boss over its stage, frame by frame.
  const char* shots = std::getenv("ORVANTA_STAGE_SHOTS");
  Canvas canvas(640, 480);
  for (int i = 0; i < 5; ++i) {
    const BossComposition& b = kBosses[i];
    SCOPED_TRACE(std::string("boss ") + b.letter);
    const StageImages img = LoadStage(kTerrains[i]);
    for (int frame = 0; frame < 8; ++frame) {
      ComposeBackground(kTerrains[i], img, 60000, false, canvas);
      std::vector<double> shield_share;
      const std::vector<double> shares = DrawBoss(canvas, b, 320, 190, frame, &shield_share);
      ASSERT_EQ(shares.size(), b.parts.size());
      for (size_t p = 0; p < shares.size(); ++p) {
        EXPECT_GE(shares[p], 0.25) << "part " << p << " at frame " << frame << " hangs off its body";
      }
      for (double s : shield_share) EXPECT_GT(s, 0.01) << "a shield out of reach of its body";
      if (shots && frame % 4 == 0) {
        std::string error;
        const std::string path = std::string(shots) + "/boss" + b.letter + "_" + std::to_string(frame) + ".png";
        EXPECT_TRUE(WritePngFile(path, canvas.pixels(), 640, 480, error)) << error;
      }
    }
  }
}

TEST(GeneratedBossThumbnails, EachShowsItsBossOnAnOpaqueGround) {
  const Image thumbs = LoadArt("dzb/bosson.bmp");
  ASSERT_EQ(thumbs.w, 135);
  ASSERT_EQ(thumbs.h, 450);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("thumbnail " + std::to_string(i));
    const Image t = TileOf(thumbs, 135, 90, 1, i);
    // Drawn without the transparent colour: black would show as black, and
    // the generator never uses it.
    EXPECT_EQ(LitCount(t), 135 * 90);
    // The boss stands out from the ground: the middle is far busier than
    // the corners.
    auto spread = [&](int x0, int y0, int x1, int y1) {
      double lo = 1e9, hi = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const double l = Luminance(Px(t, x, y));
          lo = std::min(lo, l);
          hi = std::max(hi, l);
        }
      }
      return hi - lo;
    };
    EXPECT_GT(spread(40, 25, 95, 65), 0.3);
  }
}

}  // namespace
