// Player art, the ships: the models of the three craft and everything drawn
// from them.
//
//   ship 0, silver-white with cyan: the balanced fighter. Swept main wings,
//     canards, twin canted fins, one engine.
//   ship 1, white with orange-gold: the fast one with the wide spread. Long
//     thin wings carrying a gun pod at each tip, a slim body, a V tail.
//   ship 2, pale violet with magenta: the laser specialist. A forked nose
//     with the emitter crystal between the prongs, a broad manta wing.
//
// The game draws a 64 x 64 frame with its top-left at the ship's centre
// minus (32, 39), so the model's origin (its hit point) lands on pixel
// (32, 39) of every frame, and the engine's mouth sits just above row 48,
// where the exhaust flame is drawn in.
#include <algorithm>
#include <cmath>

#include "draw/art.h"
#include "draw/canvas.h"
#include "player/mesh.h"
#include "player/parts.h"

namespace assetgen::player {
namespace {

constexpr int kFrame = 64;

// A cross-section of a body at station y: a rounded box w to each side,
// `top` above and `bottom` below z0. The exponent squares the corners off
// as it grows (2 is an ellipse).
// Paint schemes, after the house palette: the hull is always light and
// cool, the accent tells the ships apart.
ShipPaint PaintOf(int ship) {
  switch (ship) {
    case 1:
      return {{252, 252, 250}, {214, 216, 222}, {96, 96, 112}, {112, 104, 100},
              {255, 184, 64},  {176, 96, 24},   {40, 70, 110}, {255, 200, 90}};
    case 2:
      return {{246, 238, 255}, {196, 184, 230}, {82, 70, 120}, {104, 92, 136},
              {238, 84, 206},  {120, 26, 110},  {70, 40, 110}, {255, 96, 224}};
    default:
      return {palette::kSilver.light, palette::kSilver.base, palette::kSilver.dark,
              {96, 108, 128},         palette::kAccentCyan,  {20, 96, 150},
              {30, 80, 120},          {90, 225, 255}};
  }
}

// ---- ship 0: the balanced fighter -------------------------------------------

Mesh FighterModel() {
  Mesh m;
  // Fuselage, nose at y 33, tail at y -11.
  Hull(m, {{33, 0.05, 0.05, 0.05, 0.4},
           {29, 1.6, 1.5, 1.1, 0.4},
           {23, 2.9, 2.7, 1.8, 0.3},
           {15, 4.0, 3.6, 2.4, 0.2},
           {6, 4.9, 3.9, 2.8, 0},
           {-2, 5.4, 3.6, 2.9, 0},
           {-8, 5.0, 3.1, 2.7, 0},
           {-10.5, 4.2, 2.6, 2.3, 0}},
       Surface::kHull, 1);
  // A cyan stripe down the spine, behind the canopy.
  {
    const size_t first = m.tris.size();
    Hull(m, {{6, 0.9, 4.15, -2.0, 0}, {-9, 0.9, 3.3, -2.0, 0}}, Surface::kAccent, 2, 4.0);
    (void)first;
  }
  // Canopy: a teardrop bubble on the forward body.
  Hull(m, {{22, 0.05, 0.05, 0.05, 2.6},
           {19.5, 1.4, 1.1, 1.0, 2.9},
           {15, 2.3, 2.1, 1.5, 3.0},
           {10, 2.4, 2.1, 1.5, 3.1},
           {6, 1.9, 1.5, 1.4, 3.1},
           {3.5, 0.05, 0.05, 0.05, 3.2}},
       Surface::kGlass, 3, 2.0);
  // Intakes either side of the cockpit.
  Hull(m, {{11, 0.05, 0.05, 0.05, -0.2},
           {9.5, 1.8, 1.6, 1.6, -0.2},
           {2, 2.2, 1.8, 1.8, -0.2},
           {-4, 2.0, 1.6, 1.6, -0.2}},
       Surface::kTrim, 4, 3.0, 5.3, true);
  // Main wings, swept back, tips in the accent colour.
  {
    const size_t first = m.tris.size();
    Blade(m, {{4.0, 11, -8.5, 1.8}, {14, 3.5, -8.5, 1.3}, {21.5, -1.5, -8.8, 0.9},
              {22.5, -2.0, -8.8, 0.85}, {27.5, -5.0, -9.2, 0.6}},
          Surface::kHull, 10, [](double s, double y) { return Vec3{s, y, -0.6 - 0.02 * s}; },
          {0, 0, 1});
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return std::abs(c.x) > 22.2; });
  }
  // Canards.
  Blade(m, {{3.0, 21, 14, 0.9}, {9.5, 15.5, 12.5, 0.5}}, Surface::kHull, 12,
        [](double s, double y) { return Vec3{s, y, 0.4}; }, {0, 0, 1});
  // Twin fins, canted outwards.
  {
    const double cant = 0.42;
    const Vec3 up{std::cos(cant), 0, -std::sin(cant)};
    const size_t first = m.tris.size();
    Blade(m, {{0, -1.5, -11, 0.9}, {5.0, -6.0, -11.5, 0.7}, {7.2, -8.0, -11.8, 0.5}},
          Surface::kHull, 14,
          [&](double s, double y) {
            return Vec3{5.6 + s * std::sin(cant), y, 2.2 + s * std::cos(cant)};
          },
          up);
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return c.z > 6.2; });
  }
  Nozzle(m, 0, -9.5, -12.5, 2.7, 0, 20);
  m.panel_lines = [](Vec3 p, Surface s) {
    if (s != Surface::kHull) return 0.0;
    const double ax = std::abs(p.x);
    if (ax > 6.5 && p.z < 1.5) {  // wing plates: two ribs and the flap hinge
      return std::max({Line(ax, 12.5), Line(ax, 18.0), ax > 8 ? Line(p.y, -6.0) : 0.0});
    }
    return std::max(Line(p.y, 0.5), Line(p.y, -6.5)) * (ax < 5.5 ? 1.0 : 0.0);
  };
  // Wingtip lights.
  Hull(m, {{-1.6, 0.05, 0.05, 0.05, -0.3}, {-3.0, 0.75, 0.6, 0.5, -0.3}, {-4.6, 0.05, 0.05, 0.05, -0.3}},
       Surface::kGlow, 30, 2.0, 25.0, true);
  return m;
}

