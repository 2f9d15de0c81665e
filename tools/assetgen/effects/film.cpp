// Effects film: pixel shading, noise and the two ways of settling a film into
// colour-key art.
#include "effects/film.h"

#include <algorithm>

#include "core/alpha_rule.h"

namespace assetgen::fx {

// Blends straight-alpha colours, samples colour ramps, and fills a grid of colour-and-coverage
// pixels from a shader callback. Shade writes into the film's pixel buffer, so it has to run
// before ToSprite or ToLight, which read that buffer and build a separate Raster. FillPinholes
// then works on such a finished raster, in place.
Paint Over(const Paint& top, const Paint& under) {
  const double a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {};
  const Col c = (top.c * top.a + under.c * (under.a * (1 - top.a))) * (1.0 / a);
  return {c, a};
}

Col Ramp::Sample(double t) const {
  if (stops_.empty()) return {};
  if (t <= stops_.front().first) return stops_.front().second;
  for (size_t i = 1; i < stops_.size(); ++i) {
    // Relies on stops in ascending order. Where two stops share a position, t exactly there gives
    // the earlier colour, and anything beyond blends from the later one.
    if (t <= stops_[i].first) {
      const auto& [p0, c0] = stops_[i - 1];
      const auto& [p1, c1] = stops_[i];
      return Lerp(c0, c1, p1 > p0 ? (t - p0) / (p1 - p0) : 1.0);
    }
  }
  return stops_.back().second;
}

void Film::Shade(int x0, int y0, int w, int h, int samples,
                 const std::function<Paint(double, double)>& shader) {
  const double step = 1.0 / samples;
  const double weight = 1.0 / (samples * samples);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Average premultiplied colour, then divide back out.
      Col sum;
      double alpha = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // Points sit at the centres of equal sub-cells: samples = 2 gives offsets 0.25 and 0.75,
          // samples = 1 just the pixel centre.
          const Paint p = shader(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
          sum = sum + p.c * (p.a * weight);
          alpha += p.a * weight;
        }
      }
      At(x0 + x, y0 + y) = alpha > 0 ? Paint{sum * (1.0 / alpha), alpha} : Paint{};
    }
  }
}

namespace {

// Clamping after rounding lets summed light above 1 saturate at 255 instead of wrapping.
uint8_t Byte(double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

}  // namespace

Raster Film::ToSprite(double cut) const {
  Raster out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Paint& p = At(x, y);
      if (p.a < cut) continue;
      out.At(x, y) = OpaqueColour(Rgb{Byte(p.c.r), Byte(p.c.g), Byte(p.c.b)});
    }
  }
  return out;
}

Raster Film::ToLight(double cut, double lowest) const {
  Raster out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Paint& p = At(x, y);
      if (p.a < cut) continue;
      // With cut 0.2 and lowest 0.4, coverage 0.2 gives 0.4, 0.6 gives 0.7 and 1 gives 1. A cut of
      // 1 would divide by zero.
      const double level = lowest + (1 - lowest) * (p.a - cut) / (1 - cut);
      out.At(x, y) = OpaqueColour(Rgb{Byte(p.c.r * level), Byte(p.c.g * level), Byte(p.c.b * level)});
    }
  }
  return out;
}

void FillPinholes(Raster& art, int tile_w, int tile_h) {
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      const int tx = x % tile_w, ty = y % tile_h;
      // Skipping the tile's border keeps all eight neighbours inside the same tile.
      if (tx == 0 || ty == 0 || tx == tile_w - 1 || ty == tile_h - 1) continue;
      if (art.At(x, y) != kTransparent) continue;
      int r = 0, g = 0, b = 0;
      bool closed = true;
      for (int dy = -1; dy <= 1 && closed; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!dx && !dy) continue;
          const Rgb n = art.At(x + dx, y + dy);
          if (n == kTransparent) {
            closed = false;
            break;
          }
          r += n.r;
          g += n.g;
          b += n.b;
        }
      }
      // A filled pixel had no see-through neighbour, so writing in place cannot alter the test for
      // another hole. Two touching holes both stay open.
      if (closed) art.At(x, y) = OpaqueColour(Rgb{uint8_t(r / 8), uint8_t(g / 8), uint8_t(b / 8)});
    }
  }
}

}  // namespace assetgen::fx
