// The generated effects art, read back with the game's own loader and cut into
// the tiles the game draws: enemy bullets (a white-hot core, a dark ring, one
// hue per type, four frames that loop, needles pointing up), the beams
// covering the column that kills, the missile pointing down, pickups that
// loop and carry their letter, the explosion burning down to smoke, the
// spark sheet leaving no edge when added, and the wrecks darker than any
// sprite with only their embers moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"

namespace {

double MeanLuma(const Image& t) {
  double sum = 0;
  int n = 0;
  for (const Px& p : PixelsOf(t)) {
    if (!p.Lit()) continue;
    sum += p.Luma();
    ++n;
  }
  return n ? sum / n : 0.0;
}

struct Centroid {
  double x = 0, y = 0;
  int n = 0;
};

template <typename Pred>
Centroid CentroidOf(const Image& t, Pred pred) {
  Centroid c;
  for (int y = 0; y < t.h; ++y) {
    for (int x = 0; x < t.w; ++x) {
      if (!pred(At(t, x, y))) continue;
      c.x += x + 0.5;
      c.y += y + 0.5;
      ++c.n;
    }
  }
  if (c.n) {
    c.x /= c.n;
    c.y /= c.n;
  }
  return c;
}

// Transparent pixels that cannot be reached from the tile's border through
// other transparent pixels: holes punched into a sprite, which is what an
// opaque pixel drawn pure black turns into in game.
int EnclosedHoles(const Image& t) {
  std::vector<uint8_t> seen(t.px.size(), 0);
  std::vector<int> stack;
  auto push = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= t.w || y >= t.h) return;
    const int i = y * t.w + x;
    if (seen[size_t(i)] || ToPx(t.px[size_t(i)]).Lit()) return;
    seen[size_t(i)] = 1;
    stack.push_back(i);
  };
  for (int x = 0; x < t.w; ++x) {
    push(x, 0);
    push(x, t.h - 1);
  }
  for (int y = 0; y < t.h; ++y) {
    push(0, y);
    push(t.w - 1, y);
  }
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    const int x = i % t.w, y = i / t.w;
    push(x + 1, y);
    push(x - 1, y);
    push(x, y + 1);
    push(x, y - 1);
  }
  int holes = 0;
  for (size_t i = 0; i < t.px.size(); ++i) holes += !ToPx(t.px[i]).Lit() && !seen[i];
  return holes;
}

// Transparent pixels whose eight neighbours are all opaque: the pinholes an
// opaque black pixel would leave, for art whose outline may really enclose
// see-through gaps (smoke breaking up, soot specks).
int Pinholes(const Image& t) {
  int n = 0;
  for (int y = 1; y + 1 < t.h; ++y) {
    for (int x = 1; x + 1 < t.w; ++x) {
      if (At(t, x, y).Lit()) continue;
      bool closed = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && !At(t, x + dx, y + dy).Lit()) closed = false;
      n += closed;
    }
  }
  return n;
}

bool BorderClear(const Image& t) {
  for (int x = 0; x < t.w; ++x)
    if (At(t, x, 0).Lit() || At(t, x, t.h - 1).Lit()) return false;
  for (int y = 0; y < t.h; ++y)
    if (At(t, 0, y).Lit() || At(t, t.w - 1, y).Lit()) return false;
  return true;
}

// The circular mean hue of a tile's saturated, bright pixels, in degrees.
double DominantHue(const Image& t) {
  double sx = 0, sy = 0;
  for (const Px& p : PixelsOf(t)) {
    if (!p.Lit() || p.Saturation() < 0.45 || p.Max() < 115) continue;
    const double a = p.Hue() * M_PI / 180;
    sx += std::cos(a);
    sy += std::sin(a);
  }
  const double h = std::atan2(sy, sx) * 180 / M_PI;
  return h < 0 ? h + 360 : h;
}

double HueGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

