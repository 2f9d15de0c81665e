// The generated player art, read back the way the game reads it: sizes and
// tile grids; opaque sprites with no see-through holes and a dark outline;
// the ship frames lined up on the hit point, banking in order and mirrored
// left to right; the option spin looping; the laser textures repeating at
// the scroll window; and the pictures the game spins or adds fading to
// black before their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"

namespace {

// Mean colour of the lit pixels.
struct Mean {
  double r = 0, g = 0, b = 0;
};
Mean MeanLit(const Image& img) {
  Mean m;
  int n = 0;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      const Px p = At(img, x, y);
      if (!p.Lit()) continue;
      m.r += p.r;
      m.g += p.g;
      m.b += p.b;
      ++n;
    }
  }
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// ---- sizes and tiles -------------------------------------------------------

struct ArtFile {
  const char* path;
  int tile_w, tile_h, columns, rows, count;
  int min_lit_per_tile;  // every tile the game reads carries art
};

const ArtFile kArtFiles[] = {
    {"bmp/jiki1all.bmp", 64, 64, 7, 3, 21, 400},
    {"bmp/jiki2all.bmp", 64, 64, 7, 3, 21, 400},
    {"enh/jiki3all.bmp", 64, 64, 7, 3, 21, 400},
    {"bmp/machine.bmp", 128, 256, 2, 1, 2, 3000},
    {"enh/nerthus.bmp", 128, 256, 1, 1, 1, 3000},
    {"bmp/left.bmp", 32, 32, 2, 1, 2, 150},
    {"enh/left2.bmp", 128, 256, 1, 1, 1, 150},
    {"bmp/opt1all.bmp", 32, 32, 10, 3, 30, 200},
    {"bmp/atari.bmp", 16, 16, 4, 1, 4, 60},
    {"bmp/atari2.bmp", 16, 16, 4, 1, 4, 60},
    {"bmp/backfire.bmp", 16, 64, 8, 1, 8, 120},
    {"bmp/upfire.bmp", 16, 64, 8, 1, 8, 200},
    {"bmp/jikiv.bmp", 32, 32, 4, 2, 8, 60},
    {"bmp/fireball.bmp", 32, 32, 4, 2, 8, 100},
    {"bmp/blaster.bmp", 64, 64, 4, 2, 8, 300},
    {"bmp/blasteri.bmp", 64, 64, 4, 2, 8, 300},
    {"bmp/missileall.bmp", 32, 32, 4, 4, 10, 60},
    {"bmp/yuudama.bmp", 32, 32, 4, 3, 12, 100},
    {"bmp/lazer.bmp", 64, 960, 4, 1, 4, 64 * 960},
    {"bmp/lazer2.bmp", 64, 960, 4, 1, 4, 64 * 960},
    {"bmp/lazermini.bmp", 32, 960, 4, 1, 4, 32 * 960},
    {"bmp/lazermini2.bmp", 32, 960, 4, 1, 4, 32 * 960},
    {"bmp/lazereffect.bmp", 128, 128, 2, 2, 4, 1500},
    {"bmp/lazereffect2.bmp", 128, 128, 2, 2, 4, 1500},
    {"bmp/thundershot.bmp", 128, 960, 4, 1, 4, 20000},
    {"bmp/thundershot2.bmp", 128, 960, 4, 1, 4, 20000},
    {"bmp/bombblue.bmp", 256, 256, 2, 1, 2, 30000},
};

TEST(GeneratedPlayerArt, EachFileHasItsSizeAndArtInEveryTileItUses) {
  for (const ArtFile& f : kArtFiles) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.w, f.tile_w * f.columns);
    ASSERT_EQ(img.h, f.tile_h * f.rows);
    for (int i = 0; i < f.columns * f.rows; ++i) {
      const int lit = LitCount(TileOf(img, f.tile_w, f.tile_h, f.columns, i));
      if (i < f.count) {
        EXPECT_GE(lit, f.min_lit_per_tile) << "tile " << i;
      } else {
        EXPECT_EQ(lit, 0) << "cell " << i << " lies past the last tile the game reads";
      }
    }
  }
}

