// Terrain toolkit: noise over a pair, coarse colour films, wrapped drawing,
// the finishing pass and the verges and rock of stages 1 and 2.
#include "stages/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/alpha_rule.h"
#include "draw/canvas.h"
#include "draw/noise.h"

namespace assetgen::stages {

// ---- noise -----------------------------------------------------------------

double PairNoise(double x, double y, int scale, uint32_t seed, int octaves, double gain) {
  if (scale <= 0 || kPairHeight % scale != 0) throw std::logic_error("noise scale must divide 1024");
  // Across, the pair never repeats: a period far wider than a tile.
  return PeriodicFbm(x / scale, y / scale, 4096 / scale + 1, kPairHeight / scale, seed, octaves,
                         gain);
}

Field::Field(int step, const std::function<double(double, double)>& value)
    : Field(step, 0, kTileWidth, value) {}

Field::Field(int step, double x0, int width, const std::function<double(double, double)>& value)
    : x0_(x0), step_(step), w_(width / step + 3), h_(kPairHeight / step) {
  if (kPairHeight % step != 0) throw std::logic_error("field step must divide 1024");
  v_.resize(size_t(w_) * size_t(h_));
  for (int j = 0; j < h_; ++j) {
    for (int i = 0; i < w_; ++i) {
      v_[size_t(j) * size_t(w_) + size_t(i)] = float(value(x0 + (i - 1) * step, j * step));
    }
  }
}

double Field::operator()(double x, double y) const {
  const double fx = std::clamp((x - x0_) / step_ + 1.0, 0.0, double(w_ - 1) - 1e-9);
  double fy = std::fmod(y / step_, double(h_));
  if (fy < 0) fy += h_;
  const int i = int(fx);
  const int j = int(fy);
  const int j1 = (j + 1) % h_;
  const double tx = fx - i;
  const double ty = fy - j;
  const float* r0 = &v_[size_t(j) * size_t(w_)];
  const float* r1 = &v_[size_t(j1) * size_t(w_)];
  const double top = r0[i] + (r0[i + 1] - r0[i]) * tx;
  const double bottom = r1[i] + (r1[i + 1] - r1[i]) * tx;
  return top + (bottom - top) * ty;
}

double InteriorWeight(double y, double margin, double ramp) {
  double d = std::fmod(y, double(kPairHeight));
  if (d < 0) d += kPairHeight;
  d = std::min(d, kPairHeight - d);
  return SmoothStep(margin, margin + ramp, d);
}

// ---- painting --------------------------------------------------------------

namespace {

uint8_t Channel(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Film::Film(double x0, int width, int step, const std::function<Light(double, double)>& colour)
    : x0_(x0), step_(step) {
  if (kPairHeight % step != 0) throw std::logic_error("film step must divide 1024");
  // One extra column each side, so the smoothing at the film's left and
  // right edge reads real colour instead of wrapping round.
  const int w = (width + step - 1) / step + 2;
  const int h = kPairHeight / step;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot create a film surface");
  }
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const Light c = colour(x0 + (i - 1 + 0.5) * step, (j + 0.5) * step);
      const uint32_t argb = 0xFF000000u | uint32_t(Channel(c.r)) << 16 | uint32_t(Channel(c.g)) << 8 |
                            uint32_t(Channel(c.b));
      std::memcpy(data + size_t(j) * size_t(stride) + size_t(i) * 4u, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

Film::~Film() { cairo_surface_destroy(surface_); }

void Film::Paint(cairo_t* cr, double alpha) const {
  cairo_pattern_t* p = cairo_pattern_create_for_surface(surface_);
  cairo_matrix_t m;
  // Pair x = x0 + (i + 0.5) step is the centre of surface column i + 1.
  cairo_matrix_init(&m, 1.0 / step_, 0, 0, 1.0 / step_, 1.0 - x0_ / step_, 0);
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  cairo_save(cr);
  cairo_set_source(cr, p);
  const double w = (cairo_image_surface_get_width(surface_) - 2) * step_;
  cairo_rectangle(cr, x0_, 0, w, kPairHeight);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

void Wrapped(cairo_t* cr, const std::function<void()>& draw) {
  for (int dy = -kPairHeight; dy <= kPairHeight; dy += kPairHeight) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    draw();
    cairo_restore(cr);
  }
}

PairMask::PairMask(const std::function<void(cairo_t*)>& draw)
    : mask_(Mask::Draw(kTileWidth, kPairHeight + 2 * kPad, [&](cairo_t* m) {
        cairo_translate(m, 0, kPad);
        Wrapped(m, [&] { draw(m); });
      })) {}

void PairMask::Paint(cairo_t* cr, Light colour, double alpha) const {
  cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
  cairo_mask_surface(cr, mask_.Surface(), 0, -kPad);
}

void SetLight(cairo_t* cr, Light c, double alpha) {
  cairo_set_source_rgba(cr, std::clamp(c.r / 255.0, 0.0, 1.0), std::clamp(c.g / 255.0, 0.0, 1.0),
                        std::clamp(c.b / 255.0, 0.0, 1.0), alpha);
}

Light Shade(Light c, double k) { return c * k; }

// ---- finishing -------------------------------------------------------------

Raster FinishPair(cairo_surface_t* pair, const Finish& finish) {
  cairo_surface_flush(pair);
  const int w = cairo_image_surface_get_width(pair);
  const int h = cairo_image_surface_get_height(pair);
  const unsigned char* data = cairo_image_surface_get_data(pair);
  const int stride = cairo_image_surface_get_stride(pair);
  Raster out(w, h);
  // Luminance in 1/255 steps from integer weights (Rec. 709 scaled by 256).
  const int max_lum = int(finish.max_luminance * 255 * 256);
  const int min_lum = int(finish.min_luminance * 255 * 256);
  const int grain = int(std::lround(finish.grain));
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + size_t(y) * size_t(stride);
    for (int x = 0; x < w; ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + size_t(x) * 4u, 4);
      const Rgb c = ResolvePixel(argb, EdgeHandling{});
      if (c == kTransparent) continue;
      // A cheap per-pixel hash is plenty for grain.
      uint32_t hash = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u ^ finish.grain_seed * 0xC2B2AE3Du;
      hash ^= hash >> 15;
      hash *= 0x2C1B3C6Du;
      hash ^= hash >> 12;
      // No grain in the near-black, where it would only sparkle.
      const bool dark = c.r + c.g + c.b < 3 * 10;
      const int g = grain > 0 && !dark ? int(hash % uint32_t(2 * grain + 1)) - grain : 0;
      int r = c.r + g, gr = c.g + g, b = c.b + g;
      const int lum = 54 * r + 183 * gr + 19 * b;
      if (lum > max_lum) {
        r = r * max_lum / lum;
        gr = gr * max_lum / lum;
        b = b * max_lum / lum;
      } else if (min_lum > 0 && lum < min_lum) {
        const int lift = (min_lum - lum) / 256;
        r += lift;
        gr += lift;
        b += lift;
      }
      out.At(x, y) = OpaqueColour(Rgb{uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(gr, 0, 255)),
                                      uint8_t(std::clamp(b, 0, 255))});
    }
  }
  return out;
}

Raster AssembleStage(const std::vector<Raster>& pairs, int columns) {
  const int tiles = int(pairs.size()) * 2;
  const int rows = (tiles + columns - 1) / columns;
  Raster out(kTileWidth * columns, kTileHeight * rows);
  for (int p = 0; p < int(pairs.size()); ++p) {
    for (int half = 0; half < 2; ++half) {
      // The top half of the pair is the upper band, tile 2p + 1.
      const int tile = 2 * p + (half == 0 ? 1 : 0);
      const int ox = (tile % columns) * kTileWidth;
      const int oy = (tile / columns) * kTileHeight;
      for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
          out.At(ox + x, oy + y) = pairs[size_t(p)].At(x, half * kTileHeight + y);
        }
      }
    }
  }
  return out;
}

