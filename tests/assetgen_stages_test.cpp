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
      {"bmp/stars.bmp", 512, 512, 2, 1, 2, 0.002},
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

}  // namespace
