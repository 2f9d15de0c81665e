// Exact-pixel tests of the software rasteriser. Expected values are worked
// out by hand from the rules in canvas.h (the derivations sit next to the
// numbers), or come from a plainer draw that the rules say must agree.
#include "platform/canvas.h"
#include "platform/canvas_avx2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

// Lets a test run one canvas on the portable kernels.
struct CanvasTestPeer {
  static void UsePortableKernels(Canvas& c) { c.simd_ = false; }
};

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

Image MakeImage(int w, int h, const std::vector<uint32_t>& px) {
  Image img(w, h);
  img.px.assign(px.begin(), px.end());
  return img;
}

Canvas MakeCanvas(int w, int h, uint32_t bg) {
  Canvas c(w, h);
  c.Clear(bg);
  return c;
}

// The screen as the player sees it (top byte dropped).
std::vector<uint32_t> Screen(const Canvas& c) {
  std::vector<uint32_t> out;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) out.push_back(c.Pixel(x, y));
  }
  return out;
}

// Describes the first few differing pixels, which is what one needs to see
// when a geometry test fails.
std::string DiffScreens(const Canvas& got, const Canvas& want) {
  std::string out;
  int shown = 0;
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      if (got.Pixel(x, y) != want.Pixel(x, y) && shown++ < 8) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " (%d,%d): got %06X want %06X", x, y, got.Pixel(x, y),
                      want.Pixel(x, y));
        out += buf;
      }
    }
  }
  return out;
}

#define EXPECT_SAME_SCREEN(got, want) EXPECT_TRUE(Screen(got) == Screen(want)) << DiffScreens(got, want)

// 3 x 2, every texel different, so any turn or flip shows.
const Image& Asym() {
  static const Image img = MakeImage(3, 2, {kOpaque | 0x110000, kOpaque | 0x220000, kOpaque | 0x330000,
                                            kOpaque | 0x000044, kOpaque | 0x000055, kOpaque | 0x000066});
  return img;
}

uint32_t Texel(const Image& img, int i, int j) { return img.px[size_t(j) * size_t(img.w) + size_t(i)] & 0xFFFFFFu; }

// ---------------------------------------------------------------- blending

struct BlendCase {
  const char* name;
  int mode, opacity;
  uint32_t src, dst, want;
};

TEST(CanvasBlend, ModesOnKnownPixels) {
  // src (200,100,50) = C86432; dst (10,20,250) = 0A14FA; p = 128:
  //   p*s = Mul255(128, .) = (100, 50, 25), p*sa = 128, 1 - p*sa = 127
  //   alpha: (100 + Mul255(10,127)=5, 50 + 10, 25 + 125) = (105, 60, 150)
  // Partial source 80402010 (sa 128, premultiplied (64,32,16)) over C8C8C8:
  //   Mul255(200, 127) = 100 -> (164, 132, 116)
  const BlendCase cases[] = {
      {"none copies opaque", 0, 255, 0xFF102030, 0x808080, 0x102030},
      {"none ignores opacity", 0, 10, 0xFF102030, 0x808080, 0x102030},
      {"none with partial alpha", 0, 255, 0x80402010, 0xC8C8C8, 0xA48474},
      {"alpha half", 1, 128, 0xFFC86432, 0x0A14FA, 0x693C96},
      {"alpha full is a copy", 1, 255, 0xFFC86432, 0x0A14FA, 0xC86432},
      {"alpha zero keeps dst", 1, 0, 0xFFC86432, 0x0A14FA, 0x0A14FA},
      {"alpha opacity above 255 clamps", 1, 300, 0xFFC86432, 0x0A14FA, 0xC86432},
      {"alpha negative opacity clamps", 1, -20, 0xFFC86432, 0x0A14FA, 0x0A14FA},
      // dst (100,200,10): add (300->255, 300->255, 60); half: (200, 250, 35)
      {"add saturates", 2, 255, 0xFFC86432, 0x64C80A, 0xFFFF3C},
      {"add half", 2, 128, 0xFFC86432, 0x64C80A, 0xC8FA23},
      {"add opacity above 255 clamps", 2, 999, 0xFFC86432, 0x64C80A, 0xFFFF3C},
      // subtract: (100-200 -> 0, 200-100, 10-50 -> 0); half: (0, 150, 0)
      {"subtract floors", 3, 255, 0xFFC86432, 0x64C80A, 0x006400},
      {"subtract half", 3, 128, 0xFFC86432, 0x64C80A, 0x009600},
      {"unknown mode draws as none", 9, 128, 0xFFC86432, 0x0A14FA, 0xC86432},
      {"negative mode draws as none", -1, 128, 0x80402010, 0xC8C8C8, 0xA48474},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = MakeCanvas(3, 3, k.dst);
    c.SetBlend(k.mode, k.opacity);
    EXPECT_EQ(c.blend_opacity(), std::clamp(k.opacity, 0, 255));
    EXPECT_EQ(c.blend_mode(), k.mode >= 0 && k.mode <= 3 ? k.mode : 0);
    c.Draw(MakeImage(1, 1, {k.src}), 1, 1, true);
    EXPECT_EQ(c.Pixel(1, 1), k.want);
    EXPECT_EQ(c.Pixel(0, 1), k.dst);
    EXPECT_EQ(c.Pixel(2, 2), k.dst);
  }
}

TEST(CanvasBlend, TransparentTexelsSkippedOnlyWithTrans) {
  // The third texel has alpha 0 but a colour (not something loading makes,
  // but code can): with trans it is skipped like any transparent texel,
  // without it it is opaque red.
  const Image img = MakeImage(3, 1, {0x00000000, kOpaque | 0x123456, 0x00FF0000});
  struct Case {
    int mode;
    bool trans;
    uint32_t want[3];
  } cases[] = {
      {0, true, {0x777777, 0x123456, 0x777777}},
      {0, false, {0x000000, 0x123456, 0xFF0000}},  // black drawn as opaque black
      {2, true, {0x777777, 0x89ABCD, 0x777777}},
      {2, false, {0x777777, 0x89ABCD, 0xFF7777}},  // adding black changes nothing
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " trans " << k.trans);
    Canvas c = MakeCanvas(3, 1, 0x777777);
    c.SetBlend(k.mode, 255);
    c.Draw(img, 0, 0, k.trans);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(c.Pixel(x, 0), k.want[x]) << x;
  }
}

TEST(CanvasBlend, TintMultipliesSourceColourBeforeBlending) {
  struct Case {
    const char* name;
    int tr, tg, tb, mode, opacity;
    uint32_t src, dst, want;
  } cases[] = {
      // (Mul255(200,255), Mul255(100,128), Mul255(50,0)) = (200, 50, 0)
      {"per channel", 255, 128, 0, 0, 255, 0xFFC86432, 0x123456, 0xC83200},
      // tint to (100, 50, 25) first, then opacity: (50, 25, 13)
      {"before opacity", 128, 128, 128, 1, 128, 0xFFC86432, 0x000000, 0x32190D},
      // clamped to (255, 0, 128): (200, 0, Mul255(50,128) = 25)
      {"clamped", 300, -4, 128, 0, 255, 0xFFC86432, 0x123456, 0xC80019},
      // black tint, alpha 128 kept: 0 + Mul255(200, 127) = 100
      {"alpha untouched", 0, 0, 0, 0, 255, 0x80402010, 0xC8C8C8, 0x646464},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = MakeCanvas(1, 1, k.dst);
    c.SetBlend(k.mode, k.opacity);
    c.SetTint(k.tr, k.tg, k.tb);
    c.Draw(MakeImage(1, 1, {k.src}), 0, 0, true);
    EXPECT_EQ(c.Pixel(0, 0), k.want);
  }
}

TEST(CanvasBlend, ClearIgnoresDrawState) {
  Canvas c(4, 2);
  c.SetBlend(3, 100);
  c.SetTint(0, 10, 20);
  c.Clear(0x123456);
  for (uint32_t p : Screen(c)) EXPECT_EQ(p, 0x123456u);
}

// ---------------------------------------------------------------- sampling