// ---- ship 1: the fast craft with the wide spread ---------------------------

Mesh RacerModel() {
  Mesh m;
  Hull(m, {{34, 0.05, 0.05, 0.05, 0.3},
           {29, 1.4, 1.3, 1.0, 0.3},
           {21, 2.5, 2.4, 1.6, 0.2},
           {12, 3.3, 3.1, 2.1, 0.1},
           {2, 3.9, 3.3, 2.4, 0},
           {-6, 4.1, 3.0, 2.5, 0},
           {-10.5, 3.5, 2.6, 2.2, 0}},
       Surface::kHull, 1, 2.4);
  // Gold flash along the nose.
  Hull(m, {{29, 0.6, 1.4, -1.0, 0.3}, {19, 0.8, 2.45, -1.0, 0.2}}, Surface::kAccent, 2, 4.0);
  Hull(m, {{20, 0.05, 0.05, 0.05, 2.0},
           {17, 1.2, 1.0, 0.8, 2.3},
           {11, 1.9, 1.9, 1.2, 2.5},
           {5, 1.7, 1.5, 1.2, 2.6},
           {1.5, 0.05, 0.05, 0.05, 2.6}},
       Surface::kGlass, 3, 2.0);
  // Wings swept forward out to the pods, a gold band across each.
  {
    const size_t first = m.tris.size();
    Blade(m, {{3.2, 7, -9.5, 1.6}, {11.5, 5.5, -6.5, 1.2}, {14.0, 5.2, -5.8, 1.1},
              {24.5, 4.0, -3.6, 0.7}},
          Surface::kHull, 10, [](double s, double y) { return Vec3{s, y, -0.4}; }, {0, 0, 1});
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return std::abs(c.x) > 11.5 && std::abs(c.x) < 14.0; });
  }
  // Forward canards.
  Blade(m, {{2.5, 19, 14, 0.8}, {7.5, 17.5, 15.5, 0.5}}, Surface::kHull, 12,
        [](double s, double y) { return Vec3{s, y, 0.3}; }, {0, 0, 1});
  // Gun pods at the wingtips: long pointed barrels, a gold ring, a small
  // engine each.
  {
    const size_t first = Hull(m, {{17, 0.05, 0.05, 0.05, -0.3},
                                  {14, 0.7, 0.7, 0.7, -0.3},
                                  {9, 1.5, 1.5, 1.5, -0.3},
                                  {4, 2.0, 2.0, 2.0, -0.3},
                                  {-3, 2.0, 2.0, 2.0, -0.3},
                                  {-7, 1.6, 1.6, 1.6, -0.3}},
                              Surface::kHull, 16, 2.2, 25.5, true);
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return c.y > 5.5 && c.y < 9.0; });
    Nozzle(m, 25.5, -6.6, -8.4, 1.3, -0.3, 24, true);
  }
  // V tail.
  {
    const double cant = 0.62;
    const Vec3 up{std::cos(cant), 0, -std::sin(cant)};
    Blade(m, {{0, -2.5, -10.5, 0.8}, {6.5, -8.0, -12.0, 0.5}}, Surface::kHull, 14,
          [&](double s, double y) {
            return Vec3{2.8 + s * std::sin(cant), y, 1.8 + s * std::cos(cant)};
          },
          up);
  }
  Nozzle(m, 0, -9.5, -12.5, 2.6, 0, 20);
  m.panel_lines = [](Vec3 p, Surface s) {
    if (s != Surface::kHull) return 0.0;
    const double ax = std::abs(p.x);
    if (ax > 4.5 && ax < 23.5 && p.z < 1.2) return std::max(Line(ax, 8.5), Line(ax, 20.0));
    if (ax > 23.5) return Line(p.y, 1.0) + Line(p.y, -4.0);
    return std::max(Line(p.y, 12.0), Line(p.y, -3.5));
  };
  return m;
}