TEST(GeneratedPlayerArt, ThirdShipIconSitsInTheCornerOfItsLargePicture) {
  // The third ship's icon file is loaded as a 128 x 256 picture but drawn at
  // the 32 x 32 icon slot of the side panel: anything outside the corner
  // would spill over the playfield.
  const Image img = LoadArt("enh/left2.bmp");
  ASSERT_EQ(img.w, 128);
  ASSERT_EQ(img.h, 256);
  int inside = 0, outside = 0;
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) (x < 32 && y < 32 ? inside : outside) += At(img, x, y).Lit();
  }
  EXPECT_GT(inside, 150);
  EXPECT_EQ(outside, 0);
}

// ---- opaque sprites ------------------------------------------------------

// Black pixels that cannot be reached from the tile's border through other
// black pixels: see-through holes inside the art.
int EnclosedHoles(const Image& tile) {
  std::vector<uint8_t> seen(size_t(tile.w) * size_t(tile.h), 0);
  std::vector<std::pair<int, int>> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= tile.w || y >= tile.h) return;
    uint8_t& s = seen[size_t(y) * size_t(tile.w) + size_t(x)];
    if (s || At(tile, x, y).Lit()) return;
    s = 1;
    stack.push_back({x, y});
  };
  for (int x = 0; x < tile.w; ++x) {
    push(x, 0);
    push(x, tile.h - 1);
  }
  for (int y = 0; y < tile.h; ++y) {
    push(0, y);
    push(tile.w - 1, y);
  }
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    push(x + 1, y);
    push(x - 1, y);
    push(x, y + 1);
    push(x, y - 1);
  }
  int holes = 0;
  for (int y = 0; y < tile.h; ++y) {
    for (int x = 0; x < tile.w; ++x) {
      holes += !At(tile, x, y).Lit() && !seen[size_t(y) * size_t(tile.w) + size_t(x)];
    }
  }
  return holes;
}

// Lit pixels next to a transparent one: the sprite's outline.
bool OnOutline(const Image& t, int x, int y) {
  if (!At(t, x, y).Lit()) return false;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= t.w || ny >= t.h || !At(t, nx, ny).Lit()) return true;
  }
  return false;
}

struct SpriteFile {
  const char* path;
  int tile_w, tile_h, columns, count;
};

// Drawn with the plain blend (black see-through), metal with a dark rim.
const SpriteFile kMetalSprites[] = {
    {"bmp/jiki1all.bmp", 64, 64, 7, 21}, {"bmp/jiki2all.bmp", 64, 64, 7, 21},
    {"enh/jiki3all.bmp", 64, 64, 7, 21}, {"bmp/machine.bmp", 128, 256, 2, 2},
    {"enh/nerthus.bmp", 128, 256, 1, 1}, {"bmp/left.bmp", 32, 32, 2, 2},
    {"bmp/opt1all.bmp", 32, 32, 10, 30},
};

TEST(GeneratedPlayerSprites, OpaqueArtHasNoSeeThroughHoles) {
  const SpriteFile light_sprites[] = {
      {"bmp/jikiv.bmp", 32, 32, 4, 8},     {"bmp/missileall.bmp", 32, 32, 4, 10},
      {"bmp/backfire.bmp", 16, 64, 8, 8},  {"bmp/upfire.bmp", 16, 64, 8, 8},
      {"bmp/fireball.bmp", 32, 32, 4, 8},
  };
  std::vector<SpriteFile> files(std::begin(kMetalSprites), std::end(kMetalSprites));
  files.insert(files.end(), std::begin(light_sprites), std::end(light_sprites));
  for (const SpriteFile& f : files) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_GE(img.w, f.tile_w * f.columns);
    for (int i = 0; i < f.count; ++i) {
      EXPECT_EQ(EnclosedHoles(TileOf(img, f.tile_w, f.tile_h, f.columns, i)), 0) << "tile " << i;
    }
  }
}

TEST(GeneratedPlayerSprites, MetalIsOutlinedDarkAgainstAnyGround) {
  for (const SpriteFile& f : kMetalSprites) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_GE(img.w, f.tile_w * f.columns);
    for (int i = 0; i < f.count; ++i) {
      const Image t = TileOf(img, f.tile_w, f.tile_h, f.columns, i);
      double edge = 0, inner = 0;
      int edges = 0, inners = 0;
      for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
          if (!At(t, x, y).Lit()) continue;
          if (OnOutline(t, x, y)) {
            edge += At(t, x, y).Sum();
            ++edges;
          } else {
            inner += At(t, x, y).Sum();
            ++inners;
          }
        }
      }
      ASSERT_GT(edges, 0);
      ASSERT_GT(inners, 0);
      EXPECT_LT(edge / edges, 0.35 * (inner / inners)) << "tile " << i;
    }
  }
}

