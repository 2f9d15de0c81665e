// Terrain toolkit: noise over a pair, coarse colour films, wrapped drawing,
// the finishing pass and the edge walls of stages 1 and 2.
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

// ---- edge walls --------------------------------------------------------------

EdgeWalls::EdgeWalls(const EdgeWallStyle& style) : style_(style) {
  for (int side = 0; side < 2; ++side) {
    depth_[side].resize(kPairHeight);
    for (int y = 0; y < kPairHeight; ++y) {
      const double n = PairNoise(100.5 + 997.0 * side, y, 64, style.seed, 3, 0.55);
      depth_[side][size_t(y)] = float(32.0 + kWallMargin + style.ragged * (0.5 + 0.5 * n));
    }
  }
  layer_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTileWidth, kPairHeight);
  cairo_t* cr = cairo_create(layer_);
  Draw(cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(layer_);
    throw std::runtime_error(std::string("edge walls: ") + cairo_status_to_string(status));
  }
}

EdgeWalls::~EdgeWalls() { cairo_surface_destroy(layer_); }

double EdgeWalls::Depth(int side, double y) const {
  double fy = std::fmod(y, double(kPairHeight));
  if (fy < 0) fy += kPairHeight;
  const int i = int(fy);
  const double t = fy - i;
  const auto& d = depth_[side];
  return d[size_t(i)] + (d[size_t((i + 1) % kPairHeight)] - d[size_t(i)]) * t;
}

double EdgeWalls::At(int side, double inset, double y) const {
  const double d = Depth(side, y) - inset;
  return side == 0 ? d : kTileWidth - d;
}

