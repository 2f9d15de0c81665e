// Player art, the laser and the bomb blast.
//
// The laser's beam textures are cut by the game: the ship's beam takes the
// middle 2w columns of a 64-wide tile (w the beam's half-width, up to 36),
// an option's beam the middle w of a 32-wide one, and both read a 480-row
// window that scrolls down the 960-row tile and wraps. So every column is
// finished light from the middle out (wherever the cut falls it looks like
// a beam's edge), and each tile repeats after 480 rows exactly, its row 479
// running into row 0. The four tiles are four moments of one loop; the game
// steps through them in order.
//
// The beams and the muzzle glow go on with the alpha blend (and the other
// set added on top while boosted), so they stay clear of black: the edge of
// a beam is its deep colour, not a dark fringe. The lightning overlay and
// the bomb blast are added, so they fade to black like any light.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/noise.h"
#include "player/light.h"
#include "player/parts.h"

namespace assetgen::player {
namespace {

constexpr int kPeriod = 480;  // the scroll window
constexpr int kTall = 960;
constexpr int kPhases = 4;

// First set cyan-blue, second set gold.
EnergyRamp BeamRamp(bool second) {
  return second ? EnergyRamp{{235, 105, 10}, {255, 222, 120}}
                : EnergyRamp{{30, 80, 255}, {110, 225, 255}};
}

// One beam tile of width w: light by column distance from the middle, with
// streaks flowing along it, rings of energy travelling down it, and the
// core's width breathing. Everything periodic in y is built from whole
// cycles per 480 rows, and periodic in the phase over the four tiles.
void PaintBeamTile(Raster& out, int ox, int w, int tile, bool second, uint32_t seed) {
  const EnergyRamp ramp = BeamRamp(second);
  const double phase = double(tile) / kPhases;
  const double half = w / 2.0;
  for (int y = 0; y < kPeriod; ++y) {
    const double v = double(y) / kPeriod;  // one period
    const double ring = 0.5 + 0.5 * std::cos(2 * M_PI * (v * 12 - phase));
    const double breathe = 0.5 + 0.5 * std::sin(2 * M_PI * (v * 5 + phase));
    for (int x = 0; x < w; ++x) {
      const double d = std::abs(x + 0.5 - half) / half;  // 0 middle, 1 edge
      const double streak = PeriodicValueFbm(x * 12.0 / w, v * 6, phase * 4, 0, 6, 4, seed, 3);
      const double core = 0.07 + 0.04 * breathe;
      double t = 1.02 - 0.72 * std::pow(d, 0.85);
      t += (streak - 0.5) * 0.5 * std::min(1.0, d / 0.2);
      t += 0.14 * ring * (1 - d);
      if (d < core) t = std::max(t, 1.05);
      t = std::max(t, 0.32);
      const Rgb c = LightToRgb(ramp.At(t), 0);
      out.At(ox + x, y) = c;
      out.At(ox + x, y + kPeriod) = c;
    }
  }
}

Raster Beam(int w, bool second, uint32_t seed) {
  Raster out(w * kPhases, kTall);
  for (int t = 0; t < kPhases; ++t) PaintBeamTile(out, t * w, w, t, second, seed);
  return out;
}

// ---- muzzle glow -------------------------------------------------------------

// Stretched over the beam's root (for the ship, about 3.6w wide and 100
// rows tall with the ship's nose a little below the middle): a flare of the
// beam's light with a white core, a column rising into the beam, and spikes
// thrown sideways. It ends in its deep colour, then is cut: under the alpha
// blend a faint rim would be a dark halo. The four frames flicker.
Light3 Muzzle(const EnergyRamp& ramp, int frame, double x, double y) {
  const double phase = double(frame) / kPhases;
  const double cx = 64, cy = 88;
  const double dx = (x - cx) / 64.0, dy = (y - cy) / 64.0;
  const double r = std::sqrt(dx * dx + dy * dy * 1.6);
  const double a = std::atan2(dy, dx);
  const double rays = PeriodicValueFbm(a / (2 * M_PI) * 14 + 14, r * 2, phase * 4, 14, 0, 4, 91, 2);
  double t = 1.25 * Clamp01(1 - r / 0.2);                                            // core
  t = std::max(t, 0.95 * std::pow(Clamp01(1 - r / 0.66), 0.6) * (0.62 + 0.5 * rays));  // flare
  // The column up into the beam, narrowing as it rises.
  if (dy < 0) {
    const double width = 0.1 + 0.16 * Clamp01(1 + dy * 0.75);
    t = std::max(t, Clamp01(1 - std::abs(dx) / width) * Clamp01(1.15 + dy * 0.8) * 1.05);
  }
  // A thin spike thrown to each side.
  const double reach = 0.8 + 0.12 * std::sin(2 * M_PI * phase);
  t = std::max(t, Clamp01(1 - std::abs(dy) / (0.045 * Clamp01(1 - std::abs(dx) / reach))) *
                      Clamp01(1 - std::abs(dx) / reach) * 1.1);
  if (t < 0.36) return {};
  return ramp.At(t);
}

// ---- lightning overlay -------------------------------------------------------

// A jagged bolt down the tile: one point per 8 rows, wandering sideways by
// periodic noise plus a jitter, with the last point the same as the first
// so the path closes on itself over the 480 rows.
std::vector<std::pair<double, double>> BoltPath(double centre, double wander, uint32_t seed) {
  constexpr int kSteps = kPeriod / 8;
  std::vector<std::pair<double, double>> path;
  for (int i = 0; i <= kSteps; ++i) {
    const int k = i % kSteps;
    const double v = double(k) / kSteps;
    const double drift = (PeriodicValueFbm(v * 6, 0.5, 0, 6, 0, 0, seed, 3) - 0.5) * 2 * wander;
    const double jitter = (double(CellHash(k, 1, 0, seed) % 1000) / 1000.0 - 0.5) * 9;
    path.push_back({centre + drift + jitter, double(i * 8)});
  }
  return path;
}

// The lightning is drawn on a strip three windows tall, the bolts repeated
// in each, and the middle window kept: its glow has seen the rows on both
// sides, so the blur wraps with the picture.
constexpr int kStrip = 3 * kPeriod;

void StrokeWrapped(cairo_t* cr, const std::vector<std::pair<double, double>>& path) {
  for (int shift : {-kPeriod, 0, kPeriod, 2 * kPeriod, 3 * kPeriod}) {
    cairo_move_to(cr, path[0].first, path[0].second + shift);
    for (const auto& [x, y] : path) cairo_line_to(cr, x, y + shift);
  }
}

// Forks: short bolts breaking off the main one and running out and down.
std::vector<std::vector<std::pair<double, double>>> Forks(
    const std::vector<std::pair<double, double>>& main, uint32_t seed) {
  std::vector<std::vector<std::pair<double, double>>> forks;
  for (int f = 0; f < 7; ++f) {
    const size_t at = CellHash(f, 2, 0, seed) % (main.size() - 1);
    const double dir = (CellHash(f, 3, 0, seed) & 1) ? 1 : -1;
    const int steps = 4 + int(CellHash(f, 4, 0, seed) % 6);
    std::vector<std::pair<double, double>> fork{main[at]};
    double x = main[at].first, y = main[at].second;
    for (int s = 0; s < steps; ++s) {
      x += dir * (3 + double(CellHash(f, 10 + s, 0, seed) % 60) / 10.0);
      y += 4 + double(CellHash(f, 30 + s, 0, seed) % 50) / 10.0;
      fork.push_back({x, y});
    }
    forks.push_back(fork);
  }
  return forks;
}

Raster LightningTile(bool second, int tile) {
  const Rgb hue = second ? Rgb{255, 180, 60} : Rgb{90, 190, 255};
  const Rgb deep = second ? Rgb{230, 100, 10} : Rgb{40, 90, 255};
  Canvas canvas(128, kStrip);
  cairo_t* cr = canvas.Cr();
  const uint32_t seed = 1000u + uint32_t(tile) * 17u + (second ? 500u : 0u);
  struct Bolt {
    double centre, wander, weight;
  };
  const Bolt bolts[] = {{64, 16, 1.0}, {64 + 22.0 * ((tile & 1) ? 1 : -1), 26, 0.6}};
  Mask glow = Mask::Draw(128, kStrip, [&](cairo_t* m) {
    for (int b = 0; b < 2; ++b) {
      const auto path = BoltPath(bolts[b].centre, bolts[b].wander, seed + uint32_t(b) * 7u);
      cairo_set_line_width(m, 2.4 * bolts[b].weight);
      StrokeWrapped(m, path);
      cairo_stroke(m);
      for (const auto& f : Forks(path, seed + 3u + uint32_t(b) * 7u)) {
        cairo_set_line_width(m, 1.2 * bolts[b].weight);
        StrokeWrapped(m, f);
        cairo_stroke(m);
      }
    }
  });
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  // A wide soft halo, a tighter glow, then the bolts' coloured body and
  // their white cores.
  PaintGlow(cr, glow, deep, 5, 1.0, true);
  PaintGlow(cr, glow, hue, 2, 0.9, true);
  glow.Paint(cr, hue, 0.9);
  Mask core = Mask::Draw(128, kStrip, [&](cairo_t* m) {
    for (int b = 0; b < 2; ++b) {
      const auto path = BoltPath(bolts[b].centre, bolts[b].wander, seed + uint32_t(b) * 7u);
      cairo_set_line_width(m, 0.9 * bolts[b].weight);
      StrokeWrapped(m, path);
      cairo_stroke(m);
    }
  });
  core.Paint(cr, palette::kWhite, 1.0);
  return canvas.ToRaster();
}

}  // namespace

Raster DrawShipBeam(bool second) { return Beam(64, second, second ? 203 : 201); }
Raster DrawOptionBeam(bool second) { return Beam(32, second, second ? 303 : 301); }

Raster DrawBeamMuzzle(bool second) {
  const EnergyRamp ramp = BeamRamp(second);
  Raster out(256, 256);
  for (int f = 0; f < kPhases; ++f) {
    const int ox = (f % 2) * 128, oy = (f / 2) * 128;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        Light3 sum;
        for (int j = 0; j < 2; ++j) {
          for (int i = 0; i < 2; ++i) sum = sum + Muzzle(ramp, f, x + 0.25 + 0.5 * i, y + 0.25 + 0.5 * j);
        }
        out.At(ox + x, oy + y) = LightToRgb(sum * 0.25, 40);
      }
    }
  }
  return out;
}