// ---- the ships -----------------------------------------------------------------

const char* const kShipFiles[] = {"bmp/jiki1all.bmp", "bmp/jiki2all.bmp", "enh/jiki3all.bmp"};

Image ShipTile(const Image& sheet, int tile) { return TileOf(sheet, 64, 64, 7, tile); }

// Columns holding any art.
int SilhouetteWidth(const Image& t) {
  int lo = t.w, hi = -1;
  for (int y = 0; y < t.h; ++y) {
    for (int x = 0; x < t.w; ++x) {
      if (At(t, x, y).Lit()) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  }
  return hi < lo ? 0 : hi - lo + 1;
}

// Overlap of two silhouettes (intersection over union), b optionally mirrored
// about the frame's middle.
double Overlap(const Image& a, const Image& b, bool mirror) {
  int both = 0, either = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const bool pa = At(a, x, y).Lit();
      const bool pb = At(b, mirror ? a.w - 1 - x : x, y).Lit();
      both += pa && pb;
      either += pa || pb;
    }
  }
  return either ? double(both) / either : 0;
}

TEST(GeneratedShips, EveryFrameSitsOnTheHitPointWithTheEngineAboveTheExhaust) {
  for (const char* path : kShipFiles) {
    SCOPED_TRACE(path);
    const Image sheet = LoadArt(path);
    ASSERT_EQ(sheet.w, 448);
    for (int tile = 0; tile < 21; ++tile) {
      const Image t = ShipTile(sheet, tile);
      // The game puts the frame's top-left at the ship's centre minus
      // (32, 39): the hull must cover that point in every frame.
      EXPECT_TRUE(At(t, 32, 39).Lit() && At(t, 31, 39).Lit()) << "tile " << tile;
    }
    // Level flight: the nose well above the centre, the engine's mouth
    // just above row 48 where the exhaust flame is drawn from.
    const Image level = ShipTile(sheet, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < 64; ++y) {
      if (At(level, 32, y).Lit()) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    EXPECT_LE(top, 12);
    EXPECT_GE(bottom, 47);
    EXPECT_LE(bottom, 56);
  }
}

TEST(GeneratedShips, BankingFramesNarrowStepByStepAndMirrorEachOther) {
  for (const char* path : kShipFiles) {
    SCOPED_TRACE(path);
    const Image sheet = LoadArt(path);
    ASSERT_EQ(sheet.w, 448);
    for (int side : {0, 10}) {
      SCOPED_TRACE(side == 0 ? "banking right" : "banking left");
      int previous = SilhouetteWidth(ShipTile(sheet, 0));
      const int level = previous;
      for (int k = 1; k <= 10; ++k) {
        const Image t = ShipTile(sheet, side + k);
        const Image before = ShipTile(sheet, k == 1 ? 0 : side + k - 1);
        const int width = SilhouetteWidth(t);
        EXPECT_LE(width, previous) << "step " << k;
        EXPECT_GT(TileDiff(t, before), 64L * 200) << "step " << k << " looks like the one before";
        previous = width;
      }
      EXPECT_LE(previous, level * 3 / 4) << "the steepest bank is clearly narrower";
    }
    for (int k = 1; k <= 10; ++k) {
      EXPECT_GT(Overlap(ShipTile(sheet, k), ShipTile(sheet, 10 + k), true), 0.85)
          << "tile " << k << " mirrored against tile " << 10 + k;
    }
  }
}

TEST(GeneratedShips, BankingRightTurnsThePlatesAwayFromTheLight) {
  // The light comes from the upper left. Rolling right tips the plates
  // towards the right, away from it; rolling left tips them into it.
  for (const char* path : kShipFiles) {
    SCOPED_TRACE(path);
    const Image sheet = LoadArt(path);
    ASSERT_EQ(sheet.w, 448);
    auto brightness = [&](int tile) {
      const Mean m = MeanLit(ShipTile(sheet, tile));
      return m.r + m.g + m.b;
    };
    EXPECT_LT(brightness(10), brightness(20));
    EXPECT_LT(brightness(10), brightness(0));
  }
}

TEST(GeneratedShips, TheThreeCraftAreDifferentShapesInTheirOwnColours) {
  std::vector<Image> level;
  std::vector<Mean> colour;
  for (const char* path : kShipFiles) {
    const Image sheet = LoadArt(path);
    ASSERT_EQ(sheet.w, 448) << path;
    level.push_back(ShipTile(sheet, 0));
    colour.push_back(MeanLit(level.back()));
  }
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      EXPECT_LT(Overlap(level[size_t(a)], level[size_t(b)], false), 0.8) << "ships " << a << ", " << b;
    }
  }
  // Ship 1 is white with gold (warmer than ship 0's silver and cyan);
  // ship 2 pale violet (more red and blue than green).
  EXPECT_GT(colour[1].r - colour[1].b, colour[0].r - colour[0].b);
  EXPECT_GT(colour[2].r + colour[2].b, 2 * colour[2].g);
}

