// Blasts: the explosion ("bmp\bakuall.bmp") and the muzzle flash / hit spark
// ("bmp\attack.bmp").
//
// The explosion is 24 frames of 128 x 128 that the game plays once, from a
// white flash through a boiling fireball to smoke that thins and breaks up.
// It is drawn turned and scaled (from half size for small craft to one and a
// half for the player's ship) with black as the see-through colour and no
// blending, so it is a solid sprite: a hard edge with a darker lip, every
// kept pixel a real colour, smoke grey-brown rather than black. The noise
// that shapes it grows with the blast and drifts slowly in time, so
// neighbouring frames are the same cloud a moment apart.
//
// The spark sheet is six frames of 32 x 32 light on black. The game adds it
// at each barrel as a muzzle flash and lays it with fading opacity where a
// shot strikes, so it has to look right both ways: a compact star with no
// wide faint haze and no dim pixels, crisp light cut out of black.
#include <algorithm>
#include <cmath>

#include "draw/noise.h"
#include "effects/film.h"
#include "effects/parts.h"

namespace assetgen::fx {
namespace {

// ---- explosion --------------------------------------------------------------

constexpr int kBlastTile = 128;
constexpr int kBlastFrames = 24;
constexpr int kBlastColumns = 12;
constexpr uint32_t kBlastSeed = 0xB1A57u;

// Heat to colour: white-hot, yellow, orange, red, a dull ember, then smoke
// (the smoke colour is blended in separately).
const Ramp kFire{{0.0, Col{0.30, 0.11, 0.07}},
                 {0.16, Col{0.45, 0.13, 0.06}},
                 {0.3, Col{0.78, 0.2, 0.05}},
                 {0.45, Col{0.98, 0.46, 0.09}},
                 {0.62, Col{1.0, 0.74, 0.24}},
                 {0.8, Col{1.0, 0.93, 0.58}},
                 {1.0, Col{1.0, 1.0, 0.9}}};

// Flying embers: each leaves the centre on its own line and speed.
struct Ember {
  double angle, speed, size;
};

// The cloud is a cluster of round puffs around a central one. They swell
// with the blast and drift apart as it cools, so the late smoke breaks up
// into separate puffs, and each is lit from the upper left on its own, which
// gives the billowing look.
struct Puff {
  double x, y, radius;
};

constexpr int kPuffs = 10;

struct BlastFrame {
  double t;          // 0 at the flash, 1 at the last wisp
  double radius;     // of the whole cloud, pixels
  double scale;      // of the noise, pixels per unit
  double cut;        // density below which there is nothing
  double heat;       // how hot the cloud still is overall
  double smoke;      // how far the cloud has turned to smoke, 0..1
  double rays;       // strength of the flash's spikes
  Puff puffs[kPuffs];
};

BlastFrame FrameAt(int index) {
  BlastFrame f;
  f.t = index / double(kBlastFrames - 1);
  f.radius = 11 + 45 * (1 - std::pow(1 - f.t, 3.2));
  f.scale = 9 + 0.3 * f.radius;
  f.cut = 0.42 * SmoothStep(0.55, 1.0, f.t);
  f.heat = 1.4 * std::exp(-2.3 * f.t) + 0.04;
  f.smoke = SmoothStep(0.25, 0.8, f.t);
  f.rays = 1 - SmoothStep(0.0, 0.17, f.t);
  f.puffs[0] = {0, 0, 0.62 * f.radius};
  const double spread = 0.36 + 0.34 * SmoothStep(0.4, 1.0, f.t);
  for (int k = 1; k < kPuffs; ++k) {
    const double a = kTau * (k + 0.35 * Hash01(k, kBlastSeed + 3)) / (kPuffs - 1);
    const double out = f.radius * spread * (k % 2 ? 0.55 : 1.0) * (0.85 + 0.3 * Hash01(k, kBlastSeed + 4));
    // Each puff thins away at its own time, the last few lingering.
    const double gone = 0.55 + 0.35 * Hash01(k, kBlastSeed + 6);
    const double size = f.radius * (0.38 + 0.12 * Hash01(k, kBlastSeed + 5)) *
                        (1 - 0.55 * SmoothStep(gone, 1.0, f.t));
    f.puffs[k] = {out * std::cos(a), out * std::sin(a), size};
  }
  // The core puff shrinks last, once the middle has burnt out.
  f.puffs[0].radius *= 1 - 0.4 * SmoothStep(0.6, 1.0, f.t);
  return f;
}

Paint BlastPixel(double x, double y, const BlastFrame& f) {
  const double px = x - kBlastTile / 2.0, py = y - kBlastTile / 2.0;
  const double r = std::hypot(px, py);
  if (r > 62) return Clear();
  // The densest puff here decides the pixel; the light is a soft blend of
  // the nearby puffs' own upper-left light, so they billow into each other.
  double d = -1, lit = 0, weight = 0;
  for (const Puff& p : f.puffs) {
    const double qx = px - p.x, qy = py - p.y;
    const double q = 1 - std::hypot(qx, qy) / p.radius;
    d = std::max(d, q);
    const double w = std::exp(6 * q);
    lit += w * Clamp01(0.5 - 0.55 * (qx + qy) / (1.41 * p.radius));
    weight += w;
  }
  lit /= weight;
  if (d < -0.6) return Clear();
  const double z = 1.7 * f.t;
  const double n = Fbm3(px / f.scale, py / f.scale, z, 4, kBlastSeed);
  d += 0.3 * n;
  // The first frames throw spikes of flame outwards.
  if (f.rays > 0) {
    const double a = std::atan2(py, px);
    const double spike = std::pow(std::max(0.0, std::cos(7 * a + 1.3 * n)), 6);
    d += f.rays * 0.9 * spike * (1 - r / 62);
  }
  if (d <= f.cut) return Clear();
  // Hotter inside and towards the middle, cooler at the lip; the detail
  // noise breaks both up into tongues of flame.
  const double detail = Fbm3(px / 5.0, py / 5.0, z + 4, 3, kBlastSeed + 11);
  const double inner = Clamp01((d - f.cut) * 1.5);
  const double middle = 1 - Clamp01(r / (f.radius * 1.1));
  const double heat = f.heat * (0.25 + 0.45 * inner + 0.45 * middle + 0.22 * detail);
  Col fire = kFire.Sample(heat);
  fire = fire * (0.85 + 0.3 * lit);
  // Smoke, lighter while young and darker as it thins out.
  const Col smoke_base = Lerp(Col{0.56, 0.5, 0.44}, Col{0.36, 0.34, 0.33}, SmoothStep(0.4, 1.0, f.t));
  const Col smoke = smoke_base * (0.55 + 0.75 * lit + 0.15 * detail);
  // Embers glow through the smoke where it is still hot.
  // Smoke takes over in patches, not all at once.
  const double patches = Fbm3(px / 14.0, py / 14.0, z + 9, 2, kBlastSeed + 23);
  const double smoky = Clamp01(f.smoke + 0.4 * patches * f.smoke * (1 - f.smoke) * 4);
  const double through = Clamp01((heat - 0.2) * 3.0);
  Col c = Lerp(fire, smoke, smoky * (1 - through));
  // A darker lip all round, so the cloud holds its shape on any ground.
  c = c * (0.55 + 0.45 * SmoothStep(f.cut, f.cut + 0.09, d));
  return Solid(c);
}

// Sparks and burning debris thrown out of the fireball: short streaks
// flying outward, cooling from yellow to red and gone before the smoke.
void DrawEmbers(Film& film, int ox, int oy, const BlastFrame& f) {
  constexpr int kEmbers = 9;
  const double life = SmoothStep(0.08, 0.14, f.t) * (1 - SmoothStep(0.4, 0.6, f.t));
  if (life <= 0) return;
  for (int k = 0; k < kEmbers; ++k) {
    const Ember e{kTau * (k + 0.6 * Hash01(k, kBlastSeed)) / kEmbers, 0.55 + 0.45 * Hash01(k, kBlastSeed + 1),
                  1.1 + 1.0 * Hash01(k, kBlastSeed + 2)};
    const double travel = 14 + 48 * e.speed * (1 - std::pow(1 - std::min(1.0, f.t / 0.6), 2));
    const double cx = kBlastTile / 2.0 + std::cos(e.angle) * travel;
    const double cy = kBlastTile / 2.0 + std::sin(e.angle) * travel;
    const double tail = 2 + 3 * e.speed * (1 - f.t);
    const Col hot = kFire.Sample(0.95 - 0.9 * f.t / 0.65);
    for (int yy = -8; yy <= 8; ++yy) {
      for (int xx = -8; xx <= 8; ++xx) {
        const int X = int(std::floor(cx)) + xx, Y = int(std::floor(cy)) + yy;
        if (X < 0 || Y < 0 || X >= kBlastTile || Y >= kBlastTile) continue;
        // Distance to the streak from the ember back towards the centre.
        const double qx = X + 0.5 - cx, qy = Y + 0.5 - cy;
        const double along = -(qx * std::cos(e.angle) + qy * std::sin(e.angle));
        const double s = std::clamp(along, 0.0, tail);
        const double ex = qx + std::cos(e.angle) * s, ey = qy + std::sin(e.angle) * s;
        const double dist = std::hypot(ex, ey);
        const double width = e.size * life * (1 - 0.6 * s / tail);
        if (dist > width + 0.7) continue;
        Paint& p = film.At(ox + X, oy + Y);
        const Col c = dist > width ? DarkRing(hot) : Lerp(hot, kWhiteCol, 0.4 * (1 - s / tail));
        // Over the cloud only its bright core shows; outside it gets the
        // dark ring too.
        if (p.a < 0.5 || dist <= width) p = Solid(c);
      }
    }
  }
}

// ---- sparks -------------------------------------------------------------------

constexpr int kSparkTile = 32;
constexpr int kSparkFrames = 6;

// Light at a point of the spark at age t (0 the first frame, 1 the last):
// a star that flares and shrinks, a thin ring blown outwards, and chips
// thrown off at different speeds, all fading but still there at the end.
Paint SparkPixel(double x, double y, double t) {
  const double px = x - 16, py = y - 16;
  const double r = std::hypot(px, py);
  const double a = std::atan2(py, px);
  const double fade = std::pow(1 - 0.6 * t, 1.5);
  double light = 0;
  // Hot core, shrinking.
  light += 1.7 * fade * std::exp(-r * r / (7 - 4 * t));
  // A four-pointed star, long on the axes, and a shorter diagonal one,
  // drawing in as it fades.
  const double reach = 13 - 8 * t;
  const double axis = std::pow(std::abs(std::cos(2 * a)), 30);
  const double diag = std::pow(std::abs(std::sin(2 * a)), 50);
  light += fade * (1.6 * axis * std::exp(-r / (0.3 * reach + 1)) +
                   0.7 * diag * std::exp(-r / (0.15 * reach + 1)));
  // A thin ring, only in the early frames.
  const double ring_r = 3 + 10 * t;
  light += 0.55 * (1 - SmoothStep(0.3, 0.7, t)) * std::exp(-(r - ring_r) * (r - ring_r) / 0.9) *
           SmoothStep(0.0, 0.2, t);
  // Chips, each on its own line and speed.
  for (int k = 0; k < 7; ++k) {
    const double ka = kTau * (k + 0.8 * Hash01(k, 0x5CA7u)) / 7;
    const double kr = 2 + (5 + 9 * Hash01(k, 0x5CA8u)) * std::sqrt(t);
    const double cx = std::cos(ka) * kr, cy = std::sin(ka) * kr;
    const double dd = std::hypot(px - cx, py - cy);
    light += 1.1 * fade * std::exp(-dd * dd / 0.9) * SmoothStep(0.05, 0.2, t);
  }
  // White in the middle, yellow further out, orange at the rim; older light
  // is warmer.
  const Ramp hue{{0.0, Col{1, 1, 1}}, {0.4, Col{1, 0.95, 0.72}}, {0.8, Col{1, 0.8, 0.42}}, {1.0, Col{1, 0.66, 0.28}}};
  return {hue.Sample(Clamp01(r / 13 + 0.2 * t)), std::min(light, 1.0)};
}

}  // namespace

Raster MakeExplosion() {
  Film film(kBlastTile * kBlastColumns, kBlastTile * (kBlastFrames / kBlastColumns));
  for (int i = 0; i < kBlastFrames; ++i) {
    const BlastFrame f = FrameAt(i);
    const int ox = (i % kBlastColumns) * kBlastTile, oy = (i / kBlastColumns) * kBlastTile;
    film.Shade(ox, oy, kBlastTile, kBlastTile, 1, [&](double x, double y) { return BlastPixel(x, y, f); });
    DrawEmbers(film, ox, oy, f);
  }
  Raster art = film.ToSprite();
  FillPinholes(art, kBlastTile, kBlastTile);
  return art;
}

Raster MakeSparks() {
  Film film(4 * kSparkTile, 2 * kSparkTile);
  for (int i = 0; i < kSparkFrames; ++i) {
    const double t = i / double(kSparkFrames - 1);
    film.Shade((i % 4) * kSparkTile, (i / 4) * kSparkTile, kSparkTile, kSparkTile, 2,
               [&](double x, double y) { return SparkPixel(x, y, t); });
  }
  return film.ToLight(0.16, 0.5);
}

}  // namespace assetgen::fx