// ---- ship 2: the laser specialist -----------------------------------------

Mesh LancerModel() {
  Mesh m;
  // Central body, short and broad, behind the crystal.
  Hull(m, {{16, 0.05, 0.05, 0.05, 0.4},
           {13, 2.6, 2.2, 1.6, 0.4},
           {7, 4.4, 3.6, 2.4, 0.2},
           {-1, 5.6, 4.0, 2.8, 0},
           {-7, 5.4, 3.4, 2.7, 0},
           {-10.5, 4.4, 2.8, 2.4, 0}},
       Surface::kHull, 1, 2.8);
  Hull(m, {{10, 0.05, 0.05, 0.05, 2.4},
           {7.5, 1.6, 1.2, 1.0, 2.7},
           {3, 2.5, 2.1, 1.4, 2.9},
           {-2, 2.2, 1.7, 1.4, 3.0},
           {-4.5, 0.05, 0.05, 0.05, 3.0}},
       Surface::kGlass, 3, 2.0);
  // The fork: two long prongs reaching forward, magenta at the tips.
  {
    const size_t first = Hull(m, {{33, 0.05, 0.05, 0.05, 0.3},
                                  {30, 1.3, 1.2, 1.0, 0.3},
                                  {24, 2.0, 1.9, 1.5, 0.3},
                                  {12, 2.5, 2.4, 1.8, 0.2},
                                  {2, 2.7, 2.5, 1.9, 0}},
                              Surface::kHull, 4, 2.8, 5.2, true);
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return c.y > 28.5; });
  }
  // The emitter crystal between the prongs.
  Hull(m, {{27, 0.05, 0.05, 0.05, 0.6},
           {23, 1.9, 1.9, 1.3, 0.6},
           {18, 2.2, 2.1, 1.4, 0.6},
           {14, 0.05, 0.05, 0.05, 0.6}},
       Surface::kGlow, 5, 1.4);
  // Manta wing, the outer edge in magenta.
  {
    const size_t first = m.tris.size();
    Blade(m, {{4.0, 8, -12, 2.0}, {12, 1.5, -12.5, 1.5}, {19.5, -4.0, -12.5, 1.0},
              {20.5, -4.8, -12.5, 0.95}, {26, -9.0, -13.0, 0.6}},
          Surface::kHull, 10, [](double s, double y) { return Vec3{s, y, -0.5 - 0.03 * s}; },
          {0, 0, 1});
    m.Repaint(first, Surface::kAccent, [](Vec3 c) { return std::abs(c.x) > 20.2; });
  }
  // Short upright fins over the wing.
  {
    const double cant = 0.18;
    const Vec3 up{std::cos(cant), 0, -std::sin(cant)};
    Blade(m, {{0, -4.5, -11.5, 0.8}, {5.0, -8.5, -12.2, 0.5}}, Surface::kHull, 14,
          [&](double s, double y) {
            return Vec3{12.5 + s * std::sin(cant), y, 0.3 + s * std::cos(cant)};
          },
          up);
  }
  // Emitter bars along the wing roots.
  Hull(m, {{2, 0.05, 0.05, 0.05, 1.3}, {0, 0.7, 0.6, 0.5, 1.3}, {-7, 0.7, 0.6, 0.5, 1.3},
           {-9, 0.05, 0.05, 0.05, 1.3}},
       Surface::kGlow, 32, 2.0, 8.4, true);
  Nozzle(m, 0, -9.5, -12.5, 2.8, 0, 20);
  m.panel_lines = [](Vec3 p, Surface s) {
    if (s != Surface::kHull) return 0.0;
    const double ax = std::abs(p.x);
    if (ax > 7.5 && p.z < 1.5) return std::max({Line(ax, 15.5), Line(p.y + 0.45 * ax, 1.0)});
    if (ax > 3 && ax < 7.5 && p.y > 3) return std::max(Line(p.y, 20.0), Line(p.y, 10.0));
    return Line(p.y, -5.5) * (ax < 5.5 ? 1.0 : 0.0);
  };
  return m;
}