TEST(GeneratedShips, PortraitsAndIconsFollowTheShipOrder) {
  const Image machine = LoadArt("bmp/machine.bmp");
  const Image nerthus = LoadArt("enh/nerthus.bmp");
  const Image left = LoadArt("bmp/left.bmp");
  const Image left2 = LoadArt("enh/left2.bmp");
  ASSERT_EQ(machine.w, 256);
  ASSERT_EQ(left.w, 64);
  ASSERT_EQ(nerthus.w, 128);
  ASSERT_EQ(left2.w, 128);
  const Image portraits[] = {TileOf(machine, 128, 256, 2, 0), TileOf(machine, 128, 256, 2, 1),
                             nerthus};
  const Image icons[] = {TileOf(left, 32, 32, 2, 0), TileOf(left, 32, 32, 2, 1),
                         TileOf(left2, 32, 32, 1, 0)};
  // Each ship's pictures carry its accent: compare the warm-cool balance
  // with that ship's own level frame.
  for (int ship = 0; ship < 3; ++ship) {
    SCOPED_TRACE("ship " + std::to_string(ship));
    const Mean frame = MeanLit(ShipTile(LoadArt(kShipFiles[ship]), 0));
    for (const Image* pic : {&portraits[ship], &icons[ship]}) {
      const Mean m = MeanLit(*pic);
      EXPECT_NEAR(m.r - m.b, frame.r - frame.b, 30);
    }
  }
  EXPECT_GT(TileDiff(portraits[0], portraits[1]), 0);
  EXPECT_GT(TileDiff(icons[0], icons[1]), 0);
}

// ---- around the ship ----------------------------------------------------------

TEST(GeneratedOptions, SpinLoopsWithoutAJump) {
  const Image sheet = LoadArt("bmp/opt1all.bmp");
  ASSERT_EQ(sheet.w, 320);
  ASSERT_EQ(sheet.h, 96);
  std::vector<long> steps;
  for (int f = 0; f < 30; ++f) {
    steps.push_back(TileDiff(TileOf(sheet, 32, 32, 10, f), TileOf(sheet, 32, 32, 10, (f + 1) % 30)));
  }
  const long wrap = steps.back();
  steps.pop_back();
  const long lo = *std::min_element(steps.begin(), steps.end());
  const long hi = *std::max_element(steps.begin(), steps.end());
  EXPECT_GT(lo, 0) << "every frame moves on";
  EXPECT_LE(wrap, hi * 5 / 4) << "frame 29 runs into frame 0 like any two neighbours";
  EXPECT_GE(wrap, lo * 3 / 4);
  // It really turns: half a loop away differs more than any one step.
  EXPECT_GT(TileDiff(TileOf(sheet, 32, 32, 10, 0), TileOf(sheet, 32, 32, 10, 15)), hi);
}

// Pictures the game turns about their centre or adds to the screen: black
// all round their border, so no square edge shows, and lit in the middle.
struct CentredFile {
  const char* path;
  int tile_w, tile_h, columns, count;
  int border;  // rows and columns at each edge that must be black
};