Raster DrawLightning(bool second) {
  Raster out(128 * kPhases, kTall);
  for (int t = 0; t < kPhases; ++t) {
    const Raster tile = LightningTile(second, t);
    for (int y = 0; y < kTall; ++y) {
      for (int x = 0; x < 128; ++x) {
        // The glow's faintest reach adds nothing worth a pixel.
        const Rgb c = tile.At(x, kPeriod + y % kPeriod);
        out.At(t * 128 + x, y) = std::max({c.r, c.g, c.b}) < 5 ? kTransparent : c;
      }
    }
  }
  return out;
}

// ---- bomb blast ---------------------------------------------------------------

// The blast is spun at up to nearly four times its size, once subtracted and
// once added, turning opposite ways: spiral arms of blue light round a hot
// centre, a bright shock ring near the rim, black at the rim and beyond, so
// the turning square never shows. Where the two copies' arms cross the
// screen flickers between darkened and brightened. Tile 0 is the one the
// game spins; tile 1 is its twin with the arms wound the other way, whiter.
Raster DrawBombBlast() {
  Raster out(512, 256);
  for (int tile = 0; tile < 2; ++tile) {
    const double hand = tile == 0 ? 1 : -1;
    const EnergyRamp ramp = tile == 0 ? EnergyRamp{{50, 60, 255}, {130, 170, 255}}
                                      : EnergyRamp{{70, 110, 255}, {190, 230, 255}};
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const double dx = (x + 0.5 - 128) / 128, dy = (y + 0.5 - 128) / 128;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r >= 0.95) continue;
        const double a = std::atan2(dy, dx);
        const double arms = 0.5 + 0.5 * std::cos(6 * a + hand * 9 * r);
        const double grain = PeriodicValueFbm(a / (2 * M_PI) * 24 + 24, r * 10, 0, 24, 0, 0, 111 + tile, 2);
        const double fade = SmoothStep(0.95, 0.78, r);
        double t = 0;
        t += std::max(0.0, 1.1 - r * 4.0);                             // hot centre
        t += (0.25 + 0.75 * std::pow(arms, 2.0)) * (0.35 + 0.65 * r) * 0.8;  // arms
        t += 0.7 * std::exp(-std::pow((r - 0.82) / 0.05, 2));           // shock ring
        t *= (0.75 + 0.5 * grain) * fade;
        out.At(tile * 256 + x, y) = LightToRgb(ramp.At(t), 0);
      }
    }
  }
  return out;
}

}  // namespace assetgen::player