// 2 x 2: black, red / green, white, drawn at scale 2 onto (10,5)-(14,9).
// Destination column X samples u = (X - 10 + 0.5) / 2 = 0.25, 0.75, 1.25,
// 1.75. Nearest: texel 0, 0, 1, 1. Bilinear at u - 0.5 clamped to [0, 1]:
// weights fx = 0, 64, 192, 256 (/256) on the right texel. One channel from 0
// to 255 gives h(f) = (255 f + 128) >> 8 = 0, 64, 191, 255. So red = h(fx),
// green = h(fy) and blue (white texel only): along the bottom row h(fx),
// then down the column (h(fx) * fy + 128) >> 8.
TEST(CanvasSampling, NearestAndBilinearAtScaleTwo) {
  const Image img = MakeImage(2, 2, {0x00000000, kOpaque | 0xFF0000, kOpaque | 0x00FF00, kOpaque | 0xFFFFFF});
  const uint32_t h[4] = {0, 64, 191, 255};
  const uint32_t blue[4][4] = {// [fy][fx]
                               {0, 0, 0, 0},
                               {0, 16, 48, 64},
                               {0, 48, 143, 191},
                               {0, 64, 191, 255}};
  using Draw = std::function<void(Canvas&)>;
  const std::pair<const char*, Draw> draws[] = {
      {"rotated", [&](Canvas& c) { c.DrawRotated(img, 12.0, 7.0, 2.0, 0.0, false); }},
      {"stretched", [&](Canvas& c) { c.DrawStretched(img, 10, 5, 14, 9, false); }},
      {"quad", [&](Canvas& c) { c.DrawQuad(img, 10, 5, 14, 5, 14, 9, 10, 9, false); }},
  };
  for (const auto& [name, draw] : draws) {
    for (int filter = 0; filter <= 1; ++filter) {
      SCOPED_TRACE(testing::Message() << name << " filter " << filter);
      Canvas c = MakeCanvas(20, 12, 0x010203);
      c.SetFilter(filter);
      draw(c);
      Canvas want = MakeCanvas(20, 12, 0x010203);
      for (int l = 0; l < 4; ++l) {
        for (int k = 0; k < 4; ++k) {
          const uint32_t px = filter == 0 ? Texel(img, k / 2, l / 2) : (h[k] << 16) | (h[l] << 8) | blue[l][k];
          want.pixels()[(5 + l) * 20 + 10 + k] = px;
        }
      }
      EXPECT_SAME_SCREEN(c, want);
    }
  }
}

TEST(CanvasSampling, BilinearRoundsHalvesUp) {
  // Columns (2,2,2) | (0,4,254) stretched 2x across, 1x down: fx = 0, 64,
  // 192, 256 and fy = 0. Red: 2 * 192 / 256 = 1.5 -> 2, 2 * 64 / 256 = 0.5
  // -> 1. Green: (2 * 192 + 4 * 64) / 256 = 2.5 -> 3; (128 + 768) / 256 =
  // 3.5 -> 4. Blue: (384 + 254 * 64) / 256 = 65 -> 65; (128 + 48768) / 256 =
  // 191 -> 191.
  const Image img = MakeImage(2, 2, {kOpaque | 0x020202, kOpaque | 0x0004FE, kOpaque | 0x020202, kOpaque | 0x0004FE});
  Canvas c = MakeCanvas(4, 2, 0);
  c.SetFilter(1);
  c.DrawStretched(img, 0, 0, 4, 2, false);
  const uint32_t want[4] = {0x020202, 0x020341, 0x0104BF, 0x0004FE};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(c.Pixel(x, y), want[x]) << x << "," << y;
  }
}

TEST(CanvasSampling, BilinearSpriteEdgeHasPartialAlphaInModeNone) {
  // Rows of (transparent, white) stretched to 4 px: alpha = colour = h(fx) =
  // 0, 64, 191, 255. Over 100 in mode none: skipped; 64 + Mul255(100, 191) =
  // 139; 191 + Mul255(100, 64) = 216; 255.
  const Image img = MakeImage(2, 2, {0, kOpaque | 0xFFFFFF, 0, kOpaque | 0xFFFFFF});
  Canvas c = MakeCanvas(8, 4, 0x646464);
  c.SetFilter(1);
  c.DrawStretched(img, 2, 1, 6, 3, true);
  const uint32_t want[4] = {0x646464, 0x8B8B8B, 0xD8D8D8, 0xFFFFFF};
  for (int y = 1; y < 3; ++y) {
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.Pixel(2 + k, y), want[k]) << k << "," << y;
  }
  EXPECT_EQ(c.Pixel(1, 1), 0x646464u);
  EXPECT_EQ(c.Pixel(6, 1), 0x646464u);
  EXPECT_EQ(c.Pixel(3, 0), 0x646464u);
  EXPECT_EQ(c.Pixel(3, 3), 0x646464u);
}

// ---------------------------------------------------------------- geometry

struct Placement {
  const char* name;
  std::function<void(Canvas&)> draw;
  std::function<bool(int i, int j, int& x, int& y)> where;  // texel (i, j) -> pixel, or not drawn
};

// Draws each case on a fresh canvas and compares with a canvas built by
// placing the texels where the case says.
void CheckPlacements(const Image& img, const std::vector<Placement>& cases, int filter) {
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " filter " << filter);
    Canvas c = MakeCanvas(12, 10, 0x0F0F0F);
    c.SetFilter(filter);
    k.draw(c);
    Canvas want = MakeCanvas(12, 10, 0x0F0F0F);
    for (int j = 0; j < img.h; ++j) {
      for (int i = 0; i < img.w; ++i) {
        int x, y;
        if (k.where(i, j, x, y)) want.pixels()[y * 12 + x] = Texel(img, i, j);
      }
    }
    EXPECT_SAME_SCREEN(c, want);
  }
}

TEST(CanvasGeometry, QuarterAndHalfTurns) {
  // Texel (i, j) sits at offset (i - 1, j - 0.5) from the centre of the 3x2
  // image; turned clockwise by a it lands at (su cos a - sv sin a, su sin a +
  // sv cos a) from (cx, cy). Centres are chosen so the result is pixel-aligned.
  const double q = std::numbers::pi / 2;
  const Image& img = Asym();
  const std::vector<Placement> cases = {
      {"90", [&](Canvas& c) { c.DrawRotated(img, 5, 5.5, 1, q, true); },
       [](int i, int j, int& x, int& y) { x = 5 - j, y = 4 + i; return true; }},
      {"180", [&](Canvas& c) { c.DrawRotated(img, 5.5, 5, 1, 2 * q, true); },
       [](int i, int j, int& x, int& y) { x = 6 - i, y = 5 - j; return true; }},
      {"-90", [&](Canvas& c) { c.DrawRotated(img, 5, 5.5, 1, -q, true); },
       [](int i, int j, int& x, int& y) { x = 4 + j, y = 6 - i; return true; }},
      {"0 mirrored", [&](Canvas& c) { c.DrawRotated(img, 5.5, 5, 1, 0, true, true); },
       [](int i, int j, int& x, int& y) { x = 6 - i, y = 4 + j; return true; }},
      {"90 mirrored", [&](Canvas& c) { c.DrawRotated(img, 5, 5.5, 1, q, true, true); },
       [](int i, int j, int& x, int& y) { x = 5 - j, y = 6 - i; return true; }},
  };
  CheckPlacements(img, cases, 0);
  CheckPlacements(img, cases, 1);  // texel centres land on pixel centres: weights 0
}

TEST(CanvasGeometry, MirrorsAndRegions) {
  const Image& img = Asym();
  const std::vector<Placement> cases = {
      {"mirrored", [&](Canvas& c) { c.DrawMirrored(img, 2, 1, true); },
       [](int i, int j, int& x, int& y) { x = 4 - i, y = 1 + j; return true; }},
      {"region", [&](Canvas& c) { c.DrawRegion(img, 2, 1, 1, 0, 2, 2, true); },
       [](int i, int j, int& x, int& y) { x = 1 + i, y = 1 + j; return i >= 1; }},
      // source (1 + i, j) lands at (2 + 1 - i, 1 + j)
      {"region mirrored", [&](Canvas& c) { c.DrawRegion(img, 2, 1, 1, 0, 2, 2, true, true); },
       [](int i, int j, int& x, int& y) { x = 4 - i, y = 1 + j; return i >= 1; }},
      // source rect (-1,1) 3x3: only texels (0,1), (1,1) exist; they keep
      // their places (x + 1, x + 2), they do not slide to x.
      {"region half outside", [&](Canvas& c) { c.DrawRegion(img, 2, 1, -1, 1, 3, 3, true); },
       [](int i, int j, int& x, int& y) { x = 3 + i, y = 1; return j == 1 && i <= 1; }},
      // mirrored: source (sx + i) at x + w - 1 - i = 4 - i with i = texel + 1
      {"region half outside mirrored", [&](Canvas& c) { c.DrawRegion(img, 2, 1, -1, 1, 3, 3, true, true); },
       [](int i, int j, int& x, int& y) { x = 3 - i, y = 1; return j == 1 && i <= 1; }},
  };
  CheckPlacements(img, cases, 0);
  CheckPlacements(img, cases, 1);
}

