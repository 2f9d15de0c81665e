// Player art, what flies with the ship: the option pods, the hit marker, the
// engine's exhaust and the fire that licks up from burning wrecks.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/noise.h"
#include "player/light.h"
#include "player/mesh.h"
#include "player/parts.h"

namespace assetgen::player {
namespace {

void Blit(Raster& dst, const Raster& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) dst.At(ox + x, oy + y) = src.At(x, y);
  }
}

// ---- options ---------------------------------------------------------------

// The pod: a glowing blue-white core held in a silver ring, with three
// curved claws round it. It spins on the spot; the claws repeat every third
// of a turn, so 30 frames of 4 degrees make one seamless loop, and the light
// from the upper left slides over each claw as it comes round.
constexpr int kOptionFrames = 30;
constexpr int kOptionClaws = 3;

Mesh OptionModel() {
  Mesh m;
  // The core: a sphere of light.
  {
    std::vector<BodyStation> st;
    for (int i = 0; i <= 8; ++i) {
      const double a = M_PI * i / 8;
      const double r = 4.6 * std::sin(a);
      st.push_back({4.6 * std::cos(a), std::max(r, 0.05), std::max(r, 0.05), std::max(r, 0.05), 0.6});
    }
    Hull(m, st, Surface::kEngine, 1, 2.0);
  }
  // The ring round it, lying flat.
  {
    std::vector<Mesh::Ring> rings;
    constexpr int kSteps = 36;
    for (int k = 0; k <= kSteps; ++k) {
      const double t = 2 * M_PI * k / kSteps;
      const Vec3 radial{std::cos(t), std::sin(t), 0};
      Mesh::Ring r;
      for (int j = 0; j < 10; ++j) {
        const double p = 2 * M_PI * j / 10;
        r.push_back(radial * (6.3 + 1.5 * std::cos(p)) + Vec3{0, 0, 1.3 * std::sin(p)});
      }
      rings.push_back(r);
    }
    m.Loft(rings, Surface::kHull, true, 2);
  }
  // Claws: curved blades running out from the ring and trailing back
  // against the turn, tipped in the accent colour.
  for (int c = 0; c < kOptionClaws; ++c) {
    const double a0 = 2 * M_PI * c / kOptionClaws;
    auto place = [&](double s, double y) {
      // s: distance out from the centre; y: along the blade's chord.
      const double a = a0 + y / s - 0.05 * (s - 6);
      return Vec3{s * std::sin(a), s * std::cos(a), 0.4 - 0.08 * (s - 7)};
    };
    const size_t first = m.tris.size();
    Blade(m, {{6.6, 2.2, -2.2, 1.6}, {10, 1.8, -2.6, 1.2}, {12.6, 0.9, -3.2, 0.8}, {13.6, 0.2, -3.4, 0.5}},
          Surface::kHull, 10 + c, place, {0, 0, 1}, false);
    m.Repaint(first, Surface::kAccent, [](Vec3 p) { return Length(Vec3{p.x, p.y, 0}) > 10.2; });
  }
  return m;
}

// Cool paint that sits with any of the three ships.
ShipPaint OptionPaint() {
  return {{246, 250, 255}, {176, 188, 206}, {58, 66, 92}, {96, 108, 128},
          {120, 200, 255}, {30, 80, 150},   {30, 80, 120}, {150, 220, 255}};
}

}  // namespace

Raster DrawOptions() {
  const Mesh pod = OptionModel();
  Raster out(32 * 10, 32 * 3);
  for (int f = 0; f < kOptionFrames; ++f) {
    View view;
    view.yaw = 2 * M_PI / kOptionClaws * f / kOptionFrames;
    view.pitch = 0.35;
    view.centre_x = 16;
    view.centre_y = 16;
    view.perspective = 200;
    const Raster tile = SpriteFromRender(RenderMesh(pod, OptionPaint(), view, 32, 32), palette::kRim);
    Blit(out, tile, (f % 10) * 32, (f / 10) * 32);
  }
  return out;
}

// ---- hit marker ------------------------------------------------------------