Mesh ModelOf(int ship) {
  switch (ship) {
    case 1:
      return RacerModel();
    case 2:
      return LancerModel();
    default:
      return FighterModel();
  }
}

void Blit(Raster& dst, const Raster& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) dst.At(ox + x, oy + y) = src.At(x, y);
  }
}

}  // namespace

Render RenderShip(int ship, const View& view, int width, int height) {
  return RenderMesh(ModelOf(ship), PaintOf(ship), view, width, height);
}

double BankRoll(int step) {
  // Evenly spaced turns up to a steep bank: the silhouette narrows a little
  // more with every step, and the first step already shows the lean.
  return (5.0 + 5.5 * (step - 1)) * M_PI / 180.0 * (step > 0);
}

Raster DrawShipFrames(int ship) {
  const Mesh mesh = ModelOf(ship);
  const ShipPaint paint = PaintOf(ship);
  Raster out(kFrame * 7, kFrame * 3);
  for (int tile = 0; tile < 21; ++tile) {
    View view;
    if (tile >= 1 && tile <= kBankSteps) view.roll = BankRoll(tile);
    if (tile > kBankSteps) view.roll = -BankRoll(tile - kBankSteps);
    const Raster frame =
        SpriteFromRender(RenderMesh(mesh, paint, view, kFrame, kFrame), palette::kRim);
    Blit(out, frame, (tile % 7) * kFrame, (tile / 7) * kFrame);
  }
  return out;
}