Raster DrawPair(const std::function<void(cairo_t*)>& draw, const Finish& finish) {
  Canvas canvas(kTileWidth, kPairHeight);
  draw(canvas.Cr());
  if (cairo_status(canvas.Cr()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo drawing failed: ") +
                             cairo_status_to_string(cairo_status(canvas.Cr())));
  }
  return FinishPair(canvas.Surface(), finish);
}

// ---- the verges and the rock on them -----------------------------------------

void PaintVerges(cairo_t* cr, const EdgeWallStyle& style) {
  // Gravel furrows running with the flight: the shade changes across the
  // verge only, never down it.
  for (int side = 0; side < 2; ++side) {
    for (int u = 0; u < kVergeWidth; ++u) {
      const double furrow = 1.0 + 0.08 * (Hash01(uint32_t(u + 97 * side), style.seed) - 0.5);
      Light c = MixLight(Shade(style.scree, 0.5), style.shadow, 0.55 * SmoothStep(30.0, 2.0, u));
      if (u == kVergeWidth - 2) c = Shade(style.scree, 0.62);  // the lip of the playfield floor
      if (u == kVergeWidth - 1) c = Shade(style.shadow, 0.9);
      SetLight(cr, Shade(c, furrow));
      const int x = side == 0 ? u : kTileWidth - 1 - u;
      cairo_rectangle(cr, x, 0, 1, kPairHeight);
      cairo_fill(cr);
    }
  }
}