// An animation loops without a jump when stepping from its last frame back
// to the first changes the picture no more than its ordinary steps do.
void ExpectLoops(const std::vector<Image>& frames, double slack = 1.6) {
  long largest_step = 0;
  for (size_t f = 0; f + 1 < frames.size(); ++f) {
    const long step = TileDiff(frames[f], frames[f + 1]);
    EXPECT_GT(step, 0) << "frames " << f << " and " << f + 1 << " are the same picture";
    largest_step = std::max(largest_step, step);
  }
  const long wrap = TileDiff(frames.back(), frames.front());
  EXPECT_LE(double(wrap), slack * double(largest_step)) << "jump from the last frame to the first";
}

// ---- every file --------------------------------------------------------------

enum class Kind { kSprite, kLight };

struct ArtFile {
  const char* name;
  int tile_w, tile_h, columns, rows;
  int used_tiles;      // the tiles the game reads; the rest may be empty
  int min_opaque;      // per used tile
  Kind kind;
  bool border_clear;   // turned or scaled by the game: nothing may touch the tile's edge
  bool closed_outline; // a solid body: no transparent pixel enclosed anywhere
};

const ArtFile kFiles[] = {
    {"tama.bmp", 16, 16, 8, 4, 32, 40, Kind::kSprite, true, true},
    {"tama2.bmp", 16, 16, 8, 4, 12, 80, Kind::kSprite, true, true},
    {"tamab.bmp", 32, 32, 4, 4, 16, 400, Kind::kSprite, true, true},
    {"tamab2.bmp", 32, 32, 4, 4, 16, 400, Kind::kSprite, true, true},
    {"sdtall.bmp", 64, 512, 4, 1, 4, 512 * 24, Kind::kSprite, false, true},
    {"sdttall.bmp", 64, 512, 4, 1, 4, 512 * 24, Kind::kSprite, false, true},
    {"missiletall.bmp", 32, 32, 4, 4, 10, 150, Kind::kSprite, true, false},
    {"powerup.bmp", 32, 32, 2, 2, 4, 350, Kind::kSprite, true, true},
    {"bombup.bmp", 32, 32, 2, 2, 4, 350, Kind::kSprite, true, true},
    {"super.bmp", 32, 32, 2, 2, 4, 350, Kind::kSprite, true, true},
    {"bakuall.bmp", 128, 128, 12, 2, 24, 200, Kind::kSprite, true, false},
    {"attack.bmp", 32, 32, 4, 2, 6, 20, Kind::kLight, true, false},
    {"bigcrasha1.bmp", 64, 64, 2, 2, 4, 1500, Kind::kSprite, false, false},
    {"bigcrasha2.bmp", 64, 64, 2, 2, 4, 1500, Kind::kSprite, false, false},
    {"bigcrashb.bmp", 64, 128, 4, 1, 4, 3000, Kind::kSprite, false, false},
    {"bigcrashc.bmp", 128, 64, 2, 2, 4, 3000, Kind::kSprite, false, false},
    {"bigcrashd.bmp", 128, 128, 2, 2, 4, 6000, Kind::kSprite, false, false},
};

TEST(GeneratedEffectsArt, EachFileHasItsSizeAndArtInEveryTileTheGameReads) {
  for (const ArtFile& f : kFiles) {
    SCOPED_TRACE(f.name);
    const Image img = LoadArt(std::string("bmp/") + f.name);
    ASSERT_EQ(img.w, f.tile_w * f.columns);
    ASSERT_EQ(img.h, f.tile_h * f.rows);
    for (int i = 0; i < f.used_tiles; ++i) {
      const Image t = TileOf(img, f.tile_w, f.tile_h, img.w / f.tile_w, i);
      EXPECT_GE(LitCount(t), f.min_opaque) << "tile " << i;
      // Drawn turned or scaled, a tile whose art touches its edge shows a
      // cut-off straight side.
      if (f.border_clear) {
        EXPECT_TRUE(BorderClear(t)) << "tile " << i << " touches its edge";
      }
    }
  }
}

