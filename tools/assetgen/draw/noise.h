// The generator's noise and small maths, shared by every family: seeded
// hashing, a small random source, the clamp and smooth step the shading is
// written with, and three kinds of noise, each with the look its art was
// made with:
//   - 2D gradient noise repeating over a chosen number of cells, so textures
//     the game stacks or scrolls through (the title floor, the gauge energy,
//     the stage ground) join without a seam;
//   - 3D value noise repeating in every axis, for the player's beams that
//     scroll and wrap and the flames and orbs that loop;
//   - 3D gradient noise that does not repeat, for the effects' blasts,
//     smoke and wrecks.
// Every number comes from integer hashing, never a library random source, so
// the same seed gives the same art on every machine.
#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// 0 below edge0, 1 past edge1, a smooth cubic between (edge0 > edge1 runs
// the other way).
inline double SmoothStep(double edge0, double edge1, double x) {
  const double t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// A low-bias integer mixer: every input bit reaches every output bit.
uint32_t Mix32(uint32_t h);

// A well-mixed 32-bit hash of three integers.
uint32_t Hash3(uint32_t a, uint32_t b, uint32_t c);

// The hash of a 3D lattice cell under a seed (the value noise's corners;
// also usable as a repeatable choice per numbered thing).
uint32_t CellHash(int32_t x, int32_t y, int32_t z, uint32_t seed);

// A repeatable number 0..1 for an integer key (debris, sparks, embers).
double Hash01(uint32_t key, uint32_t seed);

// splitmix64: small, fast and the same sequence on every platform, for the
// pictures and the sounds alike. Inline: the synth draws one a sample.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // [lo, hi), from the top 53 bits.
  double Uniform(double lo = 0.0, double hi = 1.0) {
    return lo + (hi - lo) * double(Next() >> 11) * (1.0 / 9007199254740992.0);
  }
  // [-1, 1): a sample of white noise.
  double Bipolar() { return 2.0 * Uniform() - 1.0; }
  // 0 .. n-1 (0 when n <= 0).
  int Below(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }

 private:
  uint64_t state_;
};

// Gradient noise at (x, y) measured in lattice cells, repeating every
// period_x cells across and period_y cells down. Roughly -1..1.
double PeriodicNoise(double x, double y, int period_x, int period_y, uint32_t seed);

// Octaves of PeriodicNoise, each at twice the frequency (and twice the
// period in cells, so the sum repeats like the first octave) and `gain`
// times the amplitude. Normalised to roughly -1..1.
double PeriodicFbm(double x, double y, int period_x, int period_y, uint32_t seed, int octaves,
                   double gain = 0.5);

// Value noise in 0..1 with the lattice repeating every (px, py, pz) cells
// (a period of 0 means no repeat in that axis).
double PeriodicValueNoise(double x, double y, double z, int px, int py, int pz, uint32_t seed);

// A few octaves of it, each with twice the cells (and so the same period
// in pixels); about 0..1.
double PeriodicValueFbm(double x, double y, double z, int px, int py, int pz, uint32_t seed,
                        int octaves = 3);

// Gradient noise in three dimensions, about -1..1.
double Noise3(double x, double y, double z, uint32_t seed);
// Octaves of Noise3, each twice the frequency and half the weight.
double Fbm3(double x, double y, double z, int octaves, uint32_t seed);

}  // namespace assetgen