void EdgeWalls::Paint(cairo_t* cr) const {
  cairo_save(cr);
  cairo_set_source_surface(cr, layer_, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The wall's outline: from beyond the tile's edge to its ragged inner face.
void EdgeWalls::Outline(cairo_t* cr, int side) const {
  const double outer = side == 0 ? -4.0 : kTileWidth + 4.0;
  cairo_move_to(cr, outer, -8);
  for (int y = -8; y <= kPairHeight + 8; y += 2) cairo_line_to(cr, At(side, 0, y), y);
  cairo_line_to(cr, outer, kPairHeight + 8);
  cairo_close_path(cr);
}

void EdgeWalls::Draw(cairo_t* cr) const {
  const EdgeWallStyle& style = style_;
  // The left wall throws its shadow onto the ground to its right (light
  // from the upper left); the right wall's shadow falls outside the tile.
  PairMask wall_left([&](cairo_t* m) {
    Outline(m, 0);
    cairo_fill(m);
  });
  PairMask shadow = PairMask([&](cairo_t* m) {
                      cairo_translate(m, style.shadow_width * 0.6, style.shadow_width * 0.3);
                      Outline(m, 0);
                      cairo_fill(m);
                    }).Blurred(3).Without(wall_left);
  shadow.Paint(cr, style.shadow, 0.75);

  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 0 : kTileWidth - 64;
    const Field rock(2, x0, 64, [&](double x, double y) {
      return PairNoise(x, y, style.detail_scale, style.seed + 11, 3, 0.6);
    });
    const Field strata(4, x0, 64, [&](double x, double y) { return PairNoise(x * 0.25, y, 32, style.seed + 23, 2); });
    const Field face_strata(2, x0, 64, [&](double x, double y) {
      return PairNoise(x * 0.75, y * 2, 32, style.seed + 23, 2);
    });
    const Field growth(4, x0, 64, [&](double x, double y) { return PairNoise(x, y, 32, style.seed + 31, 3); });
    const Film film(x0, 64, 2, [&](double x, double y) {
      const double depth = Depth(side, y);
      const double from_face = side == 0 ? depth - x : x - (kTileWidth - depth);
      // The top of the wall, rock with scrub on it; the face is the last
      // few pixels before the inner edge, in shadow on the left wall and in
      // the light on the right one.
      const double t = rock(x, y);
      Light top = Shade(style.top, 1.0 + 0.3 * t + 0.12 * strata(x, y));
      const double green = SmoothStep(0.1, 0.45, growth(x, y)) * SmoothStep(6.0, 14.0, from_face);
      top = MixLight(top, Shade(style.growth, 1.0 + 0.25 * t), green * style.growth_amount);
      const Light face = Shade(side == 0 ? style.face_dark : style.face_lit,
                               1.0 + 0.25 * face_strata(x, y) + 0.15 * t);
      const double face_w = SmoothStep(8.0, 4.0, from_face);
      return MixLight(top, face, face_w);
    });
    cairo_save(cr);
    Wrapped(cr, [&] { Outline(cr, side); });
    cairo_clip(cr);
    film.Paint(cr);

    // Striations down the face and the ledges along the top, so the wall
    // reads as rock standing up rather than a flat stripe.
    Rng rng(style.seed * 31u + uint32_t(side));
    cairo_set_line_width(cr, 1);
    for (int pass = 0; pass < 2; ++pass) {
      for (int y = 0; y < kPairHeight; y += 3) {
        const double len = rng.Uniform(3.0, 7.5);
        if ((rng.Below(2) == 0) != (pass == 0)) continue;
        Wrapped(cr, [&] {
          cairo_move_to(cr, At(side, 0.5, y), y);
          cairo_line_to(cr, At(side, len, y + 1.5), y + 1.5);
        });
      }
      SetLight(cr, pass == 0 ? Shade(style.face_dark, 0.6) : Shade(style.face_lit, 1.15), 0.35);
      cairo_stroke(cr);
    }
    for (double inset : {11.0, 19.0, 27.0}) {
      const double dashes[2] = {rng.Uniform(20, 60), rng.Uniform(8, 30)};
      cairo_set_dash(cr, dashes, 2, rng.Uniform(0, 50));
      Wrapped(cr, [&] {
        for (int y = -8; y <= kPairHeight + 8; y += 4) {
          const double x = At(side, inset + 2.0 * std::sin(y * 0.05 + inset), y);
          if (y == -8) {
            cairo_move_to(cr, x, y);
          } else {
            cairo_line_to(cr, x, y);
          }
        }
      });
      cairo_set_line_width(cr, 1.3);
      SetLight(cr, Shade(style.top, 0.55), 0.45);
      cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);

    // A dark rim where the wall meets the ground, a catch-light along the
    // top edge of the face.
    cairo_save(cr);
    cairo_set_line_width(cr, 1.2);
    auto line = [&](double inset) {
      Wrapped(cr, [&] {
        for (int y = -8; y <= kPairHeight + 8; y += 2) {
          if (y == -8) {
            cairo_move_to(cr, At(side, inset, y), y);
          } else {
            cairo_line_to(cr, At(side, inset, y), y);
          }
        }
      });
    };
    // The crevice at the foot, two pixels wide: where the wall stands on
    // the ground, in every row, the one line that says "wall" at a glance.
    cairo_set_line_width(cr, 2.2);
    line(-0.9);
    SetLight(cr, Shade(style.face_dark, 0.45));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    line(7.5);
    SetLight(cr, side == 1 ? Shade(style.face_lit, 1.3) : Shade(style.top, 1.2), 0.5);
    cairo_stroke(cr);

    // Scree at the foot: boulders fallen from the face, lit on their upper
    // left.
    struct Stone {
      double x, y, r;
    };
    std::vector<Stone> stones;
    for (int i = 0; i < 70; ++i) {
      const double y = rng.Uniform(0, kPairHeight);
      const double r = rng.Uniform(1.0, 2.6);
      stones.push_back({At(side, -r - rng.Uniform(2.5, 8.0), y), y, r});
    }
    auto discs = [&](double dx, double dy, double k) {
      Wrapped(cr, [&] {
        for (const Stone& s : stones) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, s.x + dx * s.r, s.y + dy * s.r, s.r * k, 0, 2 * M_PI);
        }
      });
      cairo_fill(cr);
    };
    SetLight(cr, style.shadow, 0.5);
    discs(0.4, 0.4, 1.0);
    SetLight(cr, Shade(style.scree, side == 0 ? 0.8 : 1.0));
    discs(0, 0, 1.0);
    SetLight(cr, Shade(style.scree, 1.3), 0.6);
    discs(-0.3, -0.3, 0.45);
    cairo_restore(cr);
  }
}

}  // namespace assetgen::stages
