// Effects film: the pixel-by-pixel picture behind the enemy fire, the blasts
// and the wrecks. Small glowing shapes read best when every pixel is worked
// out from a formula (distance to a core, a noise field, a heat ramp), so
// these images are computed here rather than drawn with paths, then settled
// into the game's colour-key art in one of two ways:
//   - sprites (bullets, beams, blasts, wrecks) cut their edge hard, so every
//     kept pixel is opaque and its colour is what the formula meant there;
//   - light (flashes, sparks) is read over black, the faintest light is
//     dropped and what is kept is lifted, so the same picture also works
//     laid with the alpha blend, where a dim pixel would darken the ground.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/raster.h"

namespace assetgen::fx {

// A colour in 0..1 per channel (may run above 1 while light is summed).
struct Col {
  double r = 0, g = 0, b = 0;
};
inline Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator-(Col a, Col b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Col operator*(Col a, Col b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Col Lerp(Col a, Col b, double t) { return a + (b - a) * t; }
inline Col FromRgb(Rgb c) { return {c.r / 255.0, c.g / 255.0, c.b / 255.0}; }
inline double Luma(Col c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
inline const Col kWhiteCol{1, 1, 1};

// The ring just outside anything that can hurt the player: dark, but tinted
// with its hue so it does not read as a hole, and never keyed black.
inline Col DarkRing(Col hue) { return hue * 0.16 + Col{0.035, 0.03, 0.05}; }

// A colour with coverage: `c` is straight (not premultiplied), `a` 0..1.
struct Paint {
  Col c;
  double a = 0;
};
inline Paint Clear() { return {}; }
inline Paint Solid(Col c) { return {c, 1.0}; }
// `top` laid over `under` (straight colours in, straight colour out).
Paint Over(const Paint& top, const Paint& under);

// A colour ramp: stops at increasing positions; Sample clamps at both ends.
class Ramp {
 public:
  Ramp(std::initializer_list<std::pair<double, Col>> stops) : stops_(stops) {}
  Col Sample(double t) const;

 private:
  std::vector<std::pair<double, Col>> stops_;
};

constexpr double kTau = 6.283185307179586;


// A picture made of Paint, pixel by pixel.
class Film {
 public:
  Film(int width, int height) : width_(width), height_(height), px_(size_t(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Paint& At(int x, int y) { return px_[size_t(y) * size_t(width_) + size_t(x)]; }
  const Paint& At(int x, int y) const { return px_[size_t(y) * size_t(width_) + size_t(x)]; }

  // Fills the w x h box at (x0, y0) from a shader of tile-local coordinates
  // (pixel centres are at +0.5), averaging samples x samples points inside
  // each pixel so inner colour boundaries come out smooth.
  void Shade(int x0, int y0, int w, int h, int samples,
             const std::function<Paint(double x, double y)>& shader);

  // Hard edge: coverage of at least `cut` becomes opaque, the rest
  // see-through; no kept pixel is pure black.
  Raster ToSprite(double cut = 0.5) const;
  // Light over black. Light weaker than `cut` (0..1) is dropped to black;
  // the rest is rescaled to run from `lowest` up to full, so no pixel that
  // is kept is dim.
  Raster ToLight(double cut, double lowest) const;

 private:
  int width_;
  int height_;
  std::vector<Paint> px_;
};

// Closes single see-through pixels whose eight neighbours are all kept (a
// saddle of a noise field dipping under the cut): in game they would show
// as pinholes. Each tile of tile_w x tile_h is treated on its own.
void FillPinholes(Raster& art, int tile_w, int tile_h);

}  // namespace assetgen::fx
