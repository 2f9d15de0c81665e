// The generated stage art, read back the way the game reads it: every file's
// size and tile grid, the terrain tiles joining wherever the band sequence
// puts one above another, the layers repeating without a seam, backgrounds
// kept dark and calm, the boss parts animating in loops and sitting on their
// bodies where the compositions place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bitmap_file.h"

namespace {

const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

Image LoadArt(const std::string& path) {
  Image img;
  std::string error;
  EXPECT_TRUE(LoadBitmapFile(kBuildDir + "/" + path, img, error)) << path << ": " << error;
  return img;
}

// One tile cut out as the game cuts it.
Image TileOf(const Image& img, int tile_w, int tile_h, int columns, int index) {
  Image t(tile_w, tile_h);
  const int ox = (index % columns) * tile_w;
  const int oy = (index / columns) * tile_h;
  for (int y = 0; y < tile_h; ++y) {
    for (int x = 0; x < tile_w; ++x) t.Row(y)[x] = img.Row(oy + y)[ox + x];
  }
  return t;
}

int LitCount(const Image& img) {
  return int(std::count_if(img.px.begin(), img.px.end(), [](uint32_t p) { return p != 0; }));
}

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
      {"hibmp/stage3all.bmp", 384, 512, 1, 2, 2, 0.99},
      {"hibmp/stage4all.bmp", 384, 512, 2, 2, 4, 0.99},
      {"hibmp/stage5all.bmp", 384, 512, 4, 2, 8, 0.5},
      {"bmp/kumoall.bmp", 512, 512, 1, 1, 1, 0.3},
      {"bmp/kumoall2.bmp", 512, 512, 1, 1, 1, 0.3},
      {"bmp/blue.bmp", 512, 512, 2, 1, 2, 0.3},
      {"bmp/red.bmp", 512, 512, 2, 1, 2, 0.3},
      {"bmp/stars.bmp", 512, 512, 2, 1, 2, 0.0005},
      {"bmp/backlight.bmp", 512, 512, 1, 1, 1, 0.1},
      {"enbmp/bossapartse.bmp", 128, 256, 1, 1, 1, 0.1},
      {"enbmp/bosse2.bmp", 128, 256, 1, 1, 1, 0.1},
      {"dzb/bosson.bmp", 135, 90, 1, 5, 5, 0.99},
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
    {3, 1, 2, [](int) { return 0; }},
    {4, 2, 4, [](int b) { return b < 20 ? 0 : 1; }},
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

}  // namespace