// A small reticle round the ship's true hit point: a white-hot dot the size
// of the hit square, a thin ring and four ticks. The game adds it (and lays
// it again at part opacity) while turning it slowly, and cycles the four
// frames, in which the ring breathes and the ticks pulse. Dim fringes are
// cut: at the alpha pass they would darken the ship under it.
Raster DrawHitMarker(bool second) {
  const Rgb ring = second ? Rgb{255, 80, 150} : palette::kAccentCyan;
  const Rgb deep = second ? Rgb{200, 20, 90} : Rgb{30, 110, 255};
  Canvas canvas(64, 16);
  canvas.ForEachTile({16, 16, 4, 1, 4}, [&](cairo_t* cr, int f) {
    const double pulse = 0.5 - 0.5 * std::cos(2 * M_PI * f / 4);  // 0, .5, 1, .5
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Ring.
    const double r = 5.2 + 0.8 * pulse;
    SetSource(cr, deep, 0.75);
    cairo_set_line_width(cr, 2.2);
    cairo_arc(cr, 8, 8, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    SetSource(cr, ring, 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_arc(cr, 8, 8, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Four ticks pointing in, brighter on the beat.
    for (int i = 0; i < 4; ++i) {
      const double a = M_PI / 4 + i * M_PI / 2;
      const double c = std::cos(a), s = std::sin(a);
      SetSource(cr, Mix(ring, palette::kWhite, 0.3 + 0.5 * pulse), 0.9);
      cairo_set_line_width(cr, 1.3);
      cairo_move_to(cr, 8 + c * (r + 2.6), 8 + s * (r + 2.6));
      cairo_line_to(cr, 8 + c * (r - 1.2), 8 + s * (r - 1.2));
      cairo_stroke(cr);
    }
    // Core: the hit square itself, white with a coloured halo.
    cairo_pattern_t* p = cairo_pattern_create_radial(8, 8, 0, 8, 8, 4.5);
    AddStop(p, 0.0, palette::kWhite, 1.0);
    AddStop(p, 0.4, palette::kWhite, 1.0);
    AddStop(p, 0.55, ring, 0.9);
    AddStop(p, 1.0, deep, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 8, 8, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  Raster out = canvas.ToRaster();
  for (Rgb& c : out.pixels) {
    if (std::max({c.r, c.g, c.b}) < 40) c = kTransparent;
  }
  return out;
}

// ---- exhaust ---------------------------------------------------------------

// The engine flame, pointing down from the nozzle at the top of the tile.
// It is laid with the alpha blend behind a blinking ship and scaled up
// behind the ship that flies in, so it stays bright all the way to its tip
// and is cut there rather than fading into a dark smudge. Shock diamonds
// run down it; over the eight frames the pattern moves on by exactly one
// diamond, so the loop has no seam, and the flicker noise loops in time.
Raster DrawExhaust() {
  constexpr int kW = 16, kH = 64, kFrames = 8;
  const EnergyRamp ramp{{70, 120, 255}, palette::kEngineBlue};
  Raster out(kW * kFrames, kH);
  for (int f = 0; f < kFrames; ++f) {
    const double phase = double(f) / kFrames;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double u = (x + 0.5 - kW / 2.0);
        const double v = (y + 0.5) / kH;  // 0 at the nozzle
        const double flick = PeriodicValueFbm(u * 0.35 + 7, v * 6, phase * 4, 0, 0, 4, 11);
        const double length = 0.6 + 0.16 * flick + 0.06 * std::sin(2 * M_PI * phase);
        if (v > length) continue;
        const double along = v / length;
        // The plume swells just out of the nozzle, then draws to a point.
        const double half = 2.9 + 2.3 * std::sin(M_PI * std::min(1.0, along * 1.8)) * (1 - along) +
                            1.2 * (1 - along) - 3.6 * along * along;
        if (half <= 0.3) continue;
        const double across = std::abs(u) / half;
        if (across > 1) continue;
        const double diamonds = 0.5 + 0.5 * std::cos(2 * M_PI * (along * 4 - phase));
        double t = 0.36 + 0.72 * (1 - across * across) * (1.1 - 0.85 * along);
        t *= 0.85 + 0.15 * diamonds;
        t += 0.2 * (1 - across) * (flick - 0.5);
        // The outermost pixel of the plume is its deep blue edge.
        if (across > 0.82) t = std::min(t, 0.45);
        out.At(f * kW + x, y) = LightToRgb(ramp.At(t), 36);
      }
    }
  }
  return out;
}

// ---- rising flames -----------------------------------------------------------

// Fire licking up from a burning wreck: drawn with the plain blend and
// scaled up to two and a half times, so it is built from opaque fire
// colours with a dark-red edge and no faint fringe. Tongues rise out of a
// hot white-yellow base; the noise scrolls up and loops over the 8 frames.
Raster DrawRisingFlames() {
  constexpr int kW = 16, kH = 64, kFrames = 8;
  Raster out(kW * kFrames, kH);
  const Light3 red{190, 40, 10}, orange{255, 130, 20}, yellow{255, 220, 90}, white{255, 250, 220};
  for (int f = 0; f < kFrames; ++f) {
    const double phase = double(f) / kFrames;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double u = (x + 0.5 - kW / 2.0) / (kW / 2.0);  // -1..1
        const double h = 1 - (y + 0.5) / kH;                 // 0 at the base
        // Noise rising through the flame: one full lattice period per loop.
        const double n = PeriodicValueFbm(u * 1.6 + 3, h * 4 - phase * 4, phase * 2, 0, 4, 2, 23);
        const double sway = 0.25 * (PeriodicValueNoise(h * 2 - phase * 2, 5, 0, 2, 0, 0, 31) - 0.5);
        const double width = (1 - h) * 0.95 + 0.08;
        const double shape = 1 - std::abs(u - sway * h) / width;
        const double heat = shape * 1.3 - h * 0.9 - std::pow(h, 3) * 0.6 + (n - 0.5) * 1.1;
        if (heat < 0.08 || y < 2) continue;
        Light3 c;
        if (heat < 0.3) c = red * (0.7 + heat) + orange * 0.0;
        else if (heat < 0.6) c = red * (1 - (heat - 0.3) / 0.3) + orange * ((heat - 0.3) / 0.3);
        else if (heat < 0.9) c = orange * (1 - (heat - 0.6) / 0.3) + yellow * ((heat - 0.6) / 0.3);
        else c = yellow * (1 - std::min(1.0, (heat - 0.9) / 0.3)) + white * std::min(1.0, (heat - 0.9) / 0.3);
        out.At(f * kW + x, y) = LightToRgb(c, 1);
      }
    }
  }
  return out;
}

}  // namespace assetgen::player