TEST(CanvasGeometry, StretchedFlipsAndScales) {
  // 3x2 onto 6 x 4 px: pixel (x1 + k, y1 + l) shows texel (k / 2, l / 2);
  // reversed corners flip that axis.
  const Image& img = Asym();
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    bool flip_x, flip_y;
  } cases[] = {
      {"plain", 2, 3, 8, 7, false, false},
      {"flip x", 8, 3, 2, 7, true, false},
      {"flip y", 2, 7, 8, 3, false, true},
      {"flip both", 8, 7, 2, 3, true, true},
  };
  for (int filter = 0; filter <= 1; ++filter) {
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.name << " filter " << filter);
      Canvas c = MakeCanvas(12, 10, 0x0F0F0F);
      c.SetFilter(filter);
      c.DrawStretched(img, k.x1, k.y1, k.x2, k.y2, true);
      for (int l = 0; l < 4; ++l) {
        for (int m = 0; m < 6; ++m) {
          const int i = k.flip_x ? 2 - m / 2 : m / 2, j = k.flip_y ? 1 - l / 2 : l / 2;
          if (filter == 0) {
            EXPECT_EQ(c.Pixel(2 + m, 3 + l), Texel(img, i, j)) << m << "," << l;
          }
        }
      }
      // Coverage is exactly the 6 x 4 box for both filters.
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
          const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;
          EXPECT_EQ(c.Pixel(x, y) != 0x0F0F0F, inside) << x << "," << y;
        }
      }
    }
  }
  Canvas c = MakeCanvas(12, 10, 0x0F0F0F);
  c.DrawStretched(img, 4, 2, 4, 8, true);  // zero width
  c.DrawStretched(img, 2, 4, 8, 4, true);  // zero height
  EXPECT_SAME_SCREEN(c, MakeCanvas(12, 10, 0x0F0F0F));
}

// A 5x4 sprite with see-through texels and a partial-alpha one.
Image Sprite5x4() {
  std::vector<uint32_t> px;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 5; ++i) {
      px.push_back((i + j) % 3 == 0 ? 0u : kOpaque | uint32_t(0x102030 * (i + 1) + 0x050000 * j));
    }
  }
  px[7] = 0x80402010;
  return MakeImage(5, 4, px);
}

TEST(CanvasGeometry, PixelAlignedTransformsAreCopies) {
  const Image img = Sprite5x4();
  const double two_pi = 2 * std::numbers::pi;
  using Draw = std::function<void(Canvas&)>;
  struct Case {
    const char* name;
    Draw draw, plain;
  } cases[] = {
      {"rotated", [&](Canvas& c) { c.DrawRotated(img, 6.5, 5, 1, 0, true); },
       [&](Canvas& c) { c.Draw(img, 4, 3, true); }},
      {"rotated full turn", [&](Canvas& c) { c.DrawRotated(img, 6.5, 5, 1, two_pi, true); },
       [&](Canvas& c) { c.Draw(img, 4, 3, true); }},
      {"rotated mirrored", [&](Canvas& c) { c.DrawRotated(img, 6.5, 5, 1, 0, true, true); },
       [&](Canvas& c) { c.DrawMirrored(img, 4, 3, true); }},
      {"stretched", [&](Canvas& c) { c.DrawStretched(img, 4, 3, 9, 7, true); },
       [&](Canvas& c) { c.Draw(img, 4, 3, true); }},
      {"stretched flipped", [&](Canvas& c) { c.DrawStretched(img, 9, 3, 4, 7, true); },
       [&](Canvas& c) { c.DrawMirrored(img, 4, 3, true); }},
      {"quad onto itself", [&](Canvas& c) { c.DrawQuad(img, 4, 3, 9, 3, 9, 7, 4, 7, true); },
       [&](Canvas& c) { c.Draw(img, 4, 3, true); }},
      {"quad with left and right swapped", [&](Canvas& c) { c.DrawQuad(img, 9, 3, 4, 3, 4, 7, 9, 7, true); },
       [&](Canvas& c) { c.DrawMirrored(img, 4, 3, true); }},
  };
  for (int filter = 0; filter <= 1; ++filter) {
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.name << " filter " << filter);
      Canvas got = MakeCanvas(14, 11, 0x445566), want = MakeCanvas(14, 11, 0x445566);
      got.SetFilter(filter);
      got.SetBlend(1, 200);
      want.SetBlend(1, 200);
      k.draw(got);
      k.plain(want);
      EXPECT_SAME_SCREEN(got, want);
    }
  }
}

// Points strictly inside (> margin from every edge) of a convex polygon
// given clockwise on screen.
double InsideMargin(const double (&q)[4][2], double x, double y) {
  double m = 1e9;
  for (int k = 0; k < 4; ++k) {
    const double* a = q[k];
    const double* b = q[(k + 1) % 4];
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    m = std::min(m, (ex * (y - a[1]) - ey * (x - a[0])) / std::hypot(ex, ey));
  }
  return m;
}

TEST(CanvasGeometry, QuadCoversItsInteriorIncludingHugeOnes) {
  // Coverage of a convex quad is its interior, whatever its size; pixels
  // whose centres are within a hair of an edge may go either way.
  struct Case {
    const char* name;
    double q[4][2];
  } cases[] = {
      {"trapezoid", {{40, 10}, {60, 10}, {100, 90}, {0, 90}}},
      {"backdrop wider than the screen", {{-300, 20}, {400, 20}, {160, 70}, {-60, 70}}},
      {"off the top left", {{-50, -40}, {30, -20}, {35, 25}, {-20, 40}}},
      {"off the bottom right", {{70, 60}, {300, 80}, {250, 900}, {90, 300}}},
      {"larger than the screen everywhere", {{-5000, -4000}, {6000, -3000}, {5000, 7000}, {-4000, 6000}}},
  };
  const Image img = MakeImage(3, 3, std::vector<uint32_t>(9, kOpaque | 0xFFFFFF));
  for (int filter = 0; filter <= 1; ++filter) {
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.name << " filter " << filter);
      Canvas c = MakeCanvas(100, 100, 0);
      c.SetFilter(filter);
      c.DrawQuad(img, float(k.q[0][0]), float(k.q[0][1]), float(k.q[1][0]), float(k.q[1][1]),
                 float(k.q[2][0]), float(k.q[2][1]), float(k.q[3][0]), float(k.q[3][1]), true);
      int wrong = 0;
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
          const double m = InsideMargin(k.q, x + 0.5, y + 0.5);
          if (std::fabs(m) < 1e-3) continue;
          if ((c.Pixel(x, y) == 0xFFFFFF) != (m > 0) && wrong++ < 5) ADD_FAILURE() << x << "," << y;
        }
      }
    }
  }
}

