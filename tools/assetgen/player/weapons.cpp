// Player art, what the ship fires: the vulcan needles and the weapons the
// catalogue loads beside them (fireball, blaster head, homing missile,
// guided orb). The vulcan is drawn rotated with the plain blend, so its
// needles are opaque light with a deep-coloured edge and nothing faint
// round them; the others follow the same rule, so they hold up under any
// blend.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/noise.h"
#include "player/light.h"
#include "player/mesh.h"
#include "player/parts.h"

namespace assetgen::player {
namespace {

// Light computed per pixel, averaged over sub x sub samples, for `count`
// tiles of w x h laid `columns` to a row.
Raster LightTiles(int w, int h, int columns, int rows, int count, int sub, int cut,
                  const std::function<Light3(int tile, double x, double y)>& light) {
  Raster out(w * columns, h * rows);
  for (int t = 0; t < count; ++t) {
    const int ox = (t % columns) * w, oy = (t / columns) * h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Light3 sum;
        for (int j = 0; j < sub; ++j) {
          for (int i = 0; i < sub; ++i) {
            sum = sum + light(t, x + (i + 0.5) / sub, y + (j + 0.5) / sub);
          }
        }
        out.At(ox + x, oy + y) = LightToRgb(sum * (1.0 / (sub * sub)), cut);
      }
    }
  }
  return out;
}

struct Hue {
  Rgb deep, bright;
};

// The shot hues: pale cyan for ships 0 and 2, pale gold for ship 1, then a
// violet and a white-blue; tiles 4..7 are the same four, heavier.
constexpr Hue kShotHues[4] = {{{20, 130, 230}, {150, 235, 255}},
                              {{210, 110, 20}, {255, 226, 140}},
                              {{170, 40, 200}, {240, 170, 255}},
                              {{70, 110, 240}, {200, 220, 255}}};

// A needle pointing up, centred on the tile: a lens of deep colour, a pale
// body inside it and a white-hot core, with a short spark of a tail.
Light3 Needle(const Hue& hue, bool heavy, double x, double y) {
  const double cx = 16, top = heavy ? 3 : 3.5, bottom = heavy ? 30 : 29;
  const double len = bottom - top;
  const double v = (y - top) / len;  // 0 at the tip
  if (v < 0 || v > 1) return {};
  // Thickest a third of the way down, pointed at the tip, long taper behind.
  const double profile = v < 0.3 ? std::sqrt(v / 0.3) : std::pow(1 - (v - 0.3) / 0.7, 0.9);
  const double half = (heavy ? 4.4 : 3.3) * profile;
  const double d = std::abs(x - cx);
  if (d > half) return {};
  const double r = d / std::max(half, 1e-6);
  const double glow = (1 - v * 0.55);
  EnergyRamp ramp{hue.deep, hue.bright};
  double t = 0.4 + 0.75 * (1 - r * r) * glow;
  if (r > 0.72) t = std::min(t, 0.5);  // the deep edge
  return ramp.At(t);
}

// ---- fireball --------------------------------------------------------------

// A ball of fire flying up: a white-yellow head, orange flame streaming
// back from it; the flame's noise scrolls down and loops over 8 frames.
Light3 Fireball(int frame, double x, double y) {
  const double phase = frame / 8.0;
  const double hx = 16, hy = 11, hr = 6.5;
  const double dx = x - hx, dy = y - hy;
  const double head = 1 - std::sqrt(dx * dx + dy * dy) / hr;
  // The tail: a widening-then-closing plume below the head.
  const double v = (y - hy) / 19.0;
  const double n = PeriodicValueFbm(dx * 0.22 + 5, v * 3 - phase * 3, 0, 0, 3, 0, 41);
  const double tail_half = hr * (1 - v) * (0.9 + 0.5 * (n - 0.5));
  double tail = v > 0 && v < 1 && std::abs(dx) < tail_half ? 1 - std::abs(dx) / tail_half : -1;
  if (tail > 0) tail = tail * (1.1 - v) + (n - 0.5) * 0.5;
  const double heat = std::max(head * 1.7 + 0.15 * (n - 0.5), tail * 0.9);
  if (heat < 0.12) return {};
  const Light3 red{200, 50, 10}, orange{255, 140, 30}, yellow{255, 225, 110}, white{255, 252, 235};
  if (heat < 0.35) return red * 0.85 + orange * ((heat - 0.12) / 0.23 * 0.15);
  if (heat < 0.65) return red * (1 - (heat - 0.35) / 0.3) + orange * ((heat - 0.35) / 0.3);
  if (heat < 0.95) return orange * (1 - (heat - 0.65) / 0.3) + yellow * ((heat - 0.65) / 0.3);
  const double w = std::min(1.0, (heat - 0.95) / 0.35);
  return yellow * (1 - w) + white * w;
}

