// Noise: hashing and the three kinds of noise.
#include "draw/noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Turns integer keys and seeds into repeatable pseudo-random values, and builds smooth noise from
// them. Each noise function finds the lattice cell holding the point, hashes its corners and
// blends the corner values with Fade. The periodic ones wrap the corner indexes before hashing, so
// opposite edges share corners and join. The octave sums call a noise function at rising
// frequencies, shifting the seed each time so the layers differ.
uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Mix32 maps 0 to 0; the constant added to `a` keeps three zero inputs from hashing to 0.
uint32_t Hash3(uint32_t a, uint32_t b, uint32_t c) {
  // Three rounds of the mixer, one per input.
  return Mix32(Mix32(Mix32(a + 0x9e3779b9U) ^ b) + c * 0x632be5abU);
}

// The rotations between inputs make their order count, so swapping x and y gives another hash.
// Casting to unsigned lets negative coordinates wrap in a defined way.
uint32_t CellHash(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= uint32_t(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(y) * 0xC2B2AE3Du;
  h = (h << 13) | (h >> 19);
  h ^= uint32_t(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double Hash01(uint32_t key, uint32_t seed) {
  // Dropping 8 bits leaves 24, so the largest result is 16777215/16777216: 0 can occur, 1 cannot.
  return double(Mix32(key * 0x9e3779b9U ^ Mix32(seed)) >> 8) / double(1u << 24);
}

namespace {

// C++ remainders take the sign of the dividend: -1 % 4 is -1, which becomes 3 here. The period
// must be positive.
int Wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// The slope and curvature are both zero at 0 and 1, so neighbouring cells meet without a visible
// crease.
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

// A 3D gradient noise corner's hash.
uint32_t GradientCellHash(int x, int y, int z, uint32_t seed) {
  return Mix32(uint32_t(x) * 0x8da6b343U ^ Mix32(uint32_t(y) * 0xd8163841U ^
                                                 Mix32(uint32_t(z) * 0xcb1ab31fU ^ seed)));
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

// The dot product of the corner's gradient with the offset to the point.
double Corner(int ix, int iy, double dx, double dy, uint32_t seed) {
  // Built once, on the first call, then shared by later ones.
  static const Gradients g;
  // The top 8 bits give 0..255, exactly the table's index range.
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
  // The right-hand corner wraps too: with a period of 4, x = 3.25 lies between corners 3 and 0.
  // The offsets below stay unwrapped, as they measure distance inside the cell.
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
    // The period grows with the frequency: from a period of 4, octave 2 samples x * 4 with period
    // 16, which still repeats every 4 units of x.
    sum += amplitude * PeriodicNoise(x * scale, y * scale, period_x * scale, period_y * scale,
                                     seed + uint32_t(k) * 1013u);
    total += amplitude;
    amplitude *= gain;
  }
  // Dividing by the summed weights keeps the range independent of the octave count; zero octaves
  // give 0.
  return total > 0 ? sum / total : 0;
}

double PeriodicValueNoise(double x, double y, double z, int px, int py, int pz, uint32_t seed) {
  auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = int(fx), iy = int(fy), iz = int(fz);
  const double tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
  auto corner = [&](int dx, int dy, int dz) {
    // Dividing 24 bits by their own maximum lets a corner reach both 0 and 1, unlike Hash01.
    return double(CellHash(wrap(ix + dx, px), wrap(iy + dy, py), wrap(iz + dz, pz), seed) &
                  0xFFFFFF) /
           double(0xFFFFFF);
  };
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  const double x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), tx);
  const double x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), tx);
  const double x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), tx);
  const double x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

double PeriodicValueFbm(double x, double y, double z, int px, int py, int pz, uint32_t seed,
                        int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int k = 1 << o;
    // A period of 0 stays 0 when scaled, so an axis that does not repeat stays that way in each
    // octave.
    sum += amp * PeriodicValueNoise(x * k, y * k, z * k, px * k, py * k, pz * k,
                                    seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= 0.5;
  }
  // Needs at least one octave, since the weights are the divisor; three give 0.5 + 0.25 + 0.125 =
  // 0.875.
  return sum / norm;
}

double Noise3(double x, double y, double z, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = int(fx), iy = int(fy), iz = int(fz);
  const double dx = x - fx, dy = y - fy, dz = z - fz;
  const double u = Fade(dx), v = Fade(dy), w = Fade(dz);
  auto g = [&](int ox, int oy, int oz) {
    // Corner indexes are hashed unwrapped, and each offset is measured from its own corner.
    return Grad(GradientCellHash(ix + ox, iy + oy, iz + oz, seed), dx - ox, dy - oy, dz - oz);
  };
  const double x00 = g(0, 0, 0) + u * (g(1, 0, 0) - g(0, 0, 0));
  const double x10 = g(0, 1, 0) + u * (g(1, 1, 0) - g(0, 1, 0));
  const double x01 = g(0, 0, 1) + u * (g(1, 0, 1) - g(0, 0, 1));
  const double x11 = g(0, 1, 1) + u * (g(1, 1, 1) - g(0, 1, 1));
  const double y0 = x00 + v * (x10 - x00);
  const double y1 = x01 + v * (x11 - x01);
  // Grad's directions are longer than unit length, so the blend is clamped to hold the range.
  return std::clamp(y0 + w * (y1 - y0), -1.0, 1.0);
}

double Fbm3(double x, double y, double z, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * Noise3(x, y, z, seed + uint32_t(i) * 977u);
    total += weight;
    weight *= 0.5;
    // Gradient noise is zero at lattice points. A factor slightly off 2 keeps those zeros from
    // lining up across octaves away from the origin; z grows more slowly than x and y.
    x *= 2.03;
    y *= 2.03;
    z *= 1.7;
  }
  // The weighted mean stays in -1..1, but the stretch can carry it to 1.4 either way and nothing
  // clamps it here. At least one octave is needed for a non-zero divisor.
  return sum / total * 1.4;
}

}  // namespace assetgen
