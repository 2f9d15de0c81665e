// The generated title, menu and panel art, read back the way the game reads
// it: sizes and tile grids, the floor tiles joining end to end, the gauge
// energy surviving its scroll jump, the cursor animation looping and
// pointing right, additive pictures with no edge to show, and the gauge
// scales and glass lining up with where the gauges fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"

namespace {

double MeanSum(const Image& img, int x0, int y0, int x1, int y1) {
  double s = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) s += At(img, x, y).Sum();
  }
  return s / double((x1 - x0) * (y1 - y0));
}

// ---- sizes and tiles -------------------------------------------------------

struct ArtFile {
  const char* name;
  int tile_w, tile_h, columns, rows;
  int min_lit_per_tile;  // every tile carries art, so the grid is the right one
};

const ArtFile kArtFiles[] = {
    {"thunder.bmp", 512, 512, 2, 1, 512 * 100},
    {"backlight6.bmp", 512, 512, 1, 1, 512 * 100},
    {"pladzma.bmp", 512, 256, 1, 1, 5000},
    {"tati.bmp", 512, 512, 1, 1, 5000},
    {"yajirusi.bmp", 32, 32, 10, 3, 150},
    {"yajirusir.bmp", 32, 32, 10, 3, 150},
    {"yajirusim.bmp", 16, 16, 10, 3, 30},
    {"level.bmp", 16, 350, 2, 1, 35 * 4},
    {"bomben.bmp", 320, 512, 1, 1, 320 * 512},
    {"bombglass.bmp", 32, 512, 1, 1, 512 * 4},
    {"panels.bmp", 128, 480, 2, 1, 128 * 480},  // opaque all over
};

TEST(GeneratedUiArt, EachFileHasItsSizeAndArtInEveryTile) {
  for (const ArtFile& f : kArtFiles) {
    SCOPED_TRACE(f.name);
    const Image img = LoadArt(std::string("bmp/") + f.name);
    ASSERT_EQ(img.w, f.tile_w * f.columns);
    ASSERT_EQ(img.h, f.tile_h * f.rows);
    for (int i = 0; i < f.columns * f.rows; ++i) {
      const Image tile = TileOf(img, f.tile_w, f.tile_h, f.columns, i);
      EXPECT_GE(LitCount(tile, 0, 0, f.tile_w, f.tile_h), f.min_lit_per_tile) << "tile " << i;
    }
  }
}

// ---- the title floor -------------------------------------------------------

// Summed difference between two rows.
long RowDiff(const Image& img, int y0, int y1) {
  long d = 0;
  for (int x = 0; x < img.w; ++x) d += Diff(At(img, x, y0), At(img, x, y1));
  return d;
}

TEST(GeneratedTitleFloor, EachTileJoinsItsOwnTopSeamlessly) {
  const Image thunder = LoadArt("bmp/thunder.bmp");
  ASSERT_EQ(thunder.w, 1024);
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE("tile " + std::to_string(t));
    const Image tile = TileOf(thunder, 512, 512, 2, t);
    std::vector<long> adjacent;
    long far = 0;
    for (int y = 0; y + 1 < 512; ++y) {
      adjacent.push_back(RowDiff(tile, y, y + 1));
      far += RowDiff(tile, y, (y + 256) % 512);
    }
    std::sort(adjacent.begin(), adjacent.end());
    const long median = adjacent[adjacent.size() / 2];
    const long p90 = adjacent[adjacent.size() * 9 / 10];
    // The texture has structure: rows half a tile apart differ far more
    // than neighbouring rows usually do, so a seam would stand out.
    EXPECT_GT(far / 511, 2 * median);
    // The last row runs into the first like any two neighbouring rows.
    EXPECT_LE(RowDiff(tile, 511, 0), p90);
  }
}

TEST(GeneratedTitleFloor, BaseDeckIsOpaqueAndTheEnergyLayerMostlyBlack) {
  const Image thunder = LoadArt("bmp/thunder.bmp");
  ASSERT_EQ(thunder.w, 1024);
  // Tile 0 is drawn with transparency: a black pixel would be a hole onto
  // the black screen.
  EXPECT_EQ(LitCount(thunder, 0, 0, 512, 512), 512 * 512);
  // Tile 1 is added over it at 222: mostly black (adds nothing), so the deck
  // and the menu words still read.
  EXPECT_LT(MeanSum(thunder, 512, 0, 1024, 512), 3 * 40.0);
  EXPECT_LT(MeanSum(thunder, 0, 0, 512, 512), 3 * 80.0) << "the deck stays dark";
}