TEST(CanvasGeometry, QuadIsPerspectiveCorrect) {
  // Red, green / blue, white onto symmetric trapezoids. The image centre
  // goes to where the diagonals cross; the mid-line between the parallel
  // edges stays parallel to them and the other is the axis of symmetry. A
  // mapping that is affine per triangle, or linear along a whole row, would
  // split the colours halfway between the parallel edges instead.
  const Image img = MakeImage(2, 2, {kOpaque | 0xFF0000, kOpaque | 0x00FF00, kOpaque | 0x0000FF, kOpaque | 0xFFFFFF});
  struct Probe {
    int x, y;
    uint32_t want;
  };
  struct Case {
    const char* name;
    float q[8];
    std::vector<Probe> probes;
  } cases[] = {
      // Horizontal edges (40,10)-(60,10) and (0,90)-(100,90): centre (50, 23.3).
      {"narrow top", {40, 10, 60, 10, 100, 90, 0, 90},
       {{46, 20, 0xFF0000}, {53, 20, 0x00FF00}, {45, 26, 0x0000FF}, {54, 26, 0xFFFFFF},
        {40, 40, 0x0000FF}, {60, 40, 0xFFFFFF}, {10, 85, 0x0000FF}, {90, 85, 0xFFFFFF}}},
      // Vertical edges (10,40)-(10,60) and (90,0)-(90,100): centre (23.3, 50),
      // so along each row the split sits at x = 23.3, not 50.
      {"narrow left", {10, 40, 90, 0, 90, 100, 10, 60},
       {{20, 46, 0xFF0000}, {20, 53, 0x0000FF}, {26, 45, 0x00FF00}, {26, 54, 0xFFFFFF},
        {40, 40, 0x00FF00}, {40, 60, 0xFFFFFF}, {85, 10, 0x00FF00}, {85, 90, 0xFFFFFF}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c = MakeCanvas(100, 100, 0);
    c.DrawQuad(img, k.q[0], k.q[1], k.q[2], k.q[3], k.q[4], k.q[5], k.q[6], k.q[7], true);
    for (const auto& p : k.probes) EXPECT_EQ(c.Pixel(p.x, p.y), p.want) << p.x << "," << p.y;
  }
}

TEST(CanvasGeometry, QuadThroughInfinityCoversWhatMapsIntoTheImage) {
  // Corners made by the map (u, v) -> (60 + 5 u / q, 30 + 10 v / q) with
  // q = 1 - 2u/3 on a 2x2 image: q turns negative before u = 2, so the image
  // wraps through infinity: one piece runs off to the right edge, far below
  // the corners' bounding box, the other (q < 0) off to the left edge.
  // Inverting by hand: u = X'/(5 + 2X'/3), v = Y' q / 10 with X' = Xc - 60,
  // Y' = Yc - 30.
  const Image img = MakeImage(2, 2, std::vector<uint32_t>(4, kOpaque | 0xFFFFFF));
  for (int filter = 0; filter <= 1; ++filter) {
    SCOPED_TRACE(testing::Message() << "filter " << filter);
    Canvas c = MakeCanvas(100, 100, 0);
    c.SetFilter(filter);
    c.DrawQuad(img, 60, 30, 30, 30, 30, -30, 60, 50, true);
    int drawn_left = 0, drawn_right = 0, wrong = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const double X = x + 0.5 - 60, Y = y + 0.5 - 30;
        const double den = 5 + 2 * X / 3;
        if (std::fabs(den) < 1e-6) continue;
        const double u = X / den, v = Y * (1 - 2 * u / 3) / 10;
        const double margin = std::min({std::fabs(u), std::fabs(u - 2), std::fabs(v), std::fabs(v - 2)});
        if (margin < 1e-3) continue;
        const bool inside = u >= 0 && u < 2 && v >= 0 && v < 2;
        (x < 50 ? drawn_left : drawn_right) += inside;
        if ((c.Pixel(x, y) != 0) != inside && wrong++ < 5) ADD_FAILURE() << x << "," << y;
      }
    }
    EXPECT_GT(drawn_left, 100);
    EXPECT_GT(drawn_right, 1000);
  }
}

// ---------------------------------------------------------------- fill

TEST(CanvasFill, BlendModesClipAndExclusiveEdges) {
  // Fill (200,100,50) over (100,200,10) at opacity 128 (none ignores it):
  //   alpha: p*s = (100,50,25), 255 - p*sa = 127, Mul255(dst, 127) = (50,100,5)
  //   -> (150,150,30); add and subtract as in the blend table.
  struct Case {
    int mode;
    uint32_t want;
  } cases[] = {{0, 0xC86432}, {1, 0x96961E}, {2, 0xC8FA23}, {3, 0x009600}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode);
    Canvas c = MakeCanvas(6, 4, 0x64C80A);
    c.SetBlend(k.mode, 128);
    c.FillBox(-2, 1, 3, 3, 0xC86432);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool inside = x < 3 && y >= 1 && y < 3;
        EXPECT_EQ(c.Pixel(x, y), inside ? k.want : 0x64C80Au) << x << "," << y;
      }
    }
  }
  Canvas c = MakeCanvas(6, 4, 0x64C80A);
  c.FillBox(4, 3, 1, 1, 0xFFFFFF);  // reversed: empty
  c.FillBox(2, 2, 2, 3, 0xFFFFFF);  // zero width
  c.FillBox(6, 0, 9, 4, 0xFFFFFF);  // right of the screen
  EXPECT_SAME_SCREEN(c, MakeCanvas(6, 4, 0x64C80A));
  c.SetTint(255, 0, 128);
  c.FillBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xC86432);  // (200, 0, 25) everywhere
  for (uint32_t p : Screen(c)) EXPECT_EQ(p, 0xC80019u);
}

// ---------------------------------------------------------------- capture

TEST(CanvasCapture, CaptureThenOpaqueDrawReproducesTheScreen) {
  Canvas src(23, 17);
  for (int i = 0; i < 23 * 17; ++i) src.pixels()[i] = (i % 5 == 0) ? 0 : uint32_t(i * 2654435761u) & 0xFFFFFF;
  Image shot(23, 17);
  src.Capture(0, 0, 23, 17, shot);
  EXPECT_EQ(shot.px[0], 0u);                                       // black: transparent
  EXPECT_EQ(shot.px[1], OpaqueUnlessBlack(src.Pixel(1, 0)));  // others opaque
  Canvas dst = MakeCanvas(23, 17, 0xABCDEF);
  dst.Draw(shot, 0, 0, false);
  EXPECT_SAME_SCREEN(dst, src);
}

TEST(CanvasCapture, ClipsToScreenAndImage) {
  Canvas src(4, 3);
  for (int i = 0; i < 12; ++i) src.pixels()[i] = 0x010101u * uint32_t(i + 1);
  constexpr uint32_t kSentinel = 0x12345678;
  struct Case {
    const char* name;
    int x1, y1, x2, y2, ow, oh;
    int first_i, first_j, end_i, end_j;  // out(i, j) = screen(x1 + i, y1 + j) inside this box
  } cases[] = {
      {"inside", 1, 1, 3, 3, 5, 5, 0, 0, 2, 2},
      {"off top left", -2, -1, 3, 2, 6, 4, 2, 1, 5, 3},
      {"off bottom right", 2, 1, 9, 9, 5, 5, 0, 0, 2, 2},
      {"bigger than out", 0, 0, 4, 3, 2, 2, 0, 0, 2, 2},
      {"reversed", 3, 2, 1, 1, 4, 4, 0, 0, 0, 0},
      {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3, 3, 0, 0, 0, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Image out(k.ow, k.oh);
    std::fill(out.px.begin(), out.px.end(), kSentinel);
    src.Capture(k.x1, k.y1, k.x2, k.y2, out);
    for (int j = 0; j < k.oh; ++j) {
      for (int i = 0; i < k.ow; ++i) {
        const bool copied = i >= k.first_i && i < k.end_i && j >= k.first_j && j < k.end_j;
        const uint32_t want = copied ? (kOpaque | src.Pixel(k.x1 + i, k.y1 + j)) : kSentinel;
        EXPECT_EQ(out.px[size_t(j * k.ow + i)], want) << i << "," << j;
      }
    }
  }
  Image empty;
  src.Capture(0, 0, 4, 3, empty);  // nowhere to copy to: no crash
}

// ---------------------------------------------------------------- clipping

TEST(CanvasClip, PlainDrawsTouchExactlyTheVisiblePixels) {
  const Image img = Sprite5x4();
  const int positions[][2] = {{-2, 3}, {9, 3}, {4, -2}, {4, 7}, {-3, -2}, {10, 8},   // partly off
                              {-5, 3}, {12, 3}, {4, -4}, {4, 9}, {INT_MIN, 0}, {INT_MAX, INT_MAX}};  // wholly off
  for (bool mirror : {false, true}) {
    for (const auto& p : positions) {
      SCOPED_TRACE(testing::Message() << p[0] << "," << p[1] << " mirror " << mirror);
      Canvas c = MakeCanvas(12, 9, 0x0F0F0F);
      if (mirror) c.DrawMirrored(img, p[0], p[1], false);
      else c.Draw(img, p[0], p[1], false);
      Canvas want = MakeCanvas(12, 9, 0x0F0F0F);
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 5; ++i) {
          const int64_t x = int64_t(p[0]) + (mirror ? 4 - i : i), y = int64_t(p[1]) + j;
          if (x >= 0 && x < 12 && y >= 0 && y < 9) want.pixels()[y * 12 + x] = Texel(img, i, j);
        }
      }
      EXPECT_SAME_SCREEN(c, want);
    }
  }
}