TEST(GeneratedEffectsArt, SpritesHaveNoHolesWhereTheyShouldBeSolid) {
  for (const ArtFile& f : kFiles) {
    if (f.kind != Kind::kSprite) continue;
    SCOPED_TRACE(f.name);
    const Image img = LoadArt(std::string("bmp/") + f.name);
    for (int i = 0; i < f.used_tiles; ++i) {
      const Image t = TileOf(img, f.tile_w, f.tile_h, img.w / f.tile_w, i);
      if (f.closed_outline) {
        EXPECT_EQ(EnclosedHoles(t), 0) << "tile " << i;
      }
      EXPECT_EQ(Pinholes(t), 0) << "tile " << i;
    }
  }
}

// ---- enemy bullets -----------------------------------------------------------

enum class Shape { kRound, kNeedle, kRing };

struct BulletType {
  int type;
  const char* file;
  int tile;   // 16 or 32
  int base;   // the first type of the file
  Shape shape;
};

// Which tiles the game draws for each bullet type: (type - base) x 4 + frame.
const BulletType kBullets[] = {
    {0, "tama.bmp", 16, 0, Shape::kRound},      {1, "tama.bmp", 16, 0, Shape::kRound},
    {2, "tama.bmp", 16, 0, Shape::kRound},      {3, "tama.bmp", 16, 0, Shape::kRound},
    {4, "tama.bmp", 16, 0, Shape::kNeedle},     {5, "tama.bmp", 16, 0, Shape::kNeedle},
    {6, "tama.bmp", 16, 0, Shape::kNeedle},     {7, "tama.bmp", 16, 0, Shape::kNeedle},
    {10, "tamab.bmp", 32, 10, Shape::kRound},   {11, "tamab.bmp", 32, 10, Shape::kRound},
    {12, "tamab.bmp", 32, 10, Shape::kRound},   {13, "tamab.bmp", 32, 10, Shape::kRound},
    {20, "tama2.bmp", 16, 20, Shape::kRound},   {21, "tama2.bmp", 16, 20, Shape::kRound},
    {22, "tama2.bmp", 16, 20, Shape::kRound},   {30, "tamab2.bmp", 32, 30, Shape::kRing},
    {31, "tamab2.bmp", 32, 30, Shape::kRing},   {32, "tamab2.bmp", 32, 30, Shape::kRing},
    {33, "tamab2.bmp", 32, 30, Shape::kRing},
};

std::vector<Image> FramesOf(const BulletType& b) {
  const Image img = LoadArt(std::string("bmp/") + b.file);
  std::vector<Image> frames;
  for (int f = 0; f < 4; ++f)
    frames.push_back(TileOf(img, b.tile, b.tile, img.w / b.tile, (b.type - b.base) * 4 + f));
  return frames;
}

// Opaque pixels with a see-through neighbour: the bullet's outer ring.
std::vector<Px> OuterRing(const Image& t) {
  std::vector<Px> ring;
  for (int y = 0; y < t.h; ++y) {
    for (int x = 0; x < t.w; ++x) {
      if (!At(t, x, y).Lit()) continue;
      bool edge = false;
      const int n[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : n) {
        const int nx = x + d[0], ny = y + d[1];
        if (nx < 0 || ny < 0 || nx >= t.w || ny >= t.h || !At(t, nx, ny).Lit()) edge = true;
      }
      if (edge) ring.push_back(At(t, x, y));
    }
  }
  return ring;
}

