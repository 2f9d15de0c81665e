// Enemy beams and the homing missile.
//
// Beams ("bmp\sdtall.bmp" for bullet type 0, "bmp\sdttall.bmp" for 1): four
// 64 x 512 frames of a column of energy hanging from the gun. The game shows
// the whole tile squeezed to a 12-pixel line while the beam warns, widens it
// while it charges, then draws it at full size with its top at the gun. What
// kills is 16 pixels wide at the top, 28 below 68 pixels and 40 below 126, so
// the drawn body widens the same way and always covers what can hit. The
// texture streams downwards a quarter of its period per frame, so frame 3
// runs on into frame 0. Drawn without blending: hard edge, dark outer ring.
//
// Missile ("bmp\missiletall.bmp"): ten frames of an enemy homing missile,
// stored nose DOWN because the game turns it by its heading minus a quarter
// turn. The frames flicker the exhaust at the tail (top) and blink the seeker
// light, looping over the ten.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/art.h"
#include "draw/noise.h"
#include "effects/film.h"
#include "effects/parts.h"

namespace assetgen::fx {
namespace {

// ---- beams ----------------------------------------------------------------

constexpr int kBeamW = 64;
constexpr int kBeamH = 512;
constexpr int kBeamFrames = 4;
constexpr double kFlowPeriod = 64;  // pixels after which the streaming texture repeats

struct BeamLook {
  Col hue;
  Col deep;  // the darker hue along the outer edge
  uint32_t seed;
};

BeamLook LookOf(BeamKind kind) {
  if (kind == BeamKind::kHeat) {
    return {FromRgb(Rgb{255, 72, 34}), FromRgb(Rgb{175, 22, 42}), 0x5D7A11u};
  }
  return {FromRgb(Rgb{175, 95, 255}), FromRgb(Rgb{95, 35, 200}), 0x5D7A12u};
}

// Noise that repeats every kFlowPeriod pixels down the beam: y is wrapped
// onto a circle in the noise's second and third dimensions.
double FlowNoise(double x, double y, int octaves, uint32_t seed) {
  const double a = kTau * y / kFlowPeriod;
  constexpr double kRadius = 1.6;
  return Fbm3(x, kRadius * std::cos(a), kRadius * std::sin(a), octaves, seed);
}

// Half-width of the body at depth y: a bulb at the muzzle, then the beam
// settles and flares out like the part that hits.
double BeamHalfWidth(double y) {
  const double flare = 10.0 + 14.0 * (1 - std::exp(-y / 60.0));
  const double bulb = 13.5 * std::exp(-(y - 5) * (y - 5) / 60.0);
  return std::max(flare, bulb);
}

// What one row of a frame looks like: the body's half-width there and how
// strongly an energy pulse is passing through it.
struct BeamRow {
  double half_width;
  double pulse;
};

BeamRow RowOf(double y, const BeamLook& look, int frame) {
  const double flow_y = y - frame * kFlowPeriod / kBeamFrames;  // streams downwards
  // One pulse per period: a bright swelling knot riding down the column.
  const double phase = flow_y / kFlowPeriod - std::floor(flow_y / kFlowPeriod);
  const double pulse = std::exp(-(phase - 0.5) * (phase - 0.5) / 0.012);
  const double ripple = 1.4 * FlowNoise(3.1, flow_y, 2, look.seed + 7);
  const double settle = std::min(1.0, y / 40.0);  // the muzzle bulb stays round
  return {BeamHalfWidth(y) + (ripple + 2.2 * pulse) * settle, pulse * settle};
}

Paint BeamPixel(double x, double y, const BeamRow& row, const BeamLook& look, int frame) {
  const double hw = row.half_width;
  const double dx = std::abs(x - kBeamW / 2.0);
  if (dx > hw + 1.6) return Clear();
  if (dx > hw) return Solid(DarkRing(look.deep));
  const double u = dx / hw;
  const double core = 0.14 + 0.12 * row.pulse;
  const Ramp across{{0.0, kWhiteCol},
                    {core, kWhiteCol},
                    {core + 0.18, Lerp(kWhiteCol, look.hue, 0.55)},
                    {0.55, look.hue},
                    {0.8, Lerp(look.hue, kWhiteCol, 0.25)},
                    {0.9, look.hue},
                    {1.0, look.deep}};
  Col c = across.Sample(u);
  // Streaks of brighter and darker energy flowing down the body, strongest
  // away from the white core.
  const double flow_y = y - frame * kFlowPeriod / kBeamFrames;
  const double n = FlowNoise(x * 0.11, flow_y, 3, look.seed);
  const double edge = SmoothStep(0.2, 0.75, u);
  c = c * (1 + edge * (0.3 * n + 0.25 * row.pulse));
  return Solid(c);
}

}  // namespace

Raster MakeBeam(BeamKind kind) {
  const BeamLook look = LookOf(kind);
  Film film(kBeamW * kBeamFrames, kBeamH);
  for (int f = 0; f < kBeamFrames; ++f) {
    std::vector<BeamRow> rows;
    for (int y = 0; y < kBeamH; ++y) rows.push_back(RowOf(y + 0.5, look, f));
    film.Shade(f * kBeamW, 0, kBeamW, kBeamH, 1, [&](double x, double y) {
      return BeamPixel(x, y, rows[size_t(y)], look, f);
    });
  }
  return film.ToSprite();
}

// ---- missile --------------------------------------------------------------

namespace {

constexpr int kMissileTile = 32;
constexpr int kMissileFrames = 10;
constexpr double kMid = 16.0;

// The airframe, nose at the bottom: a body tube from the nozzle (top) to the
// warhead, an ogive nose, swept tail fins at the top and small canards near
// the nose. Returns the half-width of the metal at depth y and which part it
// is (0 none, 1 tube, 2 nose, 3 fin, 4 canard) for a pixel dx from the axis.
struct Airframe {
  double nozzle = 9.5, tube_end = 24.0, tip = 30.0, radius = 3.3;