// ---- title overlays --------------------------------------------------------

TEST(GeneratedTitleOverlays, AddedPicturesAreBlackAllRoundTheirBorder) {
  for (const char* name : {"pladzma.bmp", "tati.bmp"}) {
    SCOPED_TRACE(name);
    const Image img = LoadArt(std::string("bmp/") + name);
    ASSERT_GT(img.w, 0);
    for (int x = 0; x < img.w; ++x) {
      ASSERT_FALSE(At(img, x, 0).Lit()) << "top, x " << x;
      ASSERT_FALSE(At(img, x, img.h - 1).Lit()) << "bottom, x " << x;
    }
    for (int y = 0; y < img.h; ++y) {
      ASSERT_FALSE(At(img, 0, y).Lit()) << "left, y " << y;
      ASSERT_FALSE(At(img, img.w - 1, y).Lit()) << "right, y " << y;
    }
  }
}

TEST(GeneratedTitleOverlays, LogoIsBrightAndEndsInsideTheScreen) {
  const Image tati = LoadArt("bmp/tati.bmp");
  ASSERT_EQ(tati.w, 512);
  // Drawn at x 180: from x 460 on it would be cut by the screen's edge.
  EXPECT_EQ(LitCount(tati, 460, 0, 512, 512), 0);
  EXPECT_EQ(LitCount(tati, 0, 260, 512, 512), 0) << "the logo keeps to the top of the screen";
  int hot = 0;
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 460; ++x) hot += At(tati, x, y).Sum() > 3 * 200;
  }
  EXPECT_GT(hot, 3000) << "the lettering needs bright cores";
}

TEST(GeneratedTitleOverlays, ShadowMaskBacksTheLogoAndDarkensBehindTheWords) {
  const Image back = LoadArt("bmp/backlight6.bmp");
  ASSERT_EQ(back.w, 512);
  // Screen rectangles mapped into the tile (stretched from 512 x 512 to
  // 640 x 480).
  auto mean = [&](int sx0, int sy0, int sx1, int sy1) {
    return MeanSum(back, sx0 * 512 / 640, sy0 * 512 / 480, sx1 * 512 / 640, sy1 * 512 / 480);
  };
  const double logo = mean(260, 20, 560, 140);
  const double below_logo = mean(260, 160, 460, 230);
  const double words = mean(70, 250, 360, 460);
  const double left_edge = mean(0, 0, 20, 480);
  EXPECT_GT(logo, 3 * 150.0) << "the floor goes dark behind the logo";
  EXPECT_LT(below_logo, 3 * 60.0) << "and shows again around it";
  EXPECT_GT(words, below_logo);
  EXPECT_GT(left_edge, words);
}

// ---- cursor arrows ---------------------------------------------------------

struct ArrowFile {
  const char* name;
  int size;
};
const ArrowFile kArrows[] = {{"yajirusi.bmp", 32}, {"yajirusir.bmp", 32}, {"yajirusim.bmp", 16}};

long FrameDiff(const Image& a, const Image& b) {
  long d = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) d += Diff(At(a, x, y), At(b, x, y));
  }
  return d;
}

TEST(GeneratedCursorArrows, AnimationLoopsWithoutAJump) {
  for (const ArrowFile& f : kArrows) {
    SCOPED_TRACE(f.name);
    const Image sheet = LoadArt(std::string("bmp/") + f.name);
    ASSERT_EQ(sheet.w, 10 * f.size);
    std::vector<Image> frames;
    for (int i = 0; i < 30; ++i) frames.push_back(TileOf(sheet, f.size, f.size, 10, i));
    std::vector<long> steps;
    for (int i = 0; i + 1 < 30; ++i) steps.push_back(FrameDiff(frames[size_t(i)], frames[size_t(i) + 1]));
    const long wrap = FrameDiff(frames[29], frames[0]);
    const long largest = *std::max_element(steps.begin(), steps.end());
    // A frame the same as the next one is a stall in the motion.
    EXPECT_GT(*std::min_element(steps.begin(), steps.end()), 0) << "every step moves";
    EXPECT_GT(wrap, 0);
    EXPECT_LE(wrap, largest) << "frame 29 to frame 0 is an ordinary step";
    // Steps add up to motion: some frame strays from frame 0 by more than
    // any single step.
    long widest = 0;
    for (const Image& f : frames) widest = std::max(widest, FrameDiff(frames[0], f));
    EXPECT_GT(widest, largest);
  }
}

