// Layers: the clouds, colour overlays, star fields and backlight drawn over
// the terrain. All of them are 512 x 512 tiles that the stages scroll
// vertically at their own parallax and stack end to end, so each repeats
// exactly every 512 rows; they are laid from x = 0, so only columns
// 128..511 are ever seen (the left panel covers the rest).
//
// They are light added to (or taken from) the picture, so black means
// "no change", and they stay faint: the clouds can be fully on for a long
// stretch of stage 1, 3 and 4 while enemies fire, and an added layer that
// lifted the ground to white would swallow the bullets.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/noise.h"
#include "stages/art.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr int kSize = 512;

// Gradient noise repeating every 512 pixels both ways; `scale` divides 512.
double TileNoise(double x, double y, int scale, uint32_t seed, int octaves, double gain = 0.5) {
  return PeriodicFbm(x / scale, y / scale, kSize / scale, kSize / scale, seed, octaves, gain);
}

// A noise value on a coarse grid, read back bilinearly with wrap.
class Grid {
 public:
  Grid(int step, const std::function<double(double, double)>& value) : step_(step), n_(kSize / step) {
    v_.resize(size_t(n_) * size_t(n_));
    for (int j = 0; j < n_; ++j) {
      for (int i = 0; i < n_; ++i) v_[size_t(j) * size_t(n_) + size_t(i)] = float(value(i * step, j * step));
    }
  }
  double operator()(double x, double y) const {
    double fx = x / step_, fy = y / step_;
    const int i = int(std::floor(fx)), j = int(std::floor(fy));
    fx -= i;
    fy -= j;
    auto at = [&](int a, int b) {
      return double(v_[size_t(((b % n_) + n_) % n_) * size_t(n_) + size_t(((a % n_) + n_) % n_)]);
    };
    const double top = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
    const double bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
    return top + (bottom - top) * fy;
  }

 private:
  int step_, n_;
  std::vector<float> v_;
};

uint8_t Channel(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Writes one 512 x 512 tile of light into `out` at column offset ox.
void PutTile(Raster& out, int ox, const std::function<Light(int x, int y)>& light) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Light l = light(x, y);
      out.At(ox + x, y) = Rgb{Channel(l.r), Channel(l.g), Channel(l.b)};
    }
  }
}

// Soft puffs with clear sky between them: a density field pushed through a
// threshold, brightest in the thick middles.
Light Cloud(double density, double threshold, Light colour) {
  const double d = std::clamp((density - threshold) / (1.0 - threshold), 0.0, 1.0);
  return colour * (d * d * (3 - 2 * d));
}

}  // namespace

Raster DrawClouds(bool nebula) {
  const uint32_t seed = nebula ? 0x6B02 : 0x6B01;
  const Grid body(4, [&](double x, double y) { return TileNoise(x, y, 128, seed, 4, 0.55); });
  const Grid detail(2, [&](double x, double y) { return TileNoise(x, y, 32, seed + 1, 3, 0.6); });
  const Grid tint(8, [&](double x, double y) { return TileNoise(x, y, 256, seed + 2, 2); });
  Raster out(kSize, kSize);
  PutTile(out, 0, [&](int x, int y) {
    const double d = 0.5 + 0.55 * body(x, y) + 0.22 * detail(x, y);
    if (!nebula) {
      // Grey-white cloud, a little bluer in its thin edges.
      const Light c = MixLight(Light{60, 66, 78}, Light{84, 86, 92}, SmoothStep(0.5, 0.9, d));
      return Cloud(d, 0.42, c);
    }
    // Stage 5's wisps: crimson into violet, streakier.
    const double h = std::clamp(0.5 + tint(x, y), 0.0, 1.0);
    const Light c = MixLight(Light{132, 36, 60}, Light{96, 48, 132}, h);
    return Cloud(d, 0.45, c);
  });
  return out;
}

Raster DrawNightFog() {
  // Stage 3's mist: low banks lying in the streets with clear air between
  // them, cold and faint, so the city's lights and the bullets keep their
  // edges through it.
  const Grid body(4, [](double x, double y) { return TileNoise(x, y, 128, 0x6B03, 4, 0.5); });
  const Grid detail(2, [](double x, double y) { return TileNoise(x, y, 32, 0x6B04, 2, 0.5); });
  Raster out(kSize, kSize);
  PutTile(out, 0, [&](int x, int y) {
    const double d = 0.5 + 0.6 * body(x, y) + 0.15 * detail(x, y);
    return Cloud(d, 0.58, Light{30, 40, 46});
  });
  return out;
}

Raster DrawHullHaze() {
  // Stage 4 is above the air: no clouds, but thin drifts of ionised gas
  // venting off the hull, streaks stretched along the flight, pale blue.
  // Ridges of noise sharpened to threads, as the red overlay's filaments.
  const Grid threads(2, [](double x, double y) {
    const double r = 1.0 - std::abs(PeriodicFbm(x / 64, y / 128, kSize / 64, kSize / 128, 0x6B05, 3, 0.5));
    const double r2 = r * r, r4 = r2 * r2;
    return r4 * r4;
  });
  const Grid mask(8, [](double x, double y) { return TileNoise(x, y, 128, 0x6B06, 2); });
  Raster out(kSize, kSize);
  PutTile(out, 0, [&](int x, int y) {
    const double f = threads(x, y) * SmoothStep(-0.1, 0.5, mask(x, y));
    return Light{34, 62, 96} * f;
  });
  return out;
}

