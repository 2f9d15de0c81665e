// Terrain toolkit: what every stage's scrolling ground is drawn with.
//
// The game stacks a stage's tiles in pairs: pair p is tile 2p (the lower
// band) with tile 2p+1 above it, repeated upwards, and where the band table
// moves on to pair q, tile 2q sits on top of tile 2p+1. So each pair is drawn
// as one 384 x 1024 picture (its top half becomes tile 2p+1, its bottom half
// tile 2p) that repeats vertically, and every pair of a stage agrees with
// every other near its top and bottom edge (the seam zone): there the ground
// is the stage's own base alone, made from periodic noise with the stage's
// seeds, or features drawn the same in every pair. Whatever belongs to one
// pair stays in its interior, faded in away from the seam zone.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/raster.h"
#include "draw/art.h"
#include "ui/pixels.h"

namespace assetgen::stages {

using ui::Light;

constexpr int kTileWidth = 384;
constexpr int kTileHeight = 512;
constexpr int kPairHeight = 2 * kTileHeight;

// ---- noise in pair coordinates ---------------------------------------------

// Gradient noise over a pair, repeating every 1024 pixels down and roughly
// -1..1. `scale` is the feature size in pixels and must divide 1024.
double PairNoise(double x, double y, int scale, uint32_t seed, int octaves, double gain = 0.5);

// A value of `noise` sampled on a coarse grid (every `step` pixels) and read
// back with bilinear interpolation, wrapping vertically: the fields a film
// reads many times per pixel.
class Field {
 public:
  // Covers the whole tile width, or only x0 .. x0 + width.
  Field(int step, const std::function<double(double x, double y)>& value);
  Field(int step, double x0, int width, const std::function<double(double x, double y)>& value);
  double operator()(double x, double y) const;

 private:
  double x0_;
  int step_, w_, h_;
  std::vector<float> v_;
};

// 0 in the seam zone (within `margin` of the pair's top or bottom edge),
// rising smoothly to 1 over `ramp` pixels: how much of a pair's own
// character shows at canvas height y.
double InteriorWeight(double y, double margin, double ramp);

// ---- painting --------------------------------------------------------------

// A picture computed per cell of `step` pixels, upscaled smoothly: ground
// colours are broad, so computing them per pixel would be wasted work.
// `colour` gets the cell centre in pair coordinates.
class Film {
 public:
  // Covers x0 .. x0 + width of the pair, its whole height.
  Film(double x0, int width, int step, const std::function<Light(double x, double y)>& colour);
  ~Film();
  Film(const Film&) = delete;
  Film& operator=(const Film&) = delete;
  // Paints the film where it belongs (through the current clip).
  void Paint(cairo_t* cr, double alpha = 1.0) const;

 private:
  double x0_;
  int step_;
  cairo_surface_t* surface_;
};

// Runs `draw` three times, a pair height apart, so whatever crosses the
// pair's top or bottom edge comes back in at the other.
void Wrapped(cairo_t* cr, const std::function<void()>& draw);

// A coverage mask of the pair drawn wrapped onto a strip taller than the
// pair, so it can be blurred or grown across the seam as well; Paint puts
// it back in place.
class PairMask {
 public:
  static constexpr int kPad = 48;
  explicit PairMask(const std::function<void(cairo_t*)>& draw);
  PairMask(Mask mask) : mask_(std::move(mask)) {}
  PairMask Blurred(int radius) const { return PairMask(mask_.Blurred(radius)); }
  PairMask Without(const PairMask& other, double dx = 0, double dy = 0) const {
    return PairMask(mask_.Without(other.mask_, dx, dy));
  }
  void Paint(cairo_t* cr, Light colour, double alpha = 1.0) const;

 private:
  Mask mask_;
};

void SetLight(cairo_t* cr, Light c, double alpha = 1.0);
Light Shade(Light c, double k);  // k < 1 darker, > 1 lighter

// ---- finishing -------------------------------------------------------------

struct Finish {
  uint32_t grain_seed = 1;
  double grain = 3.0;           // +- levels of per-pixel grain
  double max_luminance = 0.47;  // brighter pixels are scaled down to this
  double min_luminance = 0.10;  // darker ones lifted to this (0: left alone)
};

// Reads the pair canvas back as pixels, with grain and the luminance guard
// that keeps the ground under everything that can hurt the player.
Raster FinishPair(cairo_surface_t* pair, const Finish& finish);

// The stage image as the game cuts it: pair p's bottom half is tile 2p, its
// top half tile 2p+1, tiles laid out `columns` to a row.
Raster AssembleStage(const std::vector<Raster>& pairs, int columns);

// Builds a pair: a fresh 384 x 1024 canvas handed to `draw`, finished.
Raster DrawPair(const std::function<void(cairo_t*)>& draw, const Finish& finish);

// ---- shared scenery ----------------------------------------------------------

// Stages 1 and 2 scroll the ground map at another speed than their terrain,
// so no tile can show where the map is solid. The game draws the rock on the
// solid cells itself, piece by piece with the map ("hibmp\stage<n>rock.bmp",
// DrawEdgeRocks), and every tile shows only the flat verge it stands on: the
// outermost 32 pixels a side, the same in every row, so nothing on it slides
// against the rock and nothing on it looks like a wall.
constexpr int kVergeWidth = 32;

struct EdgeWallStyle {
  Light top;        // the lit top of the rock
  Light face_lit;   // faces turned to the light (upper left): the right rock's inner face, run tops
  Light face_dark;  // faces in their own shadow: the left rock's inner face, run bottoms
  Light shadow;     // the darkest of the verge
  Light growth;     // scrub clinging to the rock
  double growth_amount = 0;
  Light scree;      // the gravel of the verge
  uint32_t seed = 7;
};

// Paints both verges over a pair.
void PaintVerges(cairo_t* cr, const EdgeWallStyle& style);

// The rock pieces, 2 x 4 tiles of 32 x 32: column 0 the left edge, column 1
// the right; rows the top of a run, its middle, its bottom and a run of one.
// Each piece fills its whole cell, so the rock covers every solid pixel and
// stands on nothing else; the middle repeats down a run without a seam.
Raster DrawEdgeRocks(const EdgeWallStyle& style);

}  // namespace assetgen::stages