TEST(GeneratedEnemyBullets, HaveAWhiteHotCoreInsideADarkRing) {
  for (const BulletType& b : kBullets) {
    SCOPED_TRACE("bullet type " + std::to_string(b.type));
    for (const Image& t : FramesOf(b)) {
      // White-hot where the eye looks for it: the middle of a round, the
      // axis of a needle's head, the hoop of a ring (whose heart is darker).
      int hottest = 0, hx = 0, hy = 0;
      for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
          if (At(t, x, y).Lit() && At(t, x, y).Min() > hottest) {
            hottest = At(t, x, y).Min();
            hx = x;
            hy = y;
          }
      EXPECT_GE(hottest, 225);
      const int m = t.w / 2;
      const int centre = std::max({At(t, m - 1, m - 1).Min(), At(t, m, m - 1).Min(),
                                   At(t, m - 1, m).Min(), At(t, m, m).Min()});
      switch (b.shape) {
        case Shape::kRound:
          EXPECT_GE(centre, 220);
          break;
        case Shape::kNeedle:
          EXPECT_LE(std::abs(hx + 0.5 - m), 1.5);
          EXPECT_LT(hy, m);
          break;
        case Shape::kRing:
          EXPECT_GT(std::hypot(hx + 0.5 - m, hy + 0.5 - m), t.w / 5.0);
          EXPECT_LT(At(t, m, m).Luma(), 0.5);
          break;
      }
      // A dark rim all round keeps it readable on light ground.
      double ring_luma = 0;
      const std::vector<Px> ring = OuterRing(t);
      for (const Px& p : ring) ring_luma += p.Luma();
      ASSERT_FALSE(ring.empty());
      EXPECT_LT(ring_luma / ring.size(), 0.2);
      // And the body inside that rim glows at full strength.
      double value = 0;
      int body = 0;
      for (const Px& p : PixelsOf(t)) {
        if (!p.Lit() || p.Luma() < 0.2) continue;
        value += p.Max() / 255.0;
        ++body;
      }
      ASSERT_GT(body, 0);
      EXPECT_GT(value / body, 0.65);
    }
  }
}

TEST(GeneratedEnemyBullets, EachTypeHasItsOwnHueWithinItsImage) {
  for (const char* file : {"tama.bmp", "tama2.bmp", "tamab.bmp", "tamab2.bmp"}) {
    SCOPED_TRACE(file);
    std::vector<std::pair<int, double>> hues;
    for (const BulletType& b : kBullets) {
      if (std::string(b.file) != file) continue;
      const double hue = DominantHue(FramesOf(b)[0]);
      for (const auto& [other, other_hue] : hues) {
        // Needles share the rounds' hues by design; everything else differs.
        if (std::abs(other - b.type) == 4) {
          EXPECT_LT(HueGap(hue, other_hue), 20) << "types " << other << " and " << b.type;
        } else {
          EXPECT_GT(HueGap(hue, other_hue), 40) << "types " << other << " and " << b.type;
        }
      }
      hues.push_back({b.type, hue});
    }
  }
}

TEST(GeneratedEnemyBullets, StayOutOfThePlayersCoolColours) {
  // The player's cool family runs from cyan to sky blue (hue 180..235): the
  // ship's accents, its laser and its engines. A bullet in those colours
  // reads as the player's own fire; every bullet keeps 25 degrees away.
  constexpr double kCoolFrom = 180, kCoolTo = 235;
  auto gap_to_cool = [&](double hue) {
    if (hue >= kCoolFrom && hue <= kCoolTo) return 0.0;
    return std::min(HueGap(hue, kCoolFrom), HueGap(hue, kCoolTo));
  };
  // The band is the player's: the laser's first set lies in it.
  const Image laser = LoadArt("bmp/lazer.bmp");
  EXPECT_EQ(gap_to_cool(DominantHue(laser)), 0.0) << DominantHue(laser);
  for (const BulletType& b : kBullets) {
    const double hue = DominantHue(FramesOf(b)[0]);
    EXPECT_GE(gap_to_cool(hue), 25) << "bullet type " << b.type << " hue " << hue;
  }
}

TEST(GeneratedEnemyBullets, FramesAnimateInALoopAtOneSize) {
  for (const BulletType& b : kBullets) {
    SCOPED_TRACE("bullet type " + std::to_string(b.type));
    const std::vector<Image> frames = FramesOf(b);
    const int size = LitCount(frames[0]);
    for (const Image& t : frames) {
      // The hit box never changes, so neither may the bullet's size.
      EXPECT_NEAR(LitCount(t), size, size / 20 + 2);
    }
    ExpectLoops(frames);
  }
}