TEST(CanvasClip, TransformedDrawsClipLikeAWindowOntoABiggerScreen) {
  // The same draw on a 40x40 screen and, shifted, on a 10x8 one: the small
  // screen must show exactly that window of the big one, with the sprite
  // cut by each of its four edges in turn.
  const Image small_sprite = Sprite5x4();
  Image big_sprite(16, 12);
  for (int i = 0; i < 16 * 12; ++i) big_sprite.px[size_t(i)] = i % 7 == 3 ? 0u : kOpaque | uint32_t(i * 0x0A0B0C);
  using Draw = std::function<void(Canvas&, double ox, double oy)>;
  struct Case {
    const char* name;
    Draw draw;
    int x0, y0, x1, y1;  // the pixels the sprite covers on the big screen
  } cases[] = {
      {"5x4 turned 90 at x2", [&](Canvas& c, double ox, double oy) {
         c.DrawRotated(small_sprite, 16 - ox, 20 - oy, 2, std::numbers::pi / 2, true); }, 12, 15, 20, 25},
      {"5x4 at x2", [&](Canvas& c, double ox, double oy) {
         c.DrawRotated(small_sprite, 15.5 - ox, 17 - oy, 2, 0, true); }, 10, 13, 20, 21},
      {"16x12 at x0.5 mirrored", [&](Canvas& c, double ox, double oy) {
         c.DrawRotated(big_sprite, 15 - ox, 16 - oy, 0.5, 0, true, true); }, 11, 13, 19, 19},
  };
  for (const auto& k : cases) {
    // Windows cutting the sprite with the small screen's left+top, right+bottom,
    // right and bottom edges.
    const int windows[][2] = {{k.x0 + 2, k.y0 + 1}, {k.x1 - 12, k.y1 - 9}, {k.x0 - 8, k.y0 + 1}, {k.x0 + 1, k.y0 - 6}};
    for (int filter = 0; filter <= 1; ++filter) {
      Canvas big = MakeCanvas(40, 40, 0x0F0F0F);
      big.SetFilter(filter);
      k.draw(big, 0, 0);
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const bool inside = x >= k.x0 && x < k.x1 && y >= k.y0 && y < k.y1;
          if (!inside) {
            EXPECT_EQ(big.Pixel(x, y), 0x0F0F0Fu) << k.name << " " << x << "," << y;
          }
        }
      }
      for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << k.name << " filter " << filter << " window " << w[0] << "," << w[1]);
        Canvas small = MakeCanvas(10, 8, 0x0F0F0F);
        small.SetFilter(filter);
        k.draw(small, w[0], w[1]);
        int changed = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(small.Pixel(x, y), big.Pixel(w[0] + x, w[1] + y)) << x << "," << y;
            changed += small.Pixel(x, y) != 0x0F0F0F;
          }
        }
        EXPECT_GT(changed, 0);
      }
    }
  }
}

TEST(CanvasClip, ColumnClipLeavesOutColumnsAndChangesNoDrawnPixel) {
  // Each draw made whole and again held to a few column windows: inside the
  // window every pixel must be the whole draw's (the samplers step from the
  // same first pixel), outside it the screen must be untouched.
  Image big(48, 30);
  for (int i = 0; i < 48 * 30; ++i) big.px[size_t(i)] = i % 11 == 4 ? 0u : kOpaque | uint32_t(i * 0x030507);
  using Draw = std::function<void(Canvas&)>;
  const std::pair<const char*, Draw> draws[] = {
      {"region", [&](Canvas& c) { c.DrawRegion(big, -7, 3, 2, 1, 44, 26, true); }},
      {"region mirrored", [&](Canvas& c) { c.DrawRegion(big, 9, 2, 0, 0, 48, 30, true, true); }},
      {"turned", [&](Canvas& c) { c.DrawRotated(big, 31.3, 20.6, 1.7, 0.4, true); }},
      {"turned mirrored", [&](Canvas& c) { c.DrawRotated(big, 28.5, 19.5, 0.8, 2.2, false, true); }},
      {"stretched", [&](Canvas& c) { c.DrawStretched(big, -5, 2, 70, 37, true); }},
      {"quad", [&](Canvas& c) { c.DrawQuad(big, -4, 1, 66, 6, 58, 38, 3, 30, true); }},
      {"fill", [&](Canvas& c) { c.FillBox(-3, 4, 70, 30, 0x405060); }},
      {"clear to black", [&](Canvas& c) { c.Clear(0); }},
      {"clear to a colour", [&](Canvas& c) { c.Clear(0x123456); }},
  };
  const int windows[][2] = {{0, 64}, {10, 50}, {0, 17}, {33, 64}, {21, 22}, {30, 30}, {-9, 99}};
  for (const auto& [name, draw] : draws) {
    for (int filter = 0; filter <= 1; ++filter) {
      for (int mode : {0, 1, 2}) {
        Canvas whole = MakeCanvas(64, 40, 0x0F1F2F);
        whole.SetBlend(mode, 200);
        whole.SetFilter(filter);
        draw(whole);
        for (const auto& w : windows) {
          SCOPED_TRACE(testing::Message() << name << " filter " << filter << " mode " << mode
                                          << " columns " << w[0] << ".." << w[1]);
          Canvas clipped = MakeCanvas(64, 40, 0x0F1F2F);
          clipped.SetBlend(mode, 200);
          clipped.SetFilter(filter);
          clipped.ClipColumns(w[0], w[1]);
          draw(clipped);
          Canvas want = MakeCanvas(64, 40, 0x0F1F2F);
          for (int y = 0; y < 40; ++y)
            for (int x = std::max(w[0], 0); x < std::min(w[1], 64); ++x)
              want.pixels()[y * 64 + x] = whole.pixels()[y * 64 + x];
          EXPECT_SAME_SCREEN(clipped, want);
        }
      }
    }
  }
}

TEST(CanvasSpans, PassingOverSeeThroughRunsChangesNoPixel) {
  // The same colour-keyed draws with the picture's runs of visible texels
  // worked out and without: every region, mirrored or not, in every mode.
  std::mt19937 rng(77);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  // A sprite in a wide frame: two runs a row, with see-through specks and a
  // half-alpha texel in them, and see-through texels all round.
  Image plain(160, 21);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 160; ++x) {
      const bool in_run = (x >= 8 + y % 5 && x < 30 + y % 7 && x != 18) || (x >= 70 && x < 79 + y);
      plain.px[size_t(y * 160 + x)] = !in_run ? 0u : pick(0, 9) == 0 ? 0x80402010u : kOpaque | (rng() & 0xFFFFFF);
    }
  }
  Image spanned = plain;
  FindVisibleSpans(spanned);
  ASSERT_EQ(spanned.span_rows.size(), 22u) << "runs long enough to be worth passing over";
  Canvas with = MakeCanvas(64, 40, 0x336699), without = MakeCanvas(64, 40, 0x336699);
  for (int step = 0; step < 600; ++step) {
    const int mode = pick(0, 3), opacity = pick(0, 255), x = pick(-130, 60), y = pick(-25, 38);
    const int sx = pick(-5, 150), sy = pick(-3, 18), w = pick(1, 165), h = pick(1, 24);
    const bool mirror = pick(0, 1), tint = pick(0, 1);
    for (Canvas* c : {&with, &without}) {
      c->SetBlend(mode, opacity);
      c->SetTint(tint ? 8 : 255, tint ? 8 : 255, tint ? 8 : 255);
      c->DrawRegion(c == &with ? spanned : plain, x, y, sx, sy, w, h, true, mirror);
    }
    ASSERT_TRUE(Screen(with) == Screen(without)) << "step " << step << DiffScreens(with, without);
  }
}

TEST(CanvasSpans, ACaptureForgetsThePicturesOldRuns) {
  // A blank picture has no visible texel; once the screen is captured into
  // it, drawing it must show what was captured.
  Image blank(4, 3);
  FindVisibleSpans(blank);
  Canvas c = MakeCanvas(8, 6, 0x102030);
  c.Capture(0, 0, 4, 3, blank);
  Canvas out = MakeCanvas(8, 6, 0);
  out.Draw(blank, 2, 1, true);
  EXPECT_EQ(out.Pixel(2, 1), 0x102030u);
  EXPECT_EQ(out.Pixel(5, 3), 0x102030u);
}

// ---------------------------------------------------------------- robustness

