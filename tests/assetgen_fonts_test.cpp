// The generated fonts and lettered labels, read back with the game's own
// loader: the tile grids the game cuts them into, glyphs that are all there
// in both colours, stay inside their tiles and keep one cap and base line,
// the flash colour really being warmer, and labels without holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art_probe.h"
#include "platform/bitmap_file.h"

namespace {

constexpr int kGlyphs = 80;        // glyphs 0..79 are drawn
constexpr int kFlashOffset = 120;  // glyph g again at 120 + g in the flash colour

bool Opaque(uint32_t p) { return (p >> 24) != 0; }
int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return int(p & 0xFF); }
int Luma(uint32_t p) { return (2 * Red(p) + 7 * Green(p) + Blue(p)) / 10; }

// The outline is dark; the face, in either colour, is bright.
constexpr int kFaceLuma = 110;

// One tile of an image, cut the way the game cuts it.
struct Tile {
  const Image* img;
  int x0, y0, w, h;

  Tile(const Image& image, int index, int tile_w, int tile_h) : img(&image), w(tile_w), h(tile_h) {
    const int columns = image.w / tile_w;
    x0 = (index % columns) * tile_w;
    y0 = (index / columns) * tile_h;
  }
  uint32_t At(int x, int y) const { return img->Row(y0 + y)[x0 + x]; }

  std::vector<bool> Coverage() const {
    std::vector<bool> m(size_t(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m[size_t(y * w + x)] = Opaque(At(x, y));
    return m;
  }
  // The bright part: the glyph's shape without its outline.
  std::vector<bool> Face() const {
    std::vector<bool> m(size_t(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m[size_t(y * w + x)] = Opaque(At(x, y)) && Luma(At(x, y)) >= kFaceLuma;
    return m;
  }
  int OpaqueCount() const {
    const std::vector<bool> m = Coverage();
    return int(std::count(m.begin(), m.end(), true));
  }
  // First and last rows holding any opaque pixel; -1 when empty.
  void RowSpan(int& top, int& bottom) const {
    top = bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!Opaque(At(x, y))) continue;
        if (top < 0) top = y;
        bottom = y;
      }
    }
  }
};

// ---- layouts -----------------------------------------------------------------

struct LayoutCase {
  const char* path;
  int tile_w, tile_h, columns, rows;
};

const LayoutCase kLayouts[] = {
    {"bmp/fonts.bmp", 32, 32, 10, 20},   {"bmp/fontsm.bmp", 16, 16, 10, 20},
    {"enh/para.bmp", 64, 32, 1, 3},      {"bmp/warning.bmp", 256, 48, 1, 2},
    {"bmp/vlb.bmp", 32, 32, 3, 1},
};

TEST(GeneratedLettering, EachFileHasTheSizeOfItsTileGrid) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.path);
    const Image img = LoadArt(c.path);
    EXPECT_EQ(img.w, c.tile_w * c.columns);
    EXPECT_EQ(img.h, c.tile_h * c.rows);
  }
}

// ---- the two glyph fonts ------------------------------------------------------------

struct FontCase {
  const char* path;
  int tile;
};

const FontCase kFonts[] = {{"bmp/fonts.bmp", 32}, {"bmp/fontsm.bmp", 16}};

TEST(GeneratedGlyphFonts, EveryGlyphIsDrawnInBothColoursAndTheGapBetweenIsEmpty) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.w, 10 * f.tile);
    ASSERT_EQ(img.h, 20 * f.tile);
    for (int g = 0; g < kGlyphs; ++g) {
      EXPECT_GT(Tile(img, g, f.tile, f.tile).OpaqueCount(), 0) << "glyph " << g;
      EXPECT_GT(Tile(img, kFlashOffset + g, f.tile, f.tile).OpaqueCount(), 0)
          << "flash glyph " << kFlashOffset + g;
    }
    for (int t = kGlyphs; t < kFlashOffset; ++t) {
      EXPECT_EQ(Tile(img, t, f.tile, f.tile).OpaqueCount(), 0) << "tile " << t << " should be empty";
    }
  }
}