TEST(GeneratedEnemyBullets, NeedlesPointUpAndRoundsSitCentred) {
  // The game turns a needle by its heading plus a quarter turn about the
  // tile's middle, so as stored its head must be up: mass above the middle,
  // widest part in the upper half.
  for (const BulletType& b : kBullets) {
    if (b.file != std::string("tama.bmp")) continue;
    SCOPED_TRACE("bullet type " + std::to_string(b.type));
    for (const Image& t : FramesOf(b)) {
      const Centroid c = CentroidOf(t, [](const Px& p) { return p.Lit(); });
      EXPECT_NEAR(c.x, 8.0, 0.3);
      if (b.shape == Shape::kNeedle) {
        EXPECT_LT(c.y, 7.6);
        int widest_row = 0, widest = 0;
        for (int y = 0; y < t.h; ++y) {
          int w = 0;
          for (int x = 0; x < t.w; ++x) w += At(t, x, y).Lit();
          if (w > widest) {
            widest = w;
            widest_row = y;
          }
        }
        EXPECT_LT(widest_row, 8);
      } else {
        EXPECT_NEAR(c.y, 8.0, 0.3);
      }
    }
  }
}

// A needle small and dull reads as a seed lying on the ground, above all on
// the brown of stage 1's craters. So it burns: bright (a channel at 200 or
// more) at least six pixels across for a good part of its length, white-hot
// (every channel at 225 or more) along several rows of its axis, and
// hardly any of it the dim, saturated tone that brown and maroon are.
TEST(GeneratedEnemyBullets, NeedlesBurnBrightAlongTheirLength) {
  for (const BulletType& b : kBullets) {
    if (b.shape != Shape::kNeedle) continue;
    SCOPED_TRACE("bullet type " + std::to_string(b.type));
    for (const Image& t : FramesOf(b)) {
      int wide_rows = 0, hot_rows = 0, body = 0, dull = 0;
      for (int y = 0; y < t.h; ++y) {
        int bright = 0;
        bool hot = false;
        for (int x = 0; x < t.w; ++x) {
          const Px p = At(t, x, y);
          bright += p.Max() >= 200;
          hot = hot || p.Min() >= 225;
          // The body, not the dark ring round it.
          if (p.Lit() && p.Luma() >= 0.2) {
            ++body;
            dull += p.Max() < 200 && p.Saturation() > 0.3;
          }
        }
        wide_rows += bright >= 6;
        hot_rows += hot;
      }
      EXPECT_GE(wide_rows, 5);
      EXPECT_GE(hot_rows, 4);
      ASSERT_GT(body, 0);
      EXPECT_LT(double(dull) / body, 0.2) << dull << " dull pixels of " << body;
    }
  }
}

// ---- beams -------------------------------------------------------------------

TEST(GeneratedEnemyBeams, CoverTheColumnThatKillsWithAWhiteCore) {
  // While firing, the beam kills within 8 pixels of its axis for the first
  // 68 pixels below its top, 14 down to 126, and 20 below that; the player
  // must see that much beam.
  struct Band {
    int y0, y1, half;
  };
  const Band kBands[] = {{0, 68, 8}, {68, 126, 14}, {126, 512, 20}};
  for (const char* file : {"sdtall.bmp", "sdttall.bmp"}) {
    SCOPED_TRACE(file);
    const Image img = LoadArt(std::string("bmp/") + file);
    std::vector<Image> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(TileOf(img, 64, 512, img.w / 64, f));
    for (const Image& t : frames) {
      for (const Band& band : kBands) {
        for (int y = band.y0; y < band.y1; ++y) {
          for (int x = 32 - band.half; x < 32 + band.half; ++x) {
            ASSERT_TRUE(At(t, x, y).Lit()) << "gap at " << x << ", " << y;
          }
          ASSERT_GE(std::max(At(t, 31, y).Min(), At(t, 32, y).Min()), 200)
              << "no white core at y " << y;
        }
      }
    }
    ExpectLoops(frames);
  }
  EXPECT_GT(HueGap(DominantHue(TileOf(LoadArt("bmp/sdtall.bmp"), 64, 512, 4, 0)),
                   DominantHue(TileOf(LoadArt("bmp/sdttall.bmp"), 64, 512, 4, 0))),
            60)
      << "the two beams look alike";
}