Raster DrawBlueOverlay() {
  Raster out(2 * kSize, kSize);
  // Tile 0 is taken away from the picture: mostly red and green, so what is
  // left turns blue and deeper; darker patches make it breathe.
  const Grid wash(4, [](double x, double y) { return TileNoise(x, y, 128, 0x6B11, 3); });
  PutTile(out, 0, [&](int x, int y) {
    const double k = 0.75 + 0.25 * wash(x, y);
    return Light{84, 62, 22} * k;
  });
  // Tile 1 is added back: cyan-blue currents flowing down the screen.
  const Grid warp(4, [](double x, double y) { return TileNoise(x, y, 128, 0x6B12, 2); });
  const Grid pulse(4, [](double x, double y) { return TileNoise(x, y, 64, 0x6B13, 2); });
  PutTile(out, kSize, [&](int x, int y) {
    const double u = x / 32.0 + 1.8 * warp(x, y);
    const double wave = 0.5 + 0.5 * std::cos(u * 2 * M_PI);
    const double stream = wave * wave * wave * wave * wave * wave;
    const double glow = 0.35 + 0.65 * SmoothStep(-0.3, 0.5, pulse(x, y));
    return Light{12, 34, 66} + Light{16, 56, 92} * (stream * glow);
  });
  return out;
}

Raster DrawRedOverlay() {
  Raster out(2 * kSize, kSize);
  // Two layers of red gas sliding over each other: broad banks, then fine
  // filaments, both added.
  const Grid banks(4, [](double x, double y) { return TileNoise(x, y, 128, 0x6B21, 4, 0.55); });
  PutTile(out, 0, [&](int x, int y) {
    const double d = 0.5 + 0.6 * banks(x, y);
    return Cloud(d, 0.25, Light{110, 24, 34});
  });
  // Ridges of noise sharpened to threads (the eighth power, kept on the
  // coarse grid where it is cheap).
  const Grid threads(2, [](double x, double y) {
    const double r = 1.0 - std::abs(TileNoise(x, y, 64, 0x6B22, 3, 0.5));
    const double r2 = r * r, r4 = r2 * r2;
    return r4 * r4;
  });
  const Grid mask(8, [](double x, double y) { return TileNoise(x, y, 256, 0x6B23, 2); });
  PutTile(out, kSize, [&](int x, int y) {
    const double f = threads(x, y) * SmoothStep(-0.4, 0.4, mask(x, y));
    return Light{120, 44, 52} * f + Light{22, 6, 12};
  });
  return out;
}

Raster DrawStars() {
  Canvas canvas(2 * kSize, kSize);
  cairo_t* cr = canvas.Cr();
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // Tile 0 is the near layer (it scrolls faster): fewer, brighter stars,
  // a few with a glint. Tile 1 is the far one: many faint specks and a pale
  // smear of distant galaxy.
  Rng rng(0x6B31);
  const Light tints[4] = {{200, 205, 230}, {230, 220, 190}, {190, 205, 240}, {235, 200, 200}};
  for (int layer = 0; layer < 2; ++layer) {
    const double ox = layer * kSize;
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, kSize, kSize);
    cairo_clip(cr);
    if (layer == 1) {
      // A faint, ragged smear of distant galaxy: overlapping soft blobs
      // along a gentle curve.
      for (int i = 0; i < 14; ++i) {
        const double t = i / 13.0;
        const double gx = ox + 150 + 230 * t + rng.Uniform(-12, 12);
        const double gy = 120 + 200 * t + 30 * std::sin(t * 3.0) + rng.Uniform(-12, 12);
        const double r = rng.Uniform(22, 46) * (1.0 - 0.5 * std::abs(t - 0.5));
        for (double dy : {-double(kSize), 0.0, double(kSize)}) {
          cairo_pattern_t* g = cairo_pattern_create_radial(gx, gy + dy, 2, gx, gy + dy, r);
          cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.26, 0.4, 0.09);
          cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.26, 0.4, 0);
          cairo_set_source(cr, g);
          cairo_arc(cr, gx, gy + dy, r, 0, 2 * M_PI);
          cairo_fill(cr);
          cairo_pattern_destroy(g);
        }
      }
    }
    const int count = layer == 0 ? 90 : 260;
    for (int i = 0; i < count; ++i) {
      const double x = std::floor(rng.Uniform(0, kSize)) + 0.5;
      const double y = std::floor(rng.Uniform(0, kSize)) + 0.5;
      const Light tint = tints[rng.Below(4)];
      const double b = layer == 0 ? rng.Uniform(0.35, 0.85) : rng.Uniform(0.15, 0.45);
      const bool big = layer == 0 && rng.Below(6) == 0;
      for (double dy : {-double(kSize), 0.0, double(kSize)}) {
        SetLight(cr, tint, b);
        cairo_rectangle(cr, ox + x - 0.5, y + dy - 0.5, 1, 1);
        cairo_fill(cr);
        if (big) {
          SetLight(cr, tint, b * 0.35);
          cairo_rectangle(cr, ox + x - 1.5, y + dy - 0.5, 3, 1);
          cairo_rectangle(cr, ox + x - 0.5, y + dy - 1.5, 1, 3);
          cairo_fill(cr);
        }
      }
    }
    cairo_restore(cr);
  }
  return canvas.ToRaster();
}

Raster DrawBacklight() {
  // Loaded with every stage and never drawn: a soft cool glow, so that if
  // it ever is drawn added, it lights the middle of the field gently.
  Raster out(kSize, kSize);
  PutTile(out, 0, [&](int x, int y) {
    const double r = std::hypot(x - 255.5, y - 255.5) / 256.0;
    const double k = std::pow(std::max(0.0, 1.0 - r), 2.0);
    return Light{40, 56, 80} * k;
  });
  return out;
}

}  // namespace assetgen::stages