TEST(GeneratedGlyphFonts, FlashGlyphHasTheSameShapeInAWarmerColour) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.h, 20 * f.tile);
    auto warmth = [](const Tile& t) {
      long red = 0, blue = 0, n = 0;
      for (int y = 0; y < t.h; ++y) {
        for (int x = 0; x < t.w; ++x) {
          const uint32_t p = t.At(x, y);
          if (!Opaque(p) || Luma(p) < kFaceLuma) continue;
          red += Red(p);
          blue += Blue(p);
          ++n;
        }
      }
      return n ? double(red - blue) / double(n) : -1000.0;
    };
    for (int g = 0; g < kGlyphs; ++g) {
      const Tile normal(img, g, f.tile, f.tile);
      const Tile flash(img, kFlashOffset + g, f.tile, f.tile);
      // A flash tile cut from the wrong glyph would show a different shape.
      EXPECT_EQ(normal.Coverage(), flash.Coverage()) << "glyph " << g;
      // Cool silver has about as much blue as red; yellow-orange has little.
      EXPECT_GT(warmth(flash), warmth(normal) + 80) << "glyph " << g;
    }
  }
}

TEST(GeneratedGlyphFonts, GlyphsStayInsideTheirTilesWithAClearEdge) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.h, 20 * f.tile);
    for (int t = 0; t < 200; ++t) {
      const Tile tile(img, t, f.tile, f.tile);
      for (int i = 0; i < f.tile; ++i) {
        ASSERT_FALSE(Opaque(tile.At(i, 0))) << "tile " << t << " touches its top edge";
        ASSERT_FALSE(Opaque(tile.At(i, f.tile - 1))) << "tile " << t << " touches its bottom edge";
        ASSERT_FALSE(Opaque(tile.At(0, i))) << "tile " << t << " touches its left edge";
        ASSERT_FALSE(Opaque(tile.At(f.tile - 1, i))) << "tile " << t << " touches its right edge";
      }
    }
  }
}

TEST(GeneratedGlyphFonts, DigitsAndLettersShareOneCapLineAndBaseLine) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.h, 20 * f.tile);
    int top0, bottom0;
    Tile(img, 0, f.tile, f.tile).RowSpan(top0, bottom0);
    for (int g = 1; g < 36; ++g) {
      int top, bottom;
      Tile(img, g, f.tile, f.tile).RowSpan(top, bottom);
      EXPECT_EQ(top, top0) << "glyph " << g;
      EXPECT_EQ(bottom, bottom0) << "glyph " << g;
    }
  }
}

TEST(GeneratedGlyphFonts, NoTwoGlyphsLookAlike) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.h, 20 * f.tile);
    std::vector<std::vector<bool>> shapes;
    for (int g = 0; g < kGlyphs; ++g) {
      shapes.push_back(Tile(img, g, f.tile, f.tile).Face());
      for (int other = 0; other < g; ++other) {
        EXPECT_NE(shapes[size_t(g)], shapes[size_t(other)]) << "glyphs " << other << " and " << g;
      }
    }
  }
}

// The face is the bright part; it must be ringed by opaque pixels all round,
// so it reads on any background and has no pixel keyed out as a hole.
TEST(GeneratedGlyphFonts, EveryFacePixelIsRingedByOutline) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.path);
    const Image img = LoadArt(f.path);
    ASSERT_EQ(img.h, 20 * f.tile);
    for (int t = 0; t < 200; ++t) {
      const Tile tile(img, t, f.tile, f.tile);
      for (int y = 1; y + 1 < f.tile; ++y) {
        for (int x = 1; x + 1 < f.tile; ++x) {
          if (!Opaque(tile.At(x, y)) || Luma(tile.At(x, y)) < kFaceLuma) continue;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              ASSERT_TRUE(Opaque(tile.At(x + dx, y + dy)))
                  << "tile " << t << ": face pixel " << x << "," << y << " borders a see-through pixel";
            }
          }
        }
      }
    }
  }
}