// ---- missile -----------------------------------------------------------------

TEST(GeneratedMissile, PointsDownWithItsExhaustAtTheTopAndLoops) {
  const Image img = LoadArt("bmp/missiletall.bmp");
  std::vector<Image> frames;
  for (int f = 0; f < 10; ++f) frames.push_back(TileOf(img, 32, 32, img.w / 32, f));
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Image& t = frames[f];
    // The flame, hot and warm, burns in the upper half; the topmost pixels
    // of the silhouette are flame, not metal.
    int warm_top = 0, warm_bottom = 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        const Px& p = At(t, x, y);
        if (p.Lit() && p.r > 220 && p.g > 120 && p.r > p.b + 40) (y < t.h / 2 ? warm_top : warm_bottom)++;
      }
    EXPECT_GT(warm_top, 8);
    EXPECT_GT(warm_top, 2 * warm_bottom);
    int highest = -1;
    for (int y = 0; y < t.h && highest < 0; ++y)
      for (int x = 0; x < t.w; ++x)
        if (At(t, x, y).Lit()) highest = y;
    int flame_at_top = 0;
    for (int x = 0; x < t.w; ++x)
      flame_at_top += At(t, x, highest).Lit() && At(t, x, highest).r > 200 && At(t, x, highest).g > 50;
    EXPECT_GT(flame_at_top, 0);
    // The nose is the bottom of the silhouette and comes to a point there.
    int lowest = -1;
    for (int y = t.h - 1; y >= 0 && lowest < 0; --y)
      for (int x = 0; x < t.w; ++x)
        if (At(t, x, y).Lit()) lowest = y;
    int width = 0;
    for (int x = 0; x < t.w; ++x) width += At(t, x, lowest).Lit();
    EXPECT_GT(lowest, 26);
    EXPECT_LE(width, 6);
  }
  ExpectLoops(frames);
}

// ---- items -------------------------------------------------------------------

TEST(GeneratedItems, LoopCarryABrightLetterAndDifferInColour) {
  std::vector<double> hues;
  for (const char* file : {"powerup.bmp", "bombup.bmp", "super.bmp"}) {
    SCOPED_TRACE(file);
    const Image img = LoadArt(std::string("bmp/") + file);
    std::vector<Image> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(TileOf(img, 32, 32, img.w / 32, f));
    ExpectLoops(frames);
    for (const Image& t : frames) {
      // A capsule, wider than tall: not to be taken for a round bullet.
      int x0 = t.w, x1 = 0, y0 = t.h, y1 = 0;
      for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
          if (At(t, x, y).Lit() && At(t, x, y).Luma() < 0.9) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      EXPECT_GT(x1 - x0, (y1 - y0) * 5 / 4);
      // The letter: light strokes in the middle of the capsule.
      int letter = 0;
      for (int y = 10; y < 23; ++y)
        for (int x = 11; x < 21; ++x) letter += At(t, x, y).Min() >= 190;
      EXPECT_GE(letter, 20);
    }
    hues.push_back(DominantHue(frames[0]));
  }
  EXPECT_GT(HueGap(hues[0], hues[1]), 60);
  EXPECT_GT(HueGap(hues[0], hues[2]), 60);
  EXPECT_GT(HueGap(hues[1], hues[2]), 60);
}

// ---- explosion ---------------------------------------------------------------

TEST(GeneratedExplosion, BurnsFromAWhiteFlashDownToDarkSmoke) {
  const Image img = LoadArt("bmp/bakuall.bmp");
  std::vector<double> luma;
  std::vector<int> size;
  for (int f = 0; f < 24; ++f) {
    const Image t = TileOf(img, 128, 128, img.w / 128, f);
    luma.push_back(MeanLuma(t));
    size.push_back(LitCount(t));
  }
  // The flash is white-hot.
  EXPECT_GT(luma[0], 0.85);
  // After the first few frames it only cools.
  for (int f = 4; f < 24; ++f) EXPECT_LE(luma[f], luma[f - 1] + 0.01) << "frame " << f;
  EXPECT_LT(luma[23], 0.45 * luma[3]);
  // The fireball grows to fill much of the tile, then the smoke thins out.
  const int largest = *std::max_element(size.begin(), size.end());
  EXPECT_GT(largest, 128 * 128 / 4);
  EXPECT_LT(size[0], largest / 8);
  EXPECT_LT(size[23], largest * 2 / 3);
}

