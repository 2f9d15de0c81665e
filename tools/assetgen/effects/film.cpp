// Effects film: pixel shading, noise and the two ways of settling a film into
// colour-key art.
#include "effects/film.h"

#include <algorithm>

#include "core/alpha_rule.h"

namespace assetgen::fx {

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
    if (t <= stops_[i].first) {
      const auto& [p0, c0] = stops_[i - 1];
      const auto& [p1, c1] = stops_[i];
      return Lerp(c0, c1, p1 > p0 ? (t - p0) / (p1 - p0) : 1.0);
    }
  }
  return stops_.back().second;
}

namespace {

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

uint32_t Hash3(int x, int y, int z, uint32_t seed) {
  return Hash(uint32_t(x) * 0x8da6b343U ^ Hash(uint32_t(y) * 0xd8163841U ^
                                               Hash(uint32_t(z) * 0xcb1ab31fU ^ seed)));
}

// One of twelve edge directions of a cube, picked by the lattice hash.
double Grad(uint32_t h, double x, double y, double z) {
  switch (h % 12u) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x + z;
    case 5: return -x + z;
    case 6: return x - z;
    case 7: return -x - z;
    case 8: return y + z;
    case 9: return -y + z;
    case 10: return y - z;
    default: return -y - z;
  }
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

double Noise3(double x, double y, double z, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = int(fx), iy = int(fy), iz = int(fz);
  const double dx = x - fx, dy = y - fy, dz = z - fz;
  const double u = Fade(dx), v = Fade(dy), w = Fade(dz);
  auto g = [&](int ox, int oy, int oz) {
    return Grad(Hash3(ix + ox, iy + oy, iz + oz, seed), dx - ox, dy - oy, dz - oz);
  };
  const double x00 = g(0, 0, 0) + u * (g(1, 0, 0) - g(0, 0, 0));
  const double x10 = g(0, 1, 0) + u * (g(1, 1, 0) - g(0, 1, 0));
  const double x01 = g(0, 0, 1) + u * (g(1, 0, 1) - g(0, 0, 1));
  const double x11 = g(0, 1, 1) + u * (g(1, 1, 1) - g(0, 1, 1));
  const double y0 = x00 + v * (x10 - x00);
  const double y1 = x01 + v * (x11 - x01);
  return std::clamp(y0 + w * (y1 - y0), -1.0, 1.0);
}

double Fbm3(double x, double y, double z, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Noise3(x, y, z, seed + uint32_t(i) * 977u);
    total += weight;
    weight *= 0.5;
    x *= 2.03;
    y *= 2.03;
    z *= 1.7;
  }
  return sum / total * 1.4;
}

double Hash01(uint32_t key, uint32_t seed) {
  return double(Hash(key * 0x9e3779b9U ^ Hash(seed)) >> 8) / double(1u << 24);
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
      if (closed) art.At(x, y) = OpaqueColour(Rgb{uint8_t(r / 8), uint8_t(g / 8), uint8_t(b / 8)});
    }
  }
}

}  // namespace assetgen::fx
