// Player art, periodic noise and light pictures: the beams scroll through a
// window and wrap, the flames and orbs loop, so their texture is value noise
// on a lattice that repeats after a whole number of cells in every axis.
// A "glow" here is a picture of light: colour per pixel, black where there
// is none.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/raster.h"
#include "draw/noise.h"

namespace assetgen::player {

inline uint32_t Hash(int32_t x, int32_t y, int32_t z, uint32_t seed) {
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

// Value noise in 0..1 with the lattice repeating every (px, py, pz) cells
// (a period of 0 means no repeat in that axis).
inline double PeriodicNoise(double x, double y, double z, int px, int py, int pz, uint32_t seed) {
  auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = int(fx), iy = int(fy), iz = int(fz);
  auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const double tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  auto corner = [&](int dx, int dy, int dz) {
    return double(Hash(wrap(ix + dx, px), wrap(iy + dy, py), wrap(iz + dz, pz), seed) & 0xFFFFFF) /
           double(0xFFFFFF);
  };
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  const double x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), tx);
  const double x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), tx);
  const double x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), tx);
  const double x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), tx);
  return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// A few octaves of it, each with twice the cells (and so the same period
// in pixels); about 0..1.
inline double PeriodicFbm(double x, double y, double z, int px, int py, int pz, uint32_t seed,
                          int octaves = 3) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int k = 1 << o;
    sum += amp * PeriodicNoise(x * k, y * k, z * k, px * k, py * k, pz * k, seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= 0.5;
  }
  return sum / norm;
}

struct Light3 {
  double r = 0, g = 0, b = 0;
};
inline Light3 operator+(Light3 a, Light3 b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Light3 operator*(Light3 a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Light3 ToLight3(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }

// A colour ramp for energy: black, the deep hue, the bright hue, white, as
// `t` runs 0..1 (values past 1 stay white).
struct EnergyRamp {
  Rgb deep, bright;
  Light3 At(double t) const {
    t = std::max(0.0, t);
    const Light3 d = ToLight3(deep), b = ToLight3(bright), w{255, 255, 255};
    if (t < 0.35) return d * (t / 0.35);
    if (t < 0.7) return d * (1 - (t - 0.35) / 0.35) + b * ((t - 0.35) / 0.35);
    if (t < 1.0) return b * (1 - (t - 0.7) / 0.3) + w * ((t - 0.7) / 0.3);
    return w;
  }
};

// Light rounded into a raster. Pixels whose brightest channel is below
// `cut` become black (see-through): art drawn with the alpha or the plain
// blend would otherwise show its faint outer reach as a dark smudge.
inline Rgb LightToRgb(Light3 c, int cut) {
  auto ch = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
  const Rgb out{ch(c.r), ch(c.g), ch(c.b)};
  return std::max({out.r, out.g, out.b}) < cut ? kTransparent : out;
}

}  // namespace assetgen::player
