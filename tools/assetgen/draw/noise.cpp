// Noise: hashing and periodic gradient noise.
#include "draw/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

uint32_t Hash3(uint32_t a, uint32_t b, uint32_t c) {
  // Three rounds of a low-bias integer mixer, one per input.
  auto mix = [](uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
  };
  return mix(mix(mix(a + 0x9e3779b9U) ^ b) + c * 0x632be5abU);
}

namespace {

int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// 256 unit gradients evenly round the circle; a corner's hash picks one.
struct Gradients {
  double x[256], y[256];
  Gradients() {
    for (int i = 0; i < 256; ++i) {
      x[i] = std::cos(i * (2.0 * M_PI / 256));
      y[i] = std::sin(i * (2.0 * M_PI / 256));
    }
  }
};

// The dot product of the corner's gradient with the offset to the point.
double Corner(int ix, int iy, double dx, double dy, uint32_t seed) {
  static const Gradients g;
  const uint32_t i = Hash3(uint32_t(ix), uint32_t(iy), seed) >> 24;
  return g.x[i] * dx + g.y[i] * dy;
}

}  // namespace

double PeriodicNoise(double x, double y, int period_x, int period_y, uint32_t seed) {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const double tx = x - fx;
  const double ty = y - fy;
  const int x0 = Wrap(int(fx), period_x);
  const int y0 = Wrap(int(fy), period_y);
  const int x1 = Wrap(x0 + 1, period_x);
  const int y1 = Wrap(y0 + 1, period_y);
  const double n00 = Corner(x0, y0, tx, ty, seed);
  const double n10 = Corner(x1, y0, tx - 1, ty, seed);
  const double n01 = Corner(x0, y1, tx, ty - 1, seed);
  const double n11 = Corner(x1, y1, tx - 1, ty - 1, seed);
  const double u = Fade(tx);
  const double v = Fade(ty);
  const double top = n00 + (n10 - n00) * u;
  const double bottom = n01 + (n11 - n01) * u;
  // Unit gradients reach about +-0.7; stretch that to about +-1.
  return std::clamp((top + (bottom - top) * v) * 1.41, -1.0, 1.0);
}

double PeriodicFbm(double x, double y, int period_x, int period_y, uint32_t seed, int octaves,
                   double gain) {
  double sum = 0;
  double amplitude = 1;
  double total = 0;
  for (int k = 0; k < octaves; ++k) {
    const int scale = 1 << k;
    sum += amplitude * PeriodicNoise(x * scale, y * scale, period_x * scale, period_y * scale,
                                     seed + uint32_t(k) * 1013u);
    total += amplitude;
    amplitude *= gain;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace assetgen
