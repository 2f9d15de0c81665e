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

// A bolt pointing up: a rounded head high in the tile and a short trail
// below it, so the game can turn it along its path about the tile's middle
// and the head leads. Drawn small and dim it read as a seed on the ground,
// so it burns: a white-hot head cooling to the hue's light towards the
// trail, the hue at full strength round it out to a brighter rim, then the
// dark ring. Its sides are straight and whole pixels from the axis (which
// runs between the tile's two middle columns), so the rim meets the ring
// on a pixel edge: no half-lit pixel there mixes the hue down to a dull
// brown. A bright band runs down the bolt, a quarter of its wavelength per
// frame.
struct Bolt {
  // The head's axis and radius; the trail below it narrows in two steps,
  // each a whole pixel a side, to a streak of rim colour alone.
  static constexpr double kHeadTop = 5, kHeadBottom = 8.5, kHeadRadius = 2;
  static constexpr double kTrailBottom = 10.5, kTrailRadius = 1;
  static constexpr double kStreakBottom = 13;
  // Distance from the axis segment [y0, y1] at x = 8.
  static double FromAxis(double x, double y, double y0, double y1) {
    return std::hypot(x - 8, y - std::clamp(y, y0, y1));
  }
  // Signed distance outside the bolt (negative inside).
  static double Outside(double x, double y) {
    return std::min({FromAxis(x, y, kHeadTop, kHeadBottom) - kHeadRadius,
                     FromAxis(x, y, kHeadBottom, kTrailBottom) - kTrailRadius,
                     FromAxis(x, y, kTrailBottom, kStreakBottom)});
  }
};

Paint Needle(double x, double y, Col hue, int frame) {
  constexpr double kRim = 1.0;   // the bright rim round the body
  constexpr double kRing = 1.0;  // then the dark ring
  const double out = Bolt::Outside(x, y);
  if (out >= kRim + kRing) return Clear();
  if (out >= kRim) return Solid(DarkRing(hue));
  if (out >= 0) return Solid(BrightRim(hue));
  // Inside: white along the axis, the hue's light towards the sides.
  const double u = std::min(
      {1.0, Bolt::FromAxis(x, y, Bolt::kHeadTop, Bolt::kHeadBottom) / Bolt::kHeadRadius,
       Bolt::FromAxis(x, y, Bolt::kHeadBottom, Bolt::kTrailBottom) / Bolt::kTrailRadius});
  const Ramp across{{0.0, kWhiteCol}, {0.5, kWhiteCol}, {0.85, Lerp(kWhiteCol, hue, 0.5)}, {1.0, hue}};
  Col c = across.Sample(u);
  // Cooling down the bolt: the trail is the hue's light, not white.
  const double v = (y - 1) / (Bolt::kStreakBottom - 1);  // 0 at the nose, 1 at the tail
  c = Lerp(c, Lerp(kWhiteCol, hue, 0.5), SmoothStep(0.55, 0.85, v));
  const double band = 0.5 + 0.5 * std::cos(kTau * v * 1.5 - FramePhase(frame));
  return Solid(Lerp(c, kWhiteCol, 0.2 * band * (1 - u)));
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