// ---- blaster head ------------------------------------------------------------

// The head of a charged blaster bolt: a spearhead of plasma pointing up, a
// white-hot core along its axis, arcs crackling round the head and a wake
// streaming back. Over the 8 frames the arcs and the wake run through one
// loop of their noise.
Light3 BlasterHead(const Hue& hue, int frame, double x, double y) {
  const double phase = frame / 8.0;
  const double cx = 32, tip = 5, widest = 22, tail = 60;
  const double dx = x - cx;
  // Half-width of the bolt at this height: a pointed head, then a wake
  // narrowing to the tail.
  double half = 0;
  if (y >= tip && y < widest) half = 9.5 * std::sqrt((y - tip) / (widest - tip));
  if (y >= widest && y < tail) half = 9.5 * std::pow(1 - (y - widest) / (tail - widest), 1.3);
  const double v = (y - tip) / (tail - tip);
  const double n = PeriodicValueFbm(dx * 0.18 + 4, v * 4 - phase * 4, 0, 0, 4, 0, 61);
  double t = 0;
  if (half > 0) {
    const double r = std::abs(dx) / (half * (0.85 + 0.3 * n));
    if (r < 1) t = (0.42 + 0.75 * std::pow(1 - r, 1.5)) * (1.05 - 0.75 * std::max(0.0, v - 0.2));
    if (r < 1 && r > 0.75) t = std::min(t, 0.55);
  }
  // Arcs: thin bright filaments where a noise field crosses its middle,
  // only in a ring round the head.
  const double hx = dx / 13.0, hy = (y - 18) / 15.0;
  const double hr = std::sqrt(hx * hx + hy * hy);
  if (hr > 0.45 && hr < 1.0) {
    const double a = std::atan2(hx, -hy) / (2 * M_PI) + 0.5;
    const double f = PeriodicValueFbm(a * 8, hr * 3, phase * 4, 8, 0, 4, 57, 2);
    const double line = 1 - std::abs(f - 0.5) / 0.035;
    if (line > 0) t = std::max(t, 0.55 + 0.5 * line * (1 - std::abs(hr - 0.72) / 0.28));
  }
  if (t < 0.2) return {};
  return EnergyRamp{hue.deep, hue.bright}.At(t);
}

// ---- homing missile -------------------------------------------------------

// A slim missile with four tail fins, nose up. It corkscrews as it homes:
// the ten frames roll it through a quarter turn, after which the fins look
// the same again, and its exhaust flickers below.
Mesh MissileModel() {
  Mesh m;
  const size_t body = Hull(m, {{11, 0.05, 0.05, 0.05, 0},
                               {9, 1.1, 1.1, 1.1, 0},
                               {6, 1.9, 1.9, 1.9, 0},
                               {-5, 2.0, 2.0, 2.0, 0},
                               {-7.5, 1.6, 1.6, 1.6, 0}},
                           Surface::kHull, 1, 2.0);
  m.Repaint(body, Surface::kAccent, [](Vec3 c) { return c.y > 6.5; });
  for (int f = 0; f < 4; ++f) {
    const double a = M_PI / 4 + f * M_PI / 2;
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    const Vec3 up{-std::sin(a), 0, std::cos(a)};
    Blade(m, {{1.6, -2.5, -7.5, 0.6}, {5.2, -5.5, -8.0, 0.4}}, Surface::kHull, 10 + f,
          [&](double s, double y) { return Vec3{out.x * s, y, out.z * s}; }, up, false);
  }
  // Canards near the nose.
  for (int f = 0; f < 4; ++f) {
    const double a = M_PI / 4 + f * M_PI / 2;
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    const Vec3 up{-std::sin(a), 0, std::cos(a)};
    Blade(m, {{1.6, 4.5, 2.5, 0.4}, {3.4, 3.6, 2.4, 0.3}}, Surface::kAccent, 20 + f,
          [&](double s, double y) { return Vec3{out.x * s, y, out.z * s}; }, up, false);
  }
  Nozzle(m, 0, -6.8, -8.6, 1.4, 0, 30);
  return m;
}