TEST(CanvasRobustness, DegenerateInputsDrawNothing) {
  const Image img = Sprite5x4();
  Image empty;
  Image short_px(4, 4);
  short_px.px.resize(3);  // claims 16 texels, holds 3
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  using Draw = std::function<void(Canvas&)>;
  const std::pair<const char*, Draw> cases[] = {
      {"empty image", [&](Canvas& c) { c.Draw(empty, 0, 0, true); c.DrawRotated(empty, 5, 5, 2, 1, true); c.DrawQuad(empty, 0, 0, 5, 0, 5, 5, 0, 5, true); }},
      {"short pixel vector", [&](Canvas& c) { c.Draw(short_px, 0, 0, true); c.DrawStretched(short_px, 0, 0, 9, 9, true); }},
      {"region of zero or negative size", [&](Canvas& c) { c.DrawRegion(img, 0, 0, 0, 0, 0, 4, true); c.DrawRegion(img, 0, 0, 0, 0, 5, -1, true); }},
      {"region of huge size far away", [&](Canvas& c) { c.DrawRegion(img, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, true, true); }},
      {"region outside the image", [&](Canvas& c) { c.DrawRegion(img, 0, 0, 5, 0, 3, 3, true); c.DrawRegion(img, 0, 0, -9, -9, 9, 9, true); }},
      {"scale zero", [&](Canvas& c) { c.DrawRotated(img, 5, 5, 0, 0, true); }},
      {"nan and inf", [&](Canvas& c) {
         c.DrawRotated(img, nan, 5, 1, 0, true);
         c.DrawRotated(img, 5, 5, inf, 0, true);
         c.DrawRotated(img, 5, 5, 1, nan, true);
         c.DrawRotated(img, 5, 5, 1, inf, true);
       }},
      {"smaller than a pixel, between pixel centres", [&](Canvas& c) { c.DrawRotated(img, 6, 5, 1e-7, 1, true); }},
      {"centre far away", [&](Canvas& c) { c.DrawRotated(img, 1e300, -1e300, 3, 0.3, true); }},
      {"stretched to huge far rectangles", [&](Canvas& c) { c.DrawStretched(img, INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, true); }},
      {"quad with all corners equal", [&](Canvas& c) { c.DrawQuad(img, 3, 3, 3, 3, 3, 3, 3, 3, true); }},
      {"quad with corners in a line", [&](Canvas& c) { c.DrawQuad(img, 0, 0, 4, 4, 8, 8, 2, 2, true); }},
      {"quad that is a triangle", [&](Canvas& c) { c.DrawQuad(img, 0, 0, 8, 0, 8, 8, 8, 8, true); }},
      {"quad with nan", [&](Canvas& c) { c.DrawQuad(img, 0, 0, 8, 0, fnan, 8, 0, 8, true); }},
      {"quad with inf", [&](Canvas& c) { c.DrawQuad(img, 0, 0, float(inf), 0, 8, 8, 0, 8, true); }},
  };
  for (int filter = 0; filter <= 1; ++filter) {
    for (const auto& [name, draw] : cases) {
      SCOPED_TRACE(testing::Message() << name << " filter " << filter);
      Canvas c = MakeCanvas(12, 10, 0x0F0F0F);
      c.SetFilter(filter);
      draw(c);
      EXPECT_SAME_SCREEN(c, MakeCanvas(12, 10, 0x0F0F0F));
    }
  }
  Canvas none(0, 0);  // a canvas with no pixels takes any draw
  none.Draw(img, 0, 0, true);
  none.DrawRotated(img, 0, 0, 2, 1, true);
  none.DrawQuad(img, 0, 0, 5, 0, 5, 5, 0, 5, true);
  none.FillBox(0, 0, 5, 5, 1);
  Canvas negative(-3, 4);
  EXPECT_EQ(negative.width(), 0);
}

TEST(CanvasRobustness, ExtremeButValidDrawsStillDraw) {
  // One texel magnified a millionfold covers the screen.
  const Image dot = MakeImage(1, 1, {kOpaque | 0x336699});
  for (int filter = 0; filter <= 1; ++filter) {
    Canvas c = MakeCanvas(12, 10, 0);
    c.SetFilter(filter);
    c.DrawRotated(dot, 6, 5, 1e6, 0.7, true);
    for (uint32_t p : Screen(c)) EXPECT_EQ(p, 0x336699u);
  }
}

// ---------------------------------------------------------------- kernels

// Random pictures for the kernel comparisons: see-through, opaque, partly
// transparent premultiplied texels, and now and then any 32 bits at all
// (colour above alpha, colour under alpha 0), which no loader makes but
// every kernel must still treat alike.
Image RandomTexels(int w, int h, std::mt19937& rng) {
  Image img(w, h);
  for (uint32_t& p : img.px) {
    const uint32_t kind = rng() % 12, a = 1 + rng() % 254;
    if (kind < 3) {
      p = 0;
    } else if (kind < 8) {
      p = kOpaque | (rng() & 0xFFFFFF);
    } else if (kind < 11) {
      p = (a << 24) | (rng() % (a + 1)) << 16 | (rng() % (a + 1)) << 8 | rng() % (a + 1);
    } else {
      p = rng() % 2 ? uint32_t(rng()) : rng() & 0xFFFFFFu;
    }
  }
  return img;
}

// Random draws on a canvas per kernel level (SSE2, and AVX2 where the CPU
// has it) and one on the portable kernels; they must agree bit for bit
// after every draw.
TEST(CanvasKernels, SimdLevelsMatchPortable) {
  std::mt19937 rng(20240611);
  auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  std::vector<Image> imgs;
  for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {7, 5}, {33, 17}, {64, 64}, {3, 40}})
    imgs.push_back(RandomTexels(w, h, rng));
  // Wholly opaque pictures, which the fast canvas copies where it can.
  for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {40, 23}}) {
    Image img(w, h);
    for (uint32_t& p : img.px) p = kOpaque | (rng() & 0xFFFFFF);
    img.opaque = AllOpaque(img);
    ASSERT_TRUE(img.opaque);
    imgs.push_back(std::move(img));
  }
  std::vector<Canvas> fast;
  for (SimdLevel level : {SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
    if (level > CpuSimdLevel()) continue;
    fast.emplace_back(97, 61);
    ASSERT_EQ(fast.back().UseSimd(level), level);
  }
  Canvas slow(97, 61);
  CanvasTestPeer::UsePortableKernels(slow);
  std::vector<Canvas*> all{&slow};
  for (Canvas& c : fast) all.push_back(&c);
  for (Canvas* c : all) {
    for (int i = 0; i < 97 * 61; ++i) c->pixels()[i] = uint32_t(i) * 0x9E3779B1u;
  }
  for (int step = 0; step < 4000; ++step) {
    const int mode = pick(0, 4), opacity = pick(-10, 270), filter = pick(0, 1);
    const bool tint = pick(0, 1), trans = pick(0, 2) != 0, mirror = pick(0, 1);
    const int tr = tint ? pick(0, 255) : 255, tg = tint ? pick(0, 255) : 255, tb = tint ? pick(0, 255) : 255;
    const Image& img = imgs[size_t(pick(0, int(imgs.size()) - 1))];
    const int op = pick(0, 5);
    const int x = pick(-70, 110), y = pick(-70, 75), x2 = pick(-70, 110), y2 = pick(-70, 75);
    const int rw = pick(0, 40), rh = pick(0, 40);
    const uint32_t colour = rng() & 0xFFFFFF;
    const double cx = pick(-400, 1400) / 10.0, cy = pick(-400, 1000) / 10.0;
    const double scale = pick(-40, 400) / 100.0, angle = pick(-700, 700) / 100.0;
    float q[8];
    for (int k = 0; k < 8; ++k) q[k] = float(pick(-500, 1500)) / 10.0f;
    for (Canvas* c : all) {
      c->SetBlend(mode, opacity);
      c->SetTint(tr, tg, tb);
      c->SetFilter(filter);
      switch (op) {
        case 0: c->Draw(img, x, y, trans); break;
        case 1: c->DrawRegion(img, x, y, x2 / 4, y2 / 4, rw, rh, trans, mirror); break;
        case 2: c->DrawRotated(img, cx, cy, scale, angle, trans, mirror); break;
        case 3: c->DrawStretched(img, x, y, x2, y2, trans); break;
        case 4: c->DrawQuad(img, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], trans); break;
        case 5: c->FillBox(x, y, x2, y2, colour); break;
      }
    }
    for (const Canvas& c : fast) {
      ASSERT_TRUE(std::equal(c.pixels(), c.pixels() + 97 * 61, slow.pixels()))
          << "step " << step << " op " << op << " mode " << mode << " opacity " << opacity << " filter "
          << filter << " level " << (&c - fast.data());
    }
  }
}

