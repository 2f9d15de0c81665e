// Enemy bullets: the four bullet images. The game reads tile
// (type - base) x 4 + frame, so every type owns four tiles in a row, and the
// frame runs 0, 1, 2, 3, 0 ... while the bullet flies: each animation here is
// a pulse or a turn that comes back to its start after the fourth frame.
//
// Bullets are what kills the player, so they are the loudest thing on the
// screen: a white-hot centre, a saturated body with a brighter rim, and a dark
// ring around it all that keeps them readable on sand as well as on night
// ground. They are drawn without blending, so the edge is cut hard and the
// ring is solid.
#include <cmath>

#include "draw/art.h"
#include "draw/noise.h"
#include "effects/film.h"
#include "effects/parts.h"

namespace assetgen::fx {
namespace {

constexpr int kFrames = 4;
constexpr int kSamples = 4;

// The hues of the rounds, needles and orbs, in type order.
const Rgb kFireHues[4] = {palette::kFireRedOrange, palette::kFireMagenta,
                          palette::kFireElectricViolet, palette::kFireYellowGreen};
// The white-ringed rounds and the rings; the pink leans to violet so it
// stays apart from the crimson.
constexpr Rgb kPink{255, 125, 225};
constexpr Rgb kCrimson{230, 28, 28};
constexpr Rgb kLime{140, 255, 70};
constexpr Rgb kViolet{165, 95, 255};

// The rim: the hue pushed towards white a little, the brightest colour band.
Col BrightRim(Col hue) { return Lerp(hue, kWhiteCol, 0.28); }

// How far through its loop a frame is, as an angle.
double FramePhase(int frame) { return kTau * frame / kFrames; }

// ---- small round ------------------------------------------------------------

// A 16 x 16 round centred on the tile's middle (8, 8): white core, body,
// bright rim, dark ring. The core breathes and three faint lobes turn a
// third of a turn over the four frames.
Paint SmallRound(double x, double y, Col hue, int frame) {
  const double dx = x - 8, dy = y - 8;
  const double r = std::hypot(dx, dy);
  constexpr double kBody = 4.8;
  constexpr double kOuter = 6.1;
  if (r > kOuter) return Clear();
  if (r > kBody) return Solid(DarkRing(hue));
  const double pulse = 0.5 + 0.5 * std::cos(FramePhase(frame));
  const double t = r / kBody;
  const double core = 0.3 + 0.12 * pulse;
  const Ramp ramp{{core, kWhiteCol},
                  {core + 0.22, Lerp(kWhiteCol, hue, 0.5)},
                  {0.72, hue},
                  {0.86, BrightRim(hue)},
                  {1.0, hue * 0.78}};
  Col c = ramp.Sample(t);
  const double lobes = std::cos(3 * std::atan2(dy, dx) - FramePhase(frame));
  c = c * (1 + 0.16 * lobes * SmoothStep(core, 0.55, t) * (1 - SmoothStep(0.8, 1.0, t)));
  return Solid(c);
}

// ---- needle -----------------------------------------------------------------

// A dart pointing up: rounded nose high in the tile, widest a third of the
// way down, tapering to a thin tail, so the game can turn it along its path
// about the tile's middle and the head leads. A bright band runs down the
// shaft, one quarter of its wavelength per frame.
struct DartProfile {
  double nose, widest, tail, half_width;
  double HalfWidth(double y) const {
    if (y <= nose || y >= tail) return 0;
    if (y < widest) return half_width * std::sqrt((y - nose) / (widest - nose));
    return half_width * (1 - 0.85 * (y - widest) / (tail - widest));
  }
};

Paint Needle(double x, double y, Col hue, int frame) {
  const DartProfile body{1.9, 5.8, 13.3, 3.0};
  const double dx = std::abs(x - 8);
  const double w = body.HalfWidth(y);
  if (dx >= w) {
    // The dark ring: anything within a pixel and a bit of the body.
    constexpr double kRing = 1.15;
    for (int k = 0; k < 16; ++k) {
      const double a = kTau * k / 16;
      if (std::abs(dx + kRing * std::cos(a)) < body.HalfWidth(y + kRing * std::sin(a))) {
        return Solid(DarkRing(hue));
      }
    }
    return Clear();
  }
  const double u = dx / w;                                  // 0 on the axis, 1 at the edge
  const double v = (y - body.nose) / (body.tail - body.nose);  // 0 at the nose, 1 at the tail
  const Ramp across{{0.0, Lerp(kWhiteCol, hue, 0.35)}, {0.55, hue}, {0.8, BrightRim(hue)}, {1.0, hue * 0.75}};
  Col c = across.Sample(u);
  const double band = 0.5 + 0.5 * std::cos(kTau * v * 1.5 - FramePhase(frame));
  c = c * (0.92 + 0.22 * band * (1 - u));
  // The hot core runs down the axis and dies out towards the tail.
  const double hot = Clamp01(1.25 - u / 0.5) * (1 - SmoothStep(0.4, 0.9, v));
  c = Lerp(c, kWhiteCol, hot);
  return Solid(c * (1 - 0.3 * SmoothStep(0.6, 1.0, v)));
}

// ---- white-ringed round -------------------------------------------------------

// A coloured heart inside a white ring: the ring is what tells these from
// the plain rounds at a glance. The ring swells and thins over the loop.
Paint WhiteRinged(double x, double y, Col hue, int frame) {
  const double r = std::hypot(x - 8, y - 8);
  const double pulse = 0.5 + 0.5 * std::cos(FramePhase(frame));
  constexpr double kOuter = 6.55;
  constexpr double kBody = 5.2;
  if (r > kOuter) return Clear();
  if (r > kBody) return Solid(DarkRing(hue));
  const double ring_in = 3.35 - 0.25 * pulse;
  const double ring_out = 4.15;
  const Ramp ramp{{0.0, kWhiteCol},
                  {1.2, kWhiteCol},
                  {1.9, Lerp(kWhiteCol, hue, 0.6)},
                  {2.4, hue},
                  {ring_in - 0.3, hue},
                  {ring_in + 0.25, kWhiteCol},
                  {ring_out - 0.15, kWhiteCol},
                  {ring_out + 0.3, BrightRim(hue)},
                  {4.8, hue},
                  {kBody, hue * 0.8}};
  return Solid(ramp.Sample(r));
}

// ---- large orb ----------------------------------------------------------------

// A 32 x 32 ball of plasma: white core, four spiral arms that turn a quarter
// of their spacing each frame, a bright rim, a dark ring and a catch-light
// on the upper left where the game's light comes from.
Paint Orb(double x, double y, Col hue, int frame) {
  const double dx = x - 16, dy = y - 16;
  const double r = std::hypot(dx, dy);
  constexpr double kBody = 11.0;
  constexpr double kOuter = 12.7;
  if (r > kOuter) return Clear();
  if (r > kBody) return Solid(DarkRing(hue));
  const double t = r / kBody;
  const double pulse = 0.5 + 0.5 * std::cos(FramePhase(frame));
  const double core = 0.24 + 0.08 * pulse;
  const Ramp ramp{{core, kWhiteCol},
                  {core + 0.26, Lerp(kWhiteCol, hue, 0.55)},
                  {0.7, hue},
                  {0.87, BrightRim(hue)},
                  {1.0, hue * 0.72}};
  Col c = ramp.Sample(t);
  const double arms = std::cos(4 * std::atan2(dy, dx) + 7 * t - FramePhase(frame));
  const double band = SmoothStep(core, core + 0.2, t) * (1 - SmoothStep(0.78, 0.95, t));
  c = c * (1 + 0.14 * arms * band);
  c = Lerp(c, kWhiteCol, 0.12 * std::max(0.0, arms) * band);
  const double glint = std::hypot(dx + 4.5, dy + 4.5);
  c = Lerp(c, kWhiteCol, 0.75 * (1 - SmoothStep(0.8, 2.4, glint)));
  return Solid(c);
}

// ---- large ring -----------------------------------------------------------------

// A hoop of light around a dim heart: white-hot along the middle of the hoop,
// the hue on both sides, three brighter arcs turning a third of a turn over
// the loop. The heart stays filled (deep hue) so the ring reads as one body
// on any ground.
Paint Ring(double x, double y, Col hue, int frame) {
  const double dx = x - 16, dy = y - 16;
  const double r = std::hypot(dx, dy);
  constexpr double kOuter = 13.0;
  constexpr double kBody = 11.6;
  if (r > kOuter) return Clear();
  if (r > kBody) return Solid(DarkRing(hue));
  const double arcs = std::cos(3 * std::atan2(dy, dx) - FramePhase(frame));
  const double hot = 9.3;
  const double hot_half = 0.75 + 0.35 * std::max(0.0, arcs);
  const Col heart = hue * 0.34 + Col{0.03, 0.03, 0.05};
  const Ramp ramp{{0.0, hue * 0.55 + Col{0.04, 0.04, 0.06}},
                  {5.4, heart},
                  {6.4, heart},
                  {7.2, hue},
                  {hot - hot_half - 0.5, BrightRim(hue)},
                  {hot - hot_half, kWhiteCol},
                  {hot + hot_half, kWhiteCol},
                  {hot + hot_half + 0.6, BrightRim(hue)},
                  {kBody, hue * 0.8}};
  Col c = ramp.Sample(r);
  if (r > 7) c = c * (1 + 0.12 * arcs);
  return Solid(c);
}

using Shader = Paint (*)(double, double, Col, int);

// Draws `types` bullet types of one shader into a file of square tiles,
// type after type, four frames each.
void DrawTypes(Film& film, int tile, int columns, int first_tile, const Rgb* hues, int types,
               Shader shader) {
  for (int k = 0; k < types; ++k) {
    const Col hue = FromRgb(hues[k]);
    for (int f = 0; f < kFrames; ++f) {
      const int index = first_tile + k * kFrames + f;
      film.Shade((index % columns) * tile, (index / columns) * tile, tile, tile, kSamples,
                 [&](double x, double y) { return shader(x, y, hue, f); });
    }
  }
}

}  // namespace

Raster MakeSmallBullets() {
  Film film(8 * 16, 4 * 16);
  DrawTypes(film, 16, 8, 0, kFireHues, 4, SmallRound);
  DrawTypes(film, 16, 8, 16, kFireHues, 4, Needle);
  return film.ToSprite();
}

Raster MakeWhiteRingedBullets() {
  // Types 20..22 fill tiles 0..11; the rest of the sheet is never read.
  const Rgb hues[3] = {kPink, kCrimson, kLime};
  Film film(8 * 16, 4 * 16);
  DrawTypes(film, 16, 8, 0, hues, 3, WhiteRinged);
  return film.ToSprite();
}

Raster MakeOrbBullets() {
  Film film(4 * 32, 4 * 32);
  DrawTypes(film, 32, 4, 0, kFireHues, 4, Orb);
  return film.ToSprite();
}

Raster MakeRingBullets() {
  const Rgb hues[4] = {kPink, kCrimson, kLime, kViolet};
  Film film(4 * 32, 4 * 32);
  DrawTypes(film, 32, 4, 0, hues, 4, Ring);
  return film.ToSprite();
}

}  // namespace assetgen::fx