ShipPaint MissilePaint() {
  return {{246, 250, 255}, {180, 190, 206}, {60, 66, 90}, {96, 104, 124},
          palette::kAccentCyan, {20, 96, 150}, {30, 80, 120}, {150, 220, 255}};
}

// ---- guided orb -------------------------------------------------------------

// A guided orb: a ball of violet-white energy with three sparks circling it
// on a tilted orbit. Twelve frames carry the sparks a third of the way
// round, where the picture repeats.
Light3 GuidedOrb(int frame, double x, double y) {
  const double phase = frame / 12.0;
  const double cx = 16, cy = 16;
  const double dx = x - cx, dy = y - cy;
  const double r = std::sqrt(dx * dx + dy * dy);
  const EnergyRamp ramp{{120, 50, 230}, {220, 170, 255}};
  const double swirl =
      PeriodicValueFbm(std::atan2(dy, dx) / (2 * M_PI) * 6 + 6, r * 0.35 - phase * 3, 0, 6, 0, 0, 73, 2);
  double t = std::max(0.0, 1.15 - r / 5.5) + std::max(0.0, 1.0 - r / 9.0) * (0.25 + 0.7 * swirl);
  // Three sparks on a tilted orbit, each with a short comet tail behind it.
  const double tilt = 0.45;
  for (int k = 0; k < 3; ++k) {
    for (int trail = 0; trail < 6; ++trail) {
      const double a = 2 * M_PI * (phase / 3 + k / 3.0) - trail * 0.12;
      const double sx = cx + 11 * std::cos(a), sy = cy + 11 * tilt * std::sin(a);
      const double d = std::hypot(x - sx, y - sy);
      const double front = 0.8 + 0.2 * std::sin(a);  // nearer sparks are brighter
      const double size = 2.3 - trail * 0.3;
      t = std::max(t, (1.2 - d / size) * front * (1 - trail * 0.13));
    }
  }
  if (t < 0.25) return {};
  return ramp.At(t);
}

}  // namespace

Raster DrawVulcanShots() {
  return LightTiles(32, 32, 4, 2, 8, 3, 30, [](int tile, double x, double y) {
    return Needle(kShotHues[tile % 4], tile >= 4, x, y);
  });
}

Raster DrawFireballs() { return LightTiles(32, 32, 4, 2, 8, 2, 30, Fireball); }

Raster DrawBlasterHeads(bool second) {
  const Hue hue = second ? Hue{{220, 110, 20}, {255, 225, 140}} : Hue{{30, 110, 255}, {140, 230, 255}};
  return LightTiles(64, 64, 4, 2, 8, 2, 30, [&](int tile, double x, double y) {
    return BlasterHead(hue, tile, x, y);
  });
}

Raster DrawMissiles() {
  constexpr int kFrames = 10;
  const Mesh missile = MissileModel();
  Raster out(32 * 4, 32 * 4);
  for (int f = 0; f < kFrames; ++f) {
    View view;
    view.roll = M_PI / 2 * f / kFrames;
    view.centre_x = 16;
    view.centre_y = 13;
    const Raster body = SpriteFromRender(RenderMesh(missile, MissilePaint(), view, 32, 32), palette::kRim);
    // The exhaust under the nozzle, flickering through a loop.
    const double phase = double(f) / kFrames;
    const EnergyRamp ramp{{70, 120, 255}, palette::kEngineBlue};
    const int ox = (f % 4) * 32, oy = (f / 4) * 32;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Rgb c = body.At(x, y);
        if (c == kTransparent) {
          const double v = (y + 0.5 - 21.0) / 10.0;
          const double n = PeriodicValueFbm(x * 0.4, v * 3, phase * 5, 0, 0, 5, 83);
          const double half = 1.6 * (1 - v) * (0.8 + 0.5 * n);
          const double d = std::abs(x + 0.5 - 16);
          if (v > 0 && v < 1 && d < half) c = LightToRgb(ramp.At(0.45 + 0.7 * (1 - d / half) * (1 - v)), 36);
        }
        out.At(ox + x, oy + y) = c;
      }
    }
  }
  return out;
}

Raster DrawGuidedOrbs() { return LightTiles(32, 32, 4, 3, 12, 2, 30, GuidedOrb); }

}  // namespace assetgen::player