Raster DrawEdgeRocks(const EdgeWallStyle& style) {
  constexpr int kCell = 32;
  Raster out(2 * kCell, 4 * kCell);
  const int max_lum = int(0.47 * 255 * 256);  // the ground's guard
  for (int side = 0; side < 2; ++side) {
    // Boulders and cracks, repeating every 32 pixels down so the pieces of
    // a run join without a seam.
    const uint32_t seed = style.seed + 11 + 7 * uint32_t(side);
    auto lumps = [&](double x, double y) { return PeriodicFbm(x / 8, y / 8, 4, 4, seed, 3, 0.55); };
    for (int piece = 0; piece < 4; ++piece) {
      const bool top_end = piece == 0 || piece == 3, bottom_end = piece == 2 || piece == 3;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const double sx = x + 0.5, v = y + 0.5;
          // u: from the playfield's edge in toward its middle.
          const double u = side == 0 ? sx : kCell - sx;
          const double n = lumps(sx, v);
          // Relief lit from the upper left: slopes facing it brighten.
          const double relief = (lumps(sx - 1.5, v - 1.5) - lumps(sx + 1.5, v + 1.5)) * 2.2;
          const double crack = std::fabs(PeriodicNoise(sx / 11, v / 11, 3, 3, seed + 5));
          const double scrub = PeriodicFbm(sx / 8, v / 8, 4, 4, seed + 31, 2);
          Light c = Shade(style.top, 1.0 + 0.22 * n + 0.45 * relief);
          c = Shade(c, 1.0 - 0.4 * SmoothStep(0.07, 0.0, crack));
          const double green = SmoothStep(0.15, 0.5, scrub) * SmoothStep(20.0, 12.0, u);
          c = MixLight(c, Shade(style.growth, 1.0 + 0.3 * relief), green * style.growth_amount);
          // The inner face, seven pixels of cliff seen from above: in shadow
          // on the left rock, in the light on the right one; and the faces
          // at a run's ends, lit at its top, dark at its bottom.
          const double strata = PeriodicNoise(sx / 16, v / 3, 2, 11, seed + 23);
          const Light inner =
              Shade(side == 0 ? style.face_dark : style.face_lit, 1.0 + 0.18 * strata + 0.1 * n);
          c = MixLight(c, inner, SmoothStep(23.0, 25.5, u) * (side == 0 ? 1.0 : 0.85));
          if (top_end) c = MixLight(c, Shade(style.face_lit, 1.1 + 0.1 * n), SmoothStep(5.0, 3.0, v));
          if (bottom_end) {
            c = MixLight(c, Shade(style.face_dark, 0.95 + 0.1 * n), SmoothStep(25.0, 27.0, v));
          }
          // The crevice where the rock stands on the ground, the one line
          // that says "wall" at a glance.
          const bool foot = u > kCell - 1.2 || (top_end && v < 1.0) || (bottom_end && v > kCell - 1.2);
          if (foot) c = Shade(style.face_dark, 0.45);
          int r = std::clamp(int(std::lround(c.r)), 0, 255), g = std::clamp(int(std::lround(c.g)), 0, 255),
              b = std::clamp(int(std::lround(c.b)), 0, 255);
          const int lum = 54 * r + 183 * g + 19 * b;
          if (lum > max_lum) r = r * max_lum / lum, g = g * max_lum / lum, b = b * max_lum / lum;
          out.At(side * kCell + x, piece * kCell + y) = OpaqueColour(Rgb{uint8_t(r), uint8_t(g), uint8_t(b)});
        }
      }
    }
  }
  return out;
}

}  // namespace assetgen::stages