// The screens set words at fixed steps; at the tightest ones (11 pixels for
// "LV" in the small font, 24 for large words) the faces of neighbours must
// not touch, or letters would run together.
TEST(GeneratedGlyphFonts, FacesStayApartAtTheTightestStep) {
  const struct {
    const char* path;
    int tile;
    int step;
  } cases[] = {{"bmp/fontsm.bmp", 16, 11}, {"bmp/fonts.bmp", 32, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Image img = LoadArt(c.path);
    ASSERT_EQ(img.h, 20 * c.tile);
    for (int g = 0; g < kGlyphs; ++g) {
      const Tile tile(img, g, c.tile, c.tile);
      int left = c.tile, right = -1;
      for (int y = 0; y < c.tile; ++y) {
        for (int x = 0; x < c.tile; ++x) {
          if (Opaque(tile.At(x, y)) && Luma(tile.At(x, y)) >= kFaceLuma) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      }
      ASSERT_GE(right, left) << "glyph " << g << " has no face";
      EXPECT_LT(right - left + 1, c.step) << "glyph " << g << "'s face is too wide";
    }
  }
}

// ---- labels --------------------------------------------------------------------

TEST(GeneratedGaugePlates, EveryPixelIsDrawnSinceTheyAreShownWithoutTransparency) {
  const Image img = LoadArt("enh/para.bmp");
  ASSERT_EQ(img.w * img.h, 64 * 96);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      ASSERT_TRUE(Opaque(img.Row(y)[x])) << "pure black at " << x << "," << y;
    }
  }
}

// Each plate carries its gauge's colour, red, green and blue from left to
// right, and a word in bright letters.
TEST(GeneratedGaugePlates, EachPlateIsTintedLikeItsGaugeAndLettered) {
  const Image img = LoadArt("enh/para.bmp");
  ASSERT_EQ(img.h, 96);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("plate " + std::to_string(i));
    const Tile tile(img, i, 64, 32);
    long sum[3] = {0, 0, 0};
    int bright = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        const uint32_t p = tile.At(x, y);
        sum[0] += Red(p);
        sum[1] += Green(p);
        sum[2] += Blue(p);
        if (Luma(p) > 200) ++bright;
      }
    }
    for (int other = 0; other < 3; ++other) {
      if (other == i) continue;
      EXPECT_GT(sum[i], sum[other]) << "channel " << other << " outweighs the gauge's";
    }
    EXPECT_GT(bright, 60) << "no lettering";
  }
}

TEST(GeneratedWarningBanner, BothFramesAreSolidBannersAndTheFirstIsTheLitOne) {
  const Image img = LoadArt("bmp/warning.bmp");
  ASSERT_EQ(img.h, 96);
  double word_luma[2];
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Tile tile(img, frame, 256, 48);
    // The banner's body is opaque edge to edge: a hole would show the stage.
    for (int y = 4; y < 44; ++y) {
      for (int x = 12; x < 244; ++x) {
        ASSERT_TRUE(Opaque(tile.At(x, y))) << "hole at " << x << "," << y;
      }
    }
    long luma = 0;
    for (int y = 12; y < 36; ++y)
      for (int x = 64; x < 192; ++x) luma += Luma(tile.At(x, y));
    word_luma[frame] = double(luma) / (24 * 128);
  }
  // The game swaps the frames to make the word blink.
  EXPECT_GT(word_luma[0], word_luma[1] + 30);
}

TEST(GeneratedGaugeBadges, HangBelowTheGaugeFrameAndAreDistinct) {
  const Image img = LoadArt("bmp/vlb.bmp");
  ASSERT_EQ(img.w, 96);
  std::set<std::vector<bool>> seen;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("badge " + std::to_string(i));
    const Tile tile(img, i, 32, 32);
    // The tile's top two rows overlap the gauge's frame on screen.
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 32; ++x) EXPECT_FALSE(Opaque(tile.At(x, y))) << x << "," << y;
    }
    int bright = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) bright += Luma(tile.At(x, y)) > 180;
    EXPECT_GT(bright, 30) << "no lettering";
    std::vector<bool> letters;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) letters.push_back(Luma(tile.At(x, y)) > 180);
    EXPECT_TRUE(seen.insert(letters).second) << "same lettering as another badge";
  }
}

}  // namespace