TEST(GeneratedPlayerArt, TurnedAndAddedPicturesAreBlackRoundTheirEdges) {
  const CentredFile files[] = {
      {"bmp/atari.bmp", 16, 16, 4, 4, 1},
      {"bmp/atari2.bmp", 16, 16, 4, 4, 1},
      {"bmp/bombblue.bmp", 256, 256, 2, 2, 4},
      {"bmp/lazereffect.bmp", 128, 128, 2, 4, 2},
      {"bmp/lazereffect2.bmp", 128, 128, 2, 4, 2},
      {"bmp/jikiv.bmp", 32, 32, 4, 8, 1},
      {"bmp/yuudama.bmp", 32, 32, 4, 12, 1},
  };
  for (const CentredFile& f : files) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_GE(img.w, f.tile_w * f.columns);
    for (int i = 0; i < f.count; ++i) {
      const Image t = TileOf(img, f.tile_w, f.tile_h, f.columns, i);
      int lit_border = 0;
      for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
          const bool border = x < f.border || y < f.border || x >= t.w - f.border ||
                              y >= t.h - f.border;
          lit_border += border && At(t, x, y).Lit();
        }
      }
      EXPECT_EQ(lit_border, 0) << "tile " << i;
    }
  }
  // The hit marker's middle is the white-hot hit square.
  const Image atari = LoadArt("bmp/atari.bmp");
  ASSERT_EQ(atari.w, 64);
  for (int i = 0; i < 4; ++i) EXPECT_GT(At(atari, i * 16 + 8, 8).Sum(), 3 * 230) << "tile " << i;
  // The bomb blast spins about its middle: a circle, black in the corners
  // of its square, and blue.
  const Image bomb = LoadArt("bmp/bombblue.bmp");
  ASSERT_EQ(bomb.w, 512);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const double dx = x + 0.5 - 128, dy = y + 0.5 - 128;
      if (dx * dx + dy * dy > 124.0 * 124.0) {
        ASSERT_FALSE(At(bomb, x, y).Lit()) << x << ", " << y;
      }
    }
  }
  const Mean blue = MeanLit(TileOf(bomb, 256, 256, 2, 0));
  EXPECT_GT(blue.b, 1.3 * blue.r);
}

TEST(GeneratedPlayerArt, FlamesPointTheWayTheyAreDrawn) {
  // The exhaust hangs down from the nozzle at the top of its tile; the
  // wreck fire rises from the bottom of its tile.
  const Image exhaust = LoadArt("bmp/backfire.bmp");
  const Image fire = LoadArt("bmp/upfire.bmp");
  ASSERT_EQ(exhaust.w, 128);
  ASSERT_EQ(fire.w, 128);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    const Image e = TileOf(exhaust, 16, 64, 8, i);
    const Image f = TileOf(fire, 16, 64, 8, i);
    auto row_lit = [](const Image& t, int y) {
      int n = 0;
      for (int x = 0; x < t.w; ++x) n += At(t, x, y).Lit();
      return n;
    };
    EXPECT_GE(row_lit(e, 1), 4);
    EXPECT_EQ(row_lit(e, 62), 0);
    EXPECT_GE(row_lit(f, 62), 8);
    EXPECT_LE(row_lit(f, 3), 2);
    const Mean flame = MeanLit(e);
    EXPECT_GT(flame.b, flame.r) << "the engines burn blue-white";
    const Mean burn = MeanLit(f);
    EXPECT_GT(burn.r, burn.b) << "the wreck burns orange";
  }
}

// ---- player fire ---------------------------------------------------------------

TEST(GeneratedVulcan, NeedlesPointUpInTheirShipsColours) {
  const Image img = LoadArt("bmp/jikiv.bmp");
  ASSERT_EQ(img.w, 128);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    const Image t = TileOf(img, 32, 32, 4, i);
    int lo_x = 32, hi_x = -1, lo_y = 32, hi_y = -1;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        if (!At(t, x, y).Lit()) continue;
        lo_x = std::min(lo_x, x);
        hi_x = std::max(hi_x, x);
        lo_y = std::min(lo_y, y);
        hi_y = std::max(hi_y, y);
      }
    }
    // Long and thin, standing upright, centred where the game turns it.
    EXPECT_GE(2 * (hi_y - lo_y), 5 * (hi_x - lo_x));
    EXPECT_NEAR((lo_x + hi_x + 1) / 2.0, 16, 1.0);
    EXPECT_NEAR((lo_y + hi_y + 1) / 2.0, 16, 2.0);
  }
  // Tile 0 (ships 0 and 2) pale cyan, tile 1 (ship 1) pale gold.
  const Mean cyan = MeanLit(TileOf(img, 32, 32, 4, 0));
  const Mean gold = MeanLit(TileOf(img, 32, 32, 4, 1));
  EXPECT_GT(cyan.b, cyan.r + 40);
  EXPECT_GT(gold.r, gold.b + 40);
}

// ---- the laser ---------------------------------------------------------------

long RowDiff(const Image& t, int y0, int y1) {
  long d = 0;
  for (int x = 0; x < t.w; ++x) d += Diff(At(t, x, y0), At(t, x, y1));
  return d;
}