// The fused AVX2 bilinear kernels against the SSE2 ones they replace (and
// the portable ones both stand for): the same random transformed draws on
// three canvases, compared whole, top bytes included, after every draw.
// Each row of the table is one kind of geometry; the draw state (every mode,
// opacity, tint, trans) is random throughout.
// A picture known to have no see-through texel is drawn turned, stretched
// or in perspective without looking for see-through samples: the pixels
// must be those of the same picture not known to be opaque.
TEST(CanvasKernels, OpaquePicturesDrawAsIfKeyed) {
  std::mt19937 rng(3);
  Image plain(29, 23);
  for (uint32_t& p : plain.px) p = kOpaque | (rng() & 0xFFFFFF);
  Image known = plain;
  known.opaque = AllOpaque(known);
  ASSERT_TRUE(known.opaque);
  using Draw = std::function<void(Canvas&, const Image&)>;
  const std::pair<const char*, Draw> draws[] = {
      {"turned", [](Canvas& c, const Image& i) { c.DrawRotated(i, 40.3, 30.7, 1.9, 0.7, true); }},
      {"stretched", [](Canvas& c, const Image& i) { c.DrawStretched(i, 5, 3, 70, 52, true); }},
      {"quad", [](Canvas& c, const Image& i) { c.DrawQuad(i, 10, 2, 60, 8, 75, 55, 0, 45, true); }},
  };
  for (const auto& [name, draw] : draws) {
    for (int filter = 0; filter <= 1; ++filter) {
      for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << name << " filter " << filter << " mode " << mode);
        Canvas a = MakeCanvas(80, 60, 0x336699), b = MakeCanvas(80, 60, 0x336699);
        for (Canvas* c : {&a, &b}) {
          c->SetFilter(filter);
          c->SetBlend(mode, 170);
          c->SetTint(250, 128, 200);
        }
        draw(a, plain);
        draw(b, known);
        EXPECT_SAME_SCREEN(b, a);
      }
    }
  }
}

// A canvas of w x h for each kernel level the CPU has, the portable one
// first, all with the same busy screen to blend over.
std::vector<Canvas> AtEveryLevel(int w, int h) {
  std::vector<Canvas> out;
  for (SimdLevel level : {SimdLevel::kPortable, SimdLevel::kSse2, SimdLevel::kAvx2, SimdLevel::kAvx512}) {
    if (level > CpuSimdLevel()) break;
    out.emplace_back(w, h);
    EXPECT_EQ(out.back().UseSimd(level), level);
    for (int i = 0; i < w * h; ++i) out.back().pixels()[i] = uint32_t(i) * 0x9E3779B1u;
  }
  return out;
}

// Whether every canvas holds the portable one's pixels; names the first that
// does not.
testing::AssertionResult AllAlike(const std::vector<Canvas>& levels) {
  const Canvas& ref = levels.front();
  const size_t n = size_t(ref.width()) * size_t(ref.height());
  for (size_t k = 1; k < levels.size(); ++k) {
    if (!std::equal(levels[k].pixels(), levels[k].pixels() + n, ref.pixels()))
      return testing::AssertionFailure() << "level " << k << " differs from the portable kernels";
  }
  return testing::AssertionSuccess();
}

TEST(CanvasKernels, WideBilinearMatchesSse2AndPortable) {
  if (CpuSimdLevel() < SimdLevel::kAvx2) GTEST_SKIP() << "this CPU has no AVX2";
  struct Case {
    const char* name;
    int wmin, wmax, hmin, hmax;  // image size
    double smin, smax;           // scale, drawn log-uniformly
    double reach;                // centres up to this many screens beyond the edges
  } cases[] = {
      {"images 1..3 texels a side", 1, 3, 1, 3, 0.5, 300, 0.3},
      {"strips 1..3 texels wide", 1, 3, 4, 300, 0.05, 40, 0.3},
      {"strips 1..3 texels tall", 4, 300, 1, 3, 0.05, 40, 0.3},
      {"large layers, as a bomb blast", 64, 512, 64, 512, 0.7, 4, 0.2},
      {"huge scales", 2, 40, 2, 40, 100, 1e6, 0.5},
      {"tiny scales", 20, 600, 20, 600, 0.002, 0.3, 0.2},
      {"centres far off screen", 8, 200, 8, 200, 2, 60, 1.5},
  };
  constexpr int kW = 203, kH = 97;  // odd, so row ends fall anywhere in a group
  std::mt19937 rng(26);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<Canvas> levels = AtEveryLevel(kW, kH);
    int changed = 0;
    for (int step = 0; step < 250; ++step) {
      const Image img = RandomTexels(pick(k.wmin, k.wmax), pick(k.hmin, k.hmax), rng);
      const int mode = pick(0, 4);  // 4: unknown, draws as none
      const int opacities[] = {0, 1, 127, 254, 255, pick(0, 255)};
      const int opacity = opacities[pick(0, 5)];
      const bool tint = pick(0, 1), trans = pick(0, 1), mirror = pick(0, 1);
      const int tr = tint ? pick(0, 255) : 255, tg = tint ? pick(0, 255) : 255, tb = tint ? pick(0, 255) : 255;
      const double scale = std::exp(real(std::log(k.smin), std::log(k.smax))) * (pick(0, 9) == 0 ? -1 : 1);
      // Quarter turns now and then: rows that step along one axis only.
      const double angle = pick(0, 3) == 0 ? pick(-4, 4) * std::numbers::pi / 2 : real(-7, 7);
      const double cx = real(-k.reach, 1 + k.reach) * kW, cy = real(-k.reach, 1 + k.reach) * kH;
      const int x1 = int(cx), y1 = int(cy);
      const int x2 = x1 + int(img.w * scale), y2 = y1 + int(img.h * scale * real(0.5, 2));
      const bool stretched = pick(0, 3) == 0;
      std::vector<uint32_t> before(levels[0].pixels(), levels[0].pixels() + kW * kH);
      for (Canvas& c : levels) {
        c.SetBlend(mode, opacity);
        c.SetTint(tr, tg, tb);
        c.SetFilter(1);
        if (stretched) {
          c.DrawStretched(img, x1, y1, x2, y2, trans);
        } else {
          c.DrawRotated(img, cx, cy, scale, angle, trans, mirror);
        }
      }
      changed += !std::equal(before.begin(), before.end(), levels[0].pixels());
      const auto describe = [&] {
        return testing::Message() << "step " << step << ": " << img.w << "x" << img.h << " mode " << mode
                                  << " opacity " << opacity << " tint " << tr << "," << tg << "," << tb
                                  << " trans " << trans << (stretched ? " stretched to " : " rotated at ")
                                  << (stretched ? x1 : cx) << "," << (stretched ? y1 : cy) << " scale " << scale
                                  << " angle " << angle << " mirror " << mirror;
      };
      ASSERT_TRUE(AllAlike(levels)) << describe();
    }
    // A good share of the draws must have reached the screen (tiny draws
    // and ones off screen cover nothing), or the comparison says little.
    EXPECT_GT(changed, 80) << "draws that changed the screen";
  }
}

// A stretch's samples, kept as a picture and drawn pixel-aligned, must
// blend to the very pixels of the stretch in every draw state; and where
// they could not (flipped, off the canvas, a picture at its own size) no
// samples are made.
TEST(CanvasGeometry, StretchSamplesDrawnPlainAreTheStretch) {
  std::mt19937 rng(4806);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  constexpr int kW = 61, kH = 47;
  struct Rect {
    int x1, y1, x2, y2;
  } rects[] = {{0, 0, kW, kH}, {3, 2, 40, 30}, {10, 5, 17, 9}, {1, 1, 60, 4}, {0, 20, 9, kH}};
  int changed = 0;
  for (const Rect& r : rects) {
    for (int step = 0; step < 60; ++step) {
      const Image img = RandomTexels(pick(2, 70), pick(2, 50), rng);
      const int filter = pick(0, 1), mode = pick(0, 3), opacity = pick(0, 3) == 0 ? 255 : pick(0, 255);
      const bool tint = pick(0, 1), trans = pick(0, 1);
      SCOPED_TRACE(testing::Message() << img.w << "x" << img.h << " onto " << r.x1 << "," << r.y1 << "-"
                                      << r.x2 << "," << r.y2 << " filter " << filter << " mode " << mode
                                      << " opacity " << opacity << " tint " << tint << " trans " << trans);
      Canvas stretch(kW, kH), plain(kW, kH);
      for (Canvas* c : {&stretch, &plain}) {
        for (int i = 0; i < kW * kH; ++i) c->pixels()[i] = uint32_t(i) * 0x9E3779B1u;
        c->SetFilter(filter);
        c->SetBlend(mode, opacity);
        if (tint) c->SetTint(200, 90, 255);
      }
      Image samples;
      ASSERT_TRUE(plain.SampleStretched(img, r.x1, r.y1, r.x2, r.y2, filter, samples));
      ASSERT_EQ(samples.w, r.x2 - r.x1);
      ASSERT_EQ(samples.h, r.y2 - r.y1);
      std::vector<uint32_t> before(plain.pixels(), plain.pixels() + kW * kH);
      stretch.DrawStretched(img, r.x1, r.y1, r.x2, r.y2, trans);
      plain.Draw(samples, r.x1, r.y1, trans);
      changed += !std::equal(before.begin(), before.end(), plain.pixels());
      ASSERT_TRUE(Screen(plain) == Screen(stretch)) << DiffScreens(plain, stretch);
    }
  }
  EXPECT_GT(changed, 200) << "draws that changed the screen";

  const Image img = RandomTexels(8, 6, rng);
  Canvas c(kW, kH);
  struct Refused {
    const char* what;
    Rect r;
  } refused[] = {
      {"flipped left-right", {20, 2, 4, 30}}, {"flipped upside down", {4, 30, 20, 2}},
      {"reaching left of the canvas", {-1, 2, 20, 30}}, {"reaching above it", {4, -3, 20, 30}},
      {"reaching right of it", {4, 2, kW + 1, 30}}, {"reaching below it", {4, 2, 20, kH + 5}},
      {"at the picture's own size", {4, 2, 12, 8}}, {"of no width", {4, 2, 4, 30}},
  };
  for (const Refused& k : refused) {
    Image out;
    EXPECT_FALSE(c.SampleStretched(img, k.r.x1, k.r.y1, k.r.x2, k.r.y2, 1, out)) << k.what;
    EXPECT_TRUE(out.px.empty()) << k.what;
  }
}