// The ship-select card: the craft large, seen from behind and above as it
// banks away, on a dark panel lit in its accent colour, in a metal frame.
// The screen lays the ship's bomb icons over rows 190..222 of the card, so
// that band is a recessed tray with nothing of the ship in it.
Raster DrawShipCard(int ship) {
  constexpr int kW = 128, kH = 256;
  constexpr double kTrayTop = 186, kTrayBottom = 226;
  const ShipPaint paint = PaintOf(ship);
  Canvas canvas(kW, kH);
  cairo_t* cr = canvas.Cr();
  auto card_path = [&](cairo_t* c, double inset) {
    const double r = 9 - inset * 0.5, x0 = 2 + inset, y0 = 2 + inset, x1 = kW - 2 - inset,
                 y1 = kH - 2 - inset;
    cairo_new_path(c);
    cairo_move_to(c, x0 + r, y0);
    cairo_line_to(c, x1 - r, y0);
    cairo_line_to(c, x1, y0 + r);
    cairo_line_to(c, x1, y1 - r);
    cairo_line_to(c, x1 - r, y1);
    cairo_line_to(c, x0 + r, y1);
    cairo_line_to(c, x0, y1 - r);
    cairo_line_to(c, x0, y0 + r);
    cairo_close_path(c);
  };
  // The frame: silver plate, shaded like every other metal.
  Mask frame = Mask::Draw(kW, kH, [&](cairo_t* m) {
    card_path(m, 0);
    cairo_fill(m);
  });
  MetalStyle metal;
  metal.livery = palette::kSilver;
  PaintMetal(cr, frame, metal, Box{0, 0, double(kW), double(kH)});
  // The panel inside it: deep blue-grey, lighter at the top.
  Mask panel = Mask::Draw(kW, kH, [&](cairo_t* m) {
    card_path(m, 3);
    cairo_fill(m);
  });
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, kH);
  AddStop(bg, 0, Rgb{34, 44, 76});
  AddStop(bg, 0.7, Rgb{18, 24, 44});
  AddStop(bg, 1, Rgb{14, 18, 34});
  panel.Paint(cr, bg);
  cairo_pattern_destroy(bg);
  // A faint grid and the accent light behind the craft.
  cairo_save(cr);
  card_path(cr, 3);
  cairo_clip(cr);
  SetSource(cr, Rgb{48, 64, 104}, 0.5);
  cairo_set_line_width(cr, 1);
  for (int x = 8; x < kW; x += 12) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kTrayTop);
  }
  for (int y = 10; y < kTrayTop; y += 12) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kW, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_pattern_t* halo = cairo_pattern_create_radial(64, 92, 4, 64, 92, 76);
  AddStop(halo, 0, paint.accent, 0.55);
  AddStop(halo, 0.5, paint.accent_dark, 0.3);
  AddStop(halo, 1, paint.accent_dark, 0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  // The engine's trail, streaming down towards the tray.
  cairo_pattern_t* trail = cairo_pattern_create_linear(0, 122, 0, kTrayTop - 4);
  AddStop(trail, 0, palette::kEngineBlue, 0.9);
  AddStop(trail, 1, palette::kEngineBlue, 0);
  cairo_set_source(cr, trail);
  cairo_move_to(cr, 58, 122);
  cairo_line_to(cr, 70, 122);
  cairo_line_to(cr, 65, kTrayTop - 4);
  cairo_line_to(cr, 63, kTrayTop - 4);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(trail);
  // The tray for the bomb icons, and an accent strip along the bottom.
  Mask tray = Mask::Draw(kW, kH, [&](cairo_t* m) {
    cairo_rectangle(m, 6, kTrayTop, kW - 12, kTrayBottom - kTrayTop);
    cairo_fill(m);
  });
  tray.Paint(cr, Rgb{10, 13, 24});
  tray.Without(tray, 0, 2).Paint(cr, Mix(paint.accent, palette::kRim, 0.35));
  tray.Without(tray, 0, -1).Paint(cr, Rgb{60, 72, 104});
  Mask strip = Mask::Draw(kW, kH, [&](cairo_t* m) {
    cairo_rectangle(m, 20, 236, kW - 40, 4);
    cairo_fill(m);
  });
  PaintGlow(cr, strip, paint.accent, 3, 0.8, false);
  strip.Paint(cr, Mix(paint.accent, palette::kWhite, 0.4));
  cairo_restore(cr);

  // The craft, with its shadow thrown down and right onto the panel.
  View view;
  view.scale = 2.1;
  view.centre_x = 64;
  view.centre_y = 92;
  view.roll = -0.3;
  view.pitch = 0.45;
  view.perspective = 160;
  const Render render = RenderMesh(ModelOf(ship), paint, view, kW, kH);
  Mask shadow(kW, kH);
  {
    cairo_surface_t* sm = shadow.Surface();
    cairo_surface_flush(sm);
    unsigned char* data = cairo_image_surface_get_data(sm);
    const int stride = cairo_image_surface_get_stride(sm);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) data[y * stride + x] = uint8_t(std::lround(255 * std::min(1.0, render.At(x, y)[3])));
    }
    cairo_surface_mark_dirty(sm);
  }
  cairo_save(cr);
  card_path(cr, 3);
  cairo_clip(cr);
  shadow.Blurred(3).Paint(cr, Rgb{6, 8, 16}, 0.7, 7, 12);
  cairo_restore(cr);

  Raster out = canvas.ToRaster();
  const Raster craft = SpriteFromRender(render, palette::kRim);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    if (craft.pixels[i] != kTransparent) out.pixels[i] = craft.pixels[i];
  }
  return out;
}

Raster DrawShipPortraits(int first, int count) {
  Raster out(128 * count, 256);
  for (int i = 0; i < count; ++i) Blit(out, DrawShipCard(first + i), 128 * i, 0);
  return out;
}

Raster DrawLivesIcons(int first, int count) {
  Raster out(32 * count, 32);
  for (int i = 0; i < count; ++i) {
    const int ship = first + i;
    View view;
    view.scale = 0.5;
    view.centre_x = 16;
    view.centre_y = 20;
    const Raster art =
        SpriteFromRender(RenderMesh(ModelOf(ship), PaintOf(ship), view, 32, 32), palette::kRim);
    Blit(out, art, 32 * i, 0);
  }
  return out;
}

Raster DrawLivesIconSheet(int ship) {
  // Loaded as one 128 x 256 picture but drawn at the icon's place, top-left
  // at the panel slot: only the corner carries the icon, the rest is clear.
  Raster out(128, 256);
  Blit(out, DrawLivesIcons(ship, 1), 0, 0);
  return out;
}

}  // namespace assetgen::player