TEST(GeneratedCursorArrows, EveryFrameIsACentredDartPointingRightWithNoHoles) {
  for (const ArrowFile& f : kArrows) {
    const Image sheet = LoadArt(std::string("bmp/") + f.name);
    ASSERT_EQ(sheet.w, 10 * f.size);
    const int s = f.size;
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE(std::string(f.name) + " frame " + std::to_string(i));
      const Image tile = TileOf(sheet, s, s, 10, i);
      int x0 = s, x1 = -1, y0 = s, y1 = -1;
      for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
          if (!At(tile, x, y).Lit()) continue;
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
      ASSERT_GE(x1, x0) << "empty frame";
      // Inside the tile with a margin (nothing clipped) and centred on it,
      // since the game centres the tile on the menu line.
      EXPECT_GT(x0, 0);
      EXPECT_LT(x1, s - 1);
      EXPECT_GT(y0, 0);
      EXPECT_LT(y1, s - 1);
      EXPECT_NEAR((x0 + x1) / 2.0, (s - 1) / 2.0, s / 10.0);
      EXPECT_NEAR((y0 + y1) / 2.0, (s - 1) / 2.0, s / 16.0 + 0.5);

      // Points right: tall at its back, a narrow tip at the right.
      auto extent = [&](int x) {
        int top = s, bottom = -1;
        for (int y = 0; y < s; ++y) {
          if (At(tile, x, y).Lit()) top = std::min(top, y), bottom = std::max(bottom, y);
        }
        return bottom < top ? 0 : bottom - top + 1;
      };
      const int w = x1 - x0 + 1;
      EXPECT_LT(3 * extent(x1 - w / 5), 2 * extent(x0 + w / 5));

      // No holes: every see-through pixel connects to the tile's border.
      std::vector<char> reached(size_t(s * s), 0);
      std::vector<int> stack;
      for (int k = 0; k < s; ++k) {
        for (int p : {k, (s - 1) * s + k, k * s, k * s + s - 1}) stack.push_back(p);
      }
      while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const int x = p % s, y = p / s;
        if (reached[size_t(p)] || At(tile, x, y).Lit()) continue;
        reached[size_t(p)] = 1;
        if (x > 0) stack.push_back(p - 1);
        if (x + 1 < s) stack.push_back(p + 1);
        if (y > 0) stack.push_back(p - s);
        if (y + 1 < s) stack.push_back(p + s);
      }
      for (int p = 0; p < s * s; ++p) {
        ASSERT_TRUE(reached[size_t(p)] || At(tile, p % s, p / s).Lit())
            << "black hole at " << p % s << ", " << p / s;
      }
    }
  }
}

// ---- side-panel gauges -----------------------------------------------------

// A gauge filled n steps (10 px each) has its top at screen y 450 - 10 n;
// the scales are drawn at y 96, so that step's mark is on the scale's row
// 354 - 10 n.
TEST(GeneratedGaugeScales, MarksSitWhereEachStepOfTheGaugeEnds) {
  const Image level = LoadArt("bmp/level.bmp");
  ASSERT_EQ(level.w, 32);
  ASSERT_EQ(level.h, 350);
  struct Scale {
    int tile;
    int edge;  // the column nearest the gauge that the scale can show
  };
  // Tile 0 is drawn 14 px left of a power gauge, which covers its last two
  // columns; tile 1 ends right where the beat gauge starts.
  for (const Scale scale : {Scale{0, 13}, Scale{1, 15}}) {
    SCOPED_TRACE("tile " + std::to_string(scale.tile));
    const Image tile = TileOf(level, 16, 350, 2, scale.tile);
    for (int n = 1; n <= 35; ++n) {
      const int row = 354 - 10 * n;
      EXPECT_TRUE(At(tile, scale.edge - 3, row).Lit()) << "mark for step " << n;
      // Half a step away there is only the spine, if anything.
      EXPECT_EQ(LitCount(tile, 0, row + 5, scale.edge, row + 6), 0) << "between steps " << n - 1 << " and " << n;
    }
    EXPECT_EQ(LitCount(tile, 0, 0, 16, 4), 0) << "nothing above the full mark";
    EXPECT_EQ(LitCount(tile, 0, 345, 16, 350), 0) << "nothing below the first mark";
  }
}