// The perspective anchors are worked out four at a time with AVX2; every
// rounding, clamp and NaN on the way must be the one of the pieces done one
// by one. Quads from tiny to far beyond the screen, nearly flat, and bent
// through infinity, where those edges are reached.
TEST(CanvasKernels, PerspectiveAnchorsMatchAtEveryLevel) {
  if (CpuSimdLevel() < SimdLevel::kAvx2) GTEST_SKIP() << "this CPU has no AVX2";
  constexpr int kW = 203, kH = 97;
  std::vector<Canvas> levels = AtEveryLevel(kW, kH);
  std::mt19937 rng(1626);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const Image img = RandomTexels(37, 29, rng);
  struct Case {
    const char* name;
    double spread;  // corners this far around the canvas's centre, in canvases
    double jitter;  // how far each corner strays from a rectangle's, in canvases
  } cases[] = {
      {"floors as the menus draw them", 1, 0.6},
      {"small quads", 0.05, 0.03},
      {"huge quads", 3000, 2000},
      {"nearly flat", 1, 0.002},
      {"wild corners", 4, 6},
  };
  int changed = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (int step = 0; step < 300; ++step) {
      const double cx = kW * real(-0.2, 1.2), cy = kH * real(-0.2, 1.2);
      const double hw = kW * k.spread * real(0.1, 1), hh = kH * k.spread * real(0.1, 1);
      const double rect[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
      float q[8];
      for (int c = 0; c < 4; ++c) {
        q[2 * c] = float(cx + rect[c][0] + kW * k.jitter * real(-1, 1));
        q[2 * c + 1] = float(cy + rect[c][1] + kH * k.jitter * real(-1, 1));
      }
      const int filter = step % 2, mode = step % 3;
      std::vector<uint32_t> before(levels[0].pixels(), levels[0].pixels() + kW * kH);
      for (Canvas& c : levels) {
        c.SetFilter(filter);
        c.SetBlend(mode, 180);
        c.DrawQuad(img, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], step % 4 != 0);
      }
      changed += !std::equal(before.begin(), before.end(), levels[0].pixels());
      const auto describe = [&] {
        testing::Message m;
        m << "step " << step << " filter " << filter << " corners";
        for (float f : q) m << " " << f;
        return m;
      };
      ASSERT_TRUE(AllAlike(levels)) << describe();
    }
  }
  EXPECT_GT(changed, 700) << "draws that changed the screen";
}

#if defined(__x86_64__)
// The anchors' arithmetic itself, against the plain double arithmetic it
// stands for, on values no picture on screen gives (anchors where the
// perspective divides by zero, texel positions past 2^30, a piece of one
// pixel), where a lane rule could differ unseen in the pictures.
TEST(CanvasKernels, PerspectivePiecesAreThePlainArithmetic) {
  if (CpuSimdLevel() < SimdLevel::kAvx2) GTEST_SKIP() << "this CPU has no AVX2";
  // 16.16, rounded half away from zero, NaN as 0, within +-2^46.
  auto fixed = [](double x) -> int64_t {
    x *= 65536.0;
    if (x != x) return 0;
    x = std::clamp(x, -70368744177664.0, 70368744177664.0);
    return int64_t(x + (x >= 0 ? 0.5 : -0.5));
  };
  std::mt19937 rng(77);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  const double specials[] = {0.0, -0.0, 1e-300, -1e300, 3e9, -3e9, 1.0 / 65536, -0.5 / 65536, 0.5 / 65536};
  for (int trial = 0; trial < 4000; ++trial) {
    auto value = [&] { return rng() % 4 == 0 ? specials[rng() % std::size(specials)] : real(-1, 1) * std::pow(10.0, real(-3, 12)); };
    canvas_avx2::PerspectiveRow r{value(), value(), value(), value(), value(), value()};
    const int count = 1 + int(rng() % 11);
    std::vector<double> xc(size_t(count) + 5), len(size_t(count) + 4);
    std::vector<int64_t> u(size_t(count) + 4), v(u), du(u), dv(u);
    double x = std::floor(real(-40, 600));
    for (int k = 0; k <= count; ++k) {
      xc[size_t(k)] = x + 0.5;
      const double step = k + 1 < count ? 16 : double(rng() % 17);  // the last piece: 0..16
      if (k < count) len[size_t(k)] = step;
      x += step;
    }
    // Where the denominator is zero at an anchor: u and v are infinite or NaN.
    if (trial % 5 == 0) r.kq = -r.nq * xc[rng() % size_t(count + 1)];
    canvas_avx2::PerspectivePieces(r, xc.data(), len.data(), count, u.data(), v.data(), du.data(), dv.data());
    for (int k = 0; k < count; ++k) {
      const size_t i = size_t(k);
      auto u_at = [&](double c) { return (r.nu * c + r.ku) / (r.nq * c + r.kq); };
      auto v_at = [&](double c) { return (r.nv * c + r.kv) / (r.nq * c + r.kq); };
      const double ua = u_at(xc[i]), va = v_at(xc[i]), ub = u_at(xc[i + 1]), vb = v_at(xc[i + 1]);
      SCOPED_TRACE(testing::Message() << "trial " << trial << " piece " << k << " u " << ua << ".." << ub
                                      << " v " << va << ".." << vb << " len " << len[i]);
      EXPECT_EQ(u[i], fixed(ua));
      EXPECT_EQ(v[i], fixed(va));
      EXPECT_EQ(du[i], len[i] > 0 ? fixed((ub - ua) / len[i]) : 0);
      EXPECT_EQ(dv[i], len[i] > 0 ? fixed((vb - va) / len[i]) : 0);
      if (HasFailure()) return;
    }
  }
}
#endif

// ORVANTA_SIMD picks a level no higher than the CPU's; anything it does not
// know leaves the CPU's best.
TEST(CanvasKernels, SimdSettingCapsTheCpuLevel) {
  struct Case {
    const char* setting;
    SimdLevel cpu, want;
  } cases[] = {
      {nullptr, SimdLevel::kAvx2, SimdLevel::kAvx2},
      {"", SimdLevel::kAvx2, SimdLevel::kAvx2},
      {"portable", SimdLevel::kAvx2, SimdLevel::kPortable},
      {"sse2", SimdLevel::kAvx2, SimdLevel::kSse2},
      {"avx2", SimdLevel::kAvx2, SimdLevel::kAvx2},
      {"avx2", SimdLevel::kSse2, SimdLevel::kSse2},
      {"sse2", SimdLevel::kPortable, SimdLevel::kPortable},
      {"avx512", SimdLevel::kAvx512, SimdLevel::kAvx512},
      {"avx512", SimdLevel::kAvx2, SimdLevel::kAvx2},
      {"avx2", SimdLevel::kAvx512, SimdLevel::kAvx2},
      {nullptr, SimdLevel::kAvx512, SimdLevel::kAvx512},
      {"AVX512", SimdLevel::kSse2, SimdLevel::kSse2},
      {"avx-512", SimdLevel::kAvx512, SimdLevel::kAvx512},
      {"SSE2", SimdLevel::kAvx2, SimdLevel::kAvx2},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(SimdLevelFromSetting(k.setting, k.cpu), k.want) << (k.setting ? k.setting : "(unset)")
                                                              << " on level " << int(k.cpu);
  }
  // A canvas never goes above what the CPU runs.
  Canvas c(4, 4);
  EXPECT_EQ(c.UseSimd(SimdLevel::kAvx512), CpuSimdLevel());
}

}  // namespace
