// Pixels: a floating-point RGB picture for the art that is easier computed
// pixel by pixel (noise fields, masks for the subtract blend) than drawn
// with paths, and the bridges between it, cairo and the 24-bit raster.
#pragma once

#include <cairo.h>

#include <vector>

#include "core/raster.h"

namespace assetgen::ui {

struct Light {
  double r = 0, g = 0, b = 0;  // 0..255, may exceed while summing
};

inline Light operator+(Light a, Light b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Light operator*(Light a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Light ToLight(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }
inline Light MixLight(Light a, Light b, double t) { return a * (1 - t) + b * t; }

class Pixels {
 public:
  Pixels(int width, int height) : width_(width), height_(height), px_(size_t(width) * size_t(height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Light& At(int x, int y) { return px_[size_t(y) * size_t(width_) + size_t(x)]; }
  const Light& At(int x, int y) const { return px_[size_t(y) * size_t(width_) + size_t(x)]; }

  // Rounded and clamped. `opaque` moves would-be black to the darkest
  // allowed tone; otherwise black stays black (see-through, adds nothing).
  Raster ToRaster(bool opaque) const;

 private:
  int width_;
  int height_;
  std::vector<Light> px_;
};

// Paints the picture with its top-left at (x, y) in user space. Opaque
// pictures cover what is under them; light pictures carry their brightest
// channel as coverage, so under CAIRO_OPERATOR_ADD they add light and under
// OVER they lay a glow that fades where they are dark.
void PaintPixels(cairo_t* cr, const Pixels& pixels, double x, double y, bool opaque);

// The premultiplied colour of every pixel of an ARGB32 surface read as light
// on black (the way additive art is finally resolved).
Pixels ReadSurface(cairo_surface_t* surface);

}  // namespace assetgen::ui