TEST(GeneratedGaugeEnergy, HasNoHolesAndRepeatsEvery64ColumnsAcrossItsScroll) {
  const Image energy = LoadArt("bmp/bomben.bmp");
  ASSERT_EQ(energy.w, 320);
  ASSERT_EQ(energy.h, 512);
  // Drawn with black as see-through: any black pixel is a hole in a gauge.
  EXPECT_EQ(LitCount(energy, 0, 0, 320, 512), 320 * 512);
  // The gauges' windows creep right one column at a time and jump back 63
  // after 64 steps (x offsets 28..116 and 188..276): the jump is invisible
  // only if the texture repeats every 64 columns.
  int mismatched = 0;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x + 64 < 320; ++x) mismatched += At(energy, x, y).Sum() != At(energy, x + 64, y).Sum();
  }
  EXPECT_EQ(mismatched, 0);
  // Bright enough to survive being subtracted from itself at half strength.
  EXPECT_GT(MeanSum(energy, 0, 0, 320, 385), 3 * 100.0);
}

TEST(GeneratedGaugeGlass, GaugeShowsThroughBetweenSolidRims) {
  const Image glass = LoadArt("bmp/bombglass.bmp");
  ASSERT_EQ(glass.w, 32);
  ASSERT_EQ(glass.h, 512);
  // The gauge sits under the frame's left 16 columns; the end caps aside
  // (top 3 and bottom 3 rows), its middle columns stay see-through.
  for (int y = 3; y < 509; ++y) {
    ASSERT_EQ(LitCount(glass, 4, y, 12, y + 1), 0) << "row " << y;
    // The metal rims are solid: a black pixel there would let the gauge's
    // edge flicker through a hole in the frame.
    ASSERT_TRUE(At(glass, 0, y).Lit() && At(glass, 15, y).Lit()) << "row " << y;
  }
  // Right of the tube the frame is mostly empty: the scale of the next gauge
  // is drawn there on the panel.
  EXPECT_LT(LitCount(glass, 20, 0, 32, 512), 12 * 512 / 20);
}

// ---- the panels' backdrops --------------------------------------------------

TEST(GeneratedPanels, StayDarkAndQuietWithALitRailFacingThePlayfield) {
  const Image img = LoadArt("bmp/panels.bmp");
  ASSERT_EQ(img.w, 256);
  ASSERT_EQ(img.h, 480);
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "left panel" : "right panel");
    const Image panel = TileOf(img, 128, 480, 2, side);
    // Column u pixels in from the playfield's edge.
    auto column = [&](int u) { return side == 0 ? 127 - u : u; };
    // The panel is drawn under white text and bright gauges: everything but
    // the rail (4 pixels, so the texts beside it keep clear of it) stays
    // dark, and quieter still where the texts and gauges sit.
    double brightest = 0;
    for (int y = 0; y < 480; ++y)
      for (int u = 4; u < 128; ++u) brightest = std::max(brightest, At(panel, column(u), y).Luma());
    EXPECT_LT(brightest, 0.32);
    const struct {
      int x0, y0, x1, y1;
    } plates[2][2] = {{{8, 200, 120, 318}, {8, 374, 120, 468}}, {{6, 6, 122, 54}, {20, 104, 36, 448}}};
    for (const auto& r : plates[side]) {
      double sum = 0;
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) sum += At(panel, x, y).Luma();
      EXPECT_LT(sum / ((r.x1 - r.x0) * (r.y1 - r.y0)), 0.08);
    }
    // The rail: a dark rim against the playfield, then the brightest line
    // of the panel, falling away toward the panel's middle.
    for (int y = 0; y < 480; y += 7) {
      EXPECT_LT(At(panel, column(0), y).Luma(), 0.08) << y;
      EXPECT_GT(At(panel, column(1), y).Luma(), 0.35) << y;
      EXPECT_GT(At(panel, column(1), y).Luma(), At(panel, column(3), y).Luma() + 0.15) << y;
    }
  }
}

}  // namespace