  int PartAt(double dx, double y) const {
    if (y >= nozzle && y < tube_end && dx < radius) return 1;
    if (y >= tube_end && y < tip) {
      const double t = (y - tube_end) / (tip - tube_end);
      if (dx < radius * std::sqrt(std::max(0.0, 1 - t * t))) return 2;
    }
    // Tail fins: full span at the tail, swept back into the tube.
    if (y >= nozzle - 1 && y < nozzle + 8) {
      const double span = 8.6 - 5.2 * Clamp01((y - (nozzle + 1.5)) / 6.5);
      if (dx < span && dx >= radius - 0.5) return 3;
    }
    if (y >= 20.5 && y < 23.0 && dx < radius + 2.2 * (1 - (y - 20.5) / 2.5)) return 4;
    if (y >= nozzle - 1.4 && y < nozzle && dx < 2.3) return 1;  // nozzle ring
    return 0;
  }
};

// Exhaust length for a frame: two waves that both come back after ten frames.
double FlameLength(int frame) {
  const double a = kTau * frame / kMissileFrames;
  return 5.6 + 0.9 * std::sin(a) + 0.4 * std::sin(3 * a + 1.1);
}

Paint MissilePixel(double x, double y, int frame) {
  const Airframe frame_shape;
  const double sx = x - kMid;
  const double dx = std::abs(sx);
  const int part = frame_shape.PartAt(dx, y);
  const Livery steel = palette::kGray;
  const Col light = FromRgb(steel.light), base = FromRgb(steel.base), dark = FromRgb(steel.dark);
  const Col warhead = FromRgb(Rgb{215, 60, 50});
  if (part != 0) {
    Col c;
    if (part == 3 || part == 4) {
      // Flat plates: the left one faces the light, the right one turns away.
      c = sx < 0 ? Lerp(base, light, 0.35) : Lerp(base, dark, 0.45);
      if (part == 3 && std::abs(dx - (frame_shape.radius + 1.0)) < 0.6) c = c * 0.8;
    } else {
      // A tube lit from the left: highlight left of the axis, shadow right.
      const double s = sx / frame_shape.radius;
      const double lit = std::clamp(1 - 1.1 * std::abs(s + 0.35), 0.0, 1.0);
      c = Lerp(Lerp(dark, base, Clamp01(1 - s)), light, lit * 0.85);
      if (part == 2) c = Lerp(c, warhead * (0.6 + 0.6 * lit), 0.8);
      // A red band behind the seeker and a panel line near the tail.
      if (y > 18.0 && y < 19.4) c = Lerp(c, warhead * (0.6 + 0.5 * lit), 0.75);
      if (std::abs(y - 13.0) < 0.4) c = c * 0.75;
    }
    // The seeker lamp blinks on for the first half of the loop.
    const double lamp = std::hypot(sx, y - 27.5);
    if (frame < kMissileFrames / 2 && lamp < 1.05) c = Lerp(c, FromRgb(Rgb{255, 235, 160}), 0.9);
    return Solid(c);
  }
  // The exhaust above the nozzle: white where it leaves, then yellow,
  // orange, and a red tip that flickers.
  const double len = FlameLength(frame);
  const double d = frame_shape.nozzle - 1.4 - y;  // distance above the nozzle
  if (d >= 0 && d < len) {
    const double t = d / len;
    const double half = 2.4 * std::pow(1 - t, 0.7) + 0.3;
    if (dx < half) {
      const Ramp heat{{0.0, kWhiteCol},
                      {0.3, FromRgb(Rgb{255, 240, 150})},
                      {0.6, FromRgb(Rgb{255, 160, 50})},
                      {1.0, FromRgb(Rgb{220, 60, 30})}};
      return Solid(heat.Sample(t + 0.5 * dx / half * (1 - t)));
    }
  }
  // A dark ring around metal and flame, so the missile reads on any ground.
  for (double ox : {-1.0, 0.0, 1.0}) {
    for (double oy : {-1.0, 0.0, 1.0}) {
      if (frame_shape.PartAt(std::abs(sx + ox), y + oy) != 0) return Solid(FromRgb(palette::kRim));
    }
  }
  return Clear();
}

}  // namespace

Raster MakeMissile() {
  Film film(4 * kMissileTile, 4 * kMissileTile);
  for (int f = 0; f < kMissileFrames; ++f) {
    film.Shade((f % 4) * kMissileTile, (f / 4) * kMissileTile, kMissileTile, kMissileTile, 4,
               [&](double x, double y) { return MissilePixel(x, y, f); });
  }
  return film.ToSprite();
}

}  // namespace assetgen::fx
