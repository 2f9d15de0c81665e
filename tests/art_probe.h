// Probes for the generator's art tests: a file of the built asset tree, its
// pixels as colour channels and its tiles cut the way the game cuts them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bitmap_file.h"

// The build folder: the generated asset tree lies in it.
inline const std::string kBuildDir = ORVANTA_TEST_BUILD_DIR;

// A file of the tree by its path below the build folder ("bmp/tama.bmp");
// a file that does not load fails the test and gives an empty image.
inline Image LoadArt(const std::string& path) {
  Image img;
  std::string error;
  EXPECT_TRUE(LoadBitmapFile(kBuildDir + "/" + path, img, error)) << path << ": " << error;
  return img;
}

// One pixel's colour channels, 0..255. Black is the transparent colour, so
// a lit pixel is an opaque one.
struct Px {
  int r = 0, g = 0, b = 0;
  bool Lit() const { return (r | g | b) != 0; }
  int Sum() const { return r + g + b; }
  int Min() const { return std::min({r, g, b}); }
  int Max() const { return std::max({r, g, b}); }
  // Perceived brightness 0..1 (Rec. 709 weights).
  double Luma() const { return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255.0; }
  double Saturation() const { return Max() ? 1.0 - double(Min()) / Max() : 0.0; }
  // Hue in degrees, 0..360.
  double Hue() const {
    const int mx = Max(), mn = Min();
    if (mx == mn) return 0;
    const double d = mx - mn;
    double h;
    if (mx == r) h = std::fmod((g - b) / d, 6.0);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
  }
};

inline Px ToPx(uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }
inline Px At(const Image& img, int x, int y) { return ToPx(img.Row(y)[x]); }

// Every pixel of an image, row by row from the top.
inline std::vector<Px> PixelsOf(const Image& img) {
  std::vector<Px> out;
  out.reserve(img.px.size());
  for (uint32_t p : img.px) out.push_back(ToPx(p));
  return out;
}

// Summed channel difference between two pixels, and between two images of
// the same size.
inline int Diff(Px a, Px b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
inline long TileDiff(const Image& a, const Image& b) {
  long d = 0;
  for (size_t i = 0; i < a.px.size(); ++i) d += Diff(ToPx(a.px[i]), ToPx(b.px[i]));
  return d;
}

// One tile cut out as the game cuts it: `columns` tiles a row, numbered row
// by row from the top left.
inline Image TileOf(const Image& img, int tile_w, int tile_h, int columns, int index) {
  Image t(tile_w, tile_h);
  const int ox = (index % columns) * tile_w;
  const int oy = (index / columns) * tile_h;
  for (int y = 0; y < tile_h; ++y) {
    for (int x = 0; x < tile_w; ++x) t.Row(y)[x] = img.Row(oy + y)[ox + x];
  }
  return t;
}

// Lit pixels in the box [x0, x1) x [y0, y1), or in the whole image.
inline int LitCount(const Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += At(img, x, y).Lit();
  }
  return n;
}
inline int LitCount(const Image& img) { return LitCount(img, 0, 0, img.w, img.h); }