struct BeamFile {
  const char* path;
  int tile_w;
  int solid_columns;  // the middle columns shown at the narrowest beam
};

const BeamFile kBeamFiles[] = {
    {"bmp/lazer.bmp", 64, 32},      {"bmp/lazer2.bmp", 64, 32},
    {"bmp/lazermini.bmp", 32, 16},  {"bmp/lazermini2.bmp", 32, 16},
    {"bmp/thundershot.bmp", 128, 0}, {"bmp/thundershot2.bmp", 128, 0},
};

TEST(GeneratedLaser, TexturesRepeatEvery480RowsWithoutASeam) {
  for (const BeamFile& f : kBeamFiles) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.w, f.tile_w * 4);
    ASSERT_EQ(img.h, 960);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("tile " + std::to_string(i));
      const Image t = TileOf(img, f.tile_w, 960, 4, i);
      long mismatched = 0;
      for (int y = 0; y < 480; ++y) mismatched += RowDiff(t, y, y + 480) != 0;
      EXPECT_EQ(mismatched, 0) << "row y and row y + 480 are the same picture";
      std::vector<long> adjacent;
      long far = 0;
      for (int y = 0; y < 479; ++y) {
        adjacent.push_back(RowDiff(t, y, y + 1));
        far += RowDiff(t, y, (y + 240) % 480);
      }
      std::sort(adjacent.begin(), adjacent.end());
      const long median = adjacent[adjacent.size() / 2];
      const long p95 = adjacent[adjacent.size() * 95 / 100];
      // Structure worth scrolling, and the wrap as smooth as any neighbour.
      EXPECT_GT(far / 479, median);
      EXPECT_LE(RowDiff(t, 479, 0), p95);
    }
  }
}

TEST(GeneratedLaser, BeamsAreSolidLightWhereverTheGameCutsThem) {
  for (const BeamFile& f : kBeamFiles) {
    if (f.solid_columns == 0) continue;
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.w, f.tile_w * 4);
    for (int i = 0; i < 4; ++i) {
      const Image t = TileOf(img, f.tile_w, 960, 4, i);
      int holes = 0;
      double middle = 0, edge = 0;
      const int x0 = (f.tile_w - f.solid_columns) / 2;
      for (int y = 0; y < 480; ++y) {
        for (int x = x0; x < x0 + f.solid_columns; ++x) holes += !At(t, x, y).Lit();
        middle += At(t, f.tile_w / 2, y).Sum();
        edge += At(t, 0, y).Sum();
      }
      EXPECT_EQ(holes, 0) << "tile " << i << ": the alpha blend would show gaps";
      EXPECT_GT(middle, 1.5 * edge) << "tile " << i << ": brightest along its middle";
    }
  }
}

TEST(GeneratedLaser, TheTwoSetsDifferInColour) {
  const std::pair<const char*, const char*> sets[] = {
      {"bmp/lazer.bmp", "bmp/lazer2.bmp"},
      {"bmp/lazermini.bmp", "bmp/lazermini2.bmp"},
      {"bmp/lazereffect.bmp", "bmp/lazereffect2.bmp"},
      {"bmp/thundershot.bmp", "bmp/thundershot2.bmp"},
  };
  for (const auto& [first, second] : sets) {
    SCOPED_TRACE(first);
    const Mean a = MeanLit(LoadArt(first));
    const Mean b = MeanLit(LoadArt(second));
    EXPECT_GT(a.b, 1.5 * a.r) << "first set: cyan-blue";
    EXPECT_GT(b.r, 1.5 * b.b) << "second set: gold";
  }
}

TEST(GeneratedLaser, AnimationTilesAreDistinctSteps) {
  for (const char* path : {"bmp/lazer.bmp", "bmp/lazermini.bmp", "bmp/lazereffect.bmp",
                           "bmp/thundershot.bmp"}) {
    SCOPED_TRACE(path);
    const Image img = LoadArt(path);
    const int tw = img.w / (img.h == 960 ? 4 : 2);
    const int th = img.h == 960 ? 960 : img.h / 2;
    const int columns = img.w / tw;
    for (int i = 0; i < 4; ++i) {
      EXPECT_GT(TileDiff(TileOf(img, tw, th, columns, i), TileOf(img, tw, th, columns, (i + 1) % 4)),
                long(tw) * th / 8)
          << "tile " << i;
    }
  }
}

}  // namespace