// ---- sparks ------------------------------------------------------------------

TEST(GeneratedSparks, AreLightOnBlackThatFadesWithAge) {
  // The game adds these at the barrels and lays them with falling opacity
  // where shots strike; any light at the tile edge would show its square.
  const Image img = LoadArt("bmp/attack.bmp");
  std::vector<double> light;
  int previous_peak = 256;
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Image t = TileOf(img, 32, 32, img.w / 32, f);
    double sum = 0;
    int peak = 0;
    for (const Px& p : PixelsOf(t)) {
      sum += p.r + p.g + p.b;
      peak = std::max(peak, p.Min());
    }
    light.push_back(sum);
    EXPECT_GT(sum, 0);
    // The hottest point only cools...
    EXPECT_LE(peak, previous_peak);
    previous_peak = peak;
    EXPECT_TRUE(BorderClear(t));
  }
  // ...and once the burst has spread, the light only fades.
  for (int f = 2; f < 6; ++f) EXPECT_LT(light[size_t(f)], light[size_t(f - 1)]) << "frame " << f;
  EXPECT_LT(light[5], 0.6 * light[0]);
  const Image first = TileOf(img, 32, 32, img.w / 32, 0);
  EXPECT_GE(At(first, 15, 15).Min(), 230) << "the flash starts white-hot";
}

// ---- wrecks ------------------------------------------------------------------

struct WreckFile {
  const char* name;
  int tile_w, tile_h;
};

const WreckFile kWrecks[] = {{"bigcrasha1.bmp", 64, 64},
                             {"bigcrasha2.bmp", 64, 64},
                             {"bigcrashb.bmp", 64, 128},
                             {"bigcrashc.bmp", 128, 64},
                             {"bigcrashd.bmp", 128, 128}};

TEST(GeneratedWrecks, LieDarkOnTheGroundInTheShapeOfTheirCraft) {
  const double bullet_luma = MeanLuma(TileOf(LoadArt("bmp/tama.bmp"), 16, 16, 8, 0));
  for (const WreckFile& w : kWrecks) {
    SCOPED_TRACE(w.name);
    const Image img = LoadArt(std::string("bmp/") + w.name);
    std::vector<Image> frames;
    for (int f = 0; f < 4; ++f)
      frames.push_back(TileOf(img, w.tile_w, w.tile_h, img.w / w.tile_w, f));
    for (const Image& t : frames) {
      // Dull next to any sprite, yet with a few embers glowing.
      EXPECT_LT(MeanLuma(t), 0.3);
      EXPECT_LT(MeanLuma(t), bullet_luma / 2);
      int embers = 0;
      for (const Px& p : PixelsOf(t)) embers += p.Lit() && p.r > 180 && p.r > p.b + 100;
      EXPECT_GT(embers, 3);
      // The scorch follows the tile's shape: tall, wide or round.
      int x0 = t.w, x1 = 0, y0 = t.h, y1 = 0;
      for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
          if (At(t, x, y).Lit()) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      const double aspect = double(x1 - x0 + 1) / double(y1 - y0 + 1);
      EXPECT_NEAR(aspect, double(w.tile_w) / w.tile_h, 0.25 * w.tile_w / w.tile_h);
      EXPECT_GT((x1 - x0 + 1) * (y1 - y0 + 1), w.tile_w * w.tile_h * 6 / 10);
    }
    // Only the embers breathe: the scorch itself keeps its outline.
    for (const Image& t : frames) {
      for (size_t i = 0; i < t.px.size(); ++i) {
        ASSERT_EQ(ToPx(t.px[i]).Lit(), ToPx(frames[0].px[i]).Lit()) << "outline changes between frames";
      }
    }
    ExpectLoops(frames);
  }
}

}  // namespace
