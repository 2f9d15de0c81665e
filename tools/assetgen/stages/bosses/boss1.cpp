// Boss 1, the climax of the green continent: an armoured gunship of the
// base's army, olive plate over steel, nose down at the player.
//
// Body ("enbmp\bossa.bmp"): a long hull between swept wings, the rear
// engine block at the top, the bridge, the glowing core at its centre where
// the centre guns fire from, missile bays in the wing roots, laser pods under
// the wing tips, the nose cannon. Parts: the two nose turrets ("a", "b",
// centred 36 either side of the nose line, 80 below the centre) recoil in
// turn; the two engine pods ("c", "d", 64 either side, 80 above) spin their
// fans. The shields ("enbmp\bossapartse.bmp") are armour slabs on hinge arms
// that slide out from the flanks; the right one is drawn mirrored.
#include <cmath>
#include <vector>

#include "draw/canvas.h"
#include "stages/bosses/bosses.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Livery kOlive{{96, 116, 74}, {172, 192, 142}, {36, 48, 30}};
const Livery kOliveDark{{70, 86, 58}, {132, 152, 112}, {26, 34, 24}};
const Livery kSteel = palette::kGray;
const Livery kGunMetal{{88, 92, 100}, {168, 172, 182}, {34, 36, 42}};
const Rgb kAmber{255, 170, 60};
const Rgb kRed{240, 70, 50};
const Rgb kCore{255, 140, 40};

constexpr double kC = kBodySize / 2.0;  // the body's centre line

void Body(cairo_t* cr) {
  const int n = kBodySize;
  // Laser pods under the wing tips (E13 fires from about 24 and 240, 192).
  for (int side = -1; side <= 1; side += 2) {
    const double x = kC + side * 104;
    Mask pod = Polygon(n, n, {{x - 9, 140}, {x + 9, 140}, {x + 8, 196}, {x, 204}, {x - 8, 196}});
    Metal(cr, pod, kGunMetal, Box{x - 9, 140, x + 9, 204});
    Lamp(cr, x, 194, 4, kRed);
  }
  // Wings, swept back (up) from the hull.
  const Points wing_half = {{kC - 40, 66}, {kC - 116, 112}, {kC - 122, 146}, {kC - 108, 162},
                            {kC - 62, 176}, {kC - 40, 176}};
  Mask wings = Polygon(n, n, Symmetric(wing_half, kC));
  Metal(cr, wings, kOliveDark, Box{6, 66, 250, 176});
  for (int side = -1; side <= 1; side += 2) {
    PanelLine(cr, kC + side * 48, 92, kC + side * 112, 128, kOliveDark);
    PanelLine(cr, kC + side * 60, 150, kC + side * 116, 150, kOliveDark);
    PanelLine(cr, kC + side * 86, 104, kC + side * 86, 170, kOliveDark);
    // A red-tipped leading edge and the missile bays (E3 at 52, 172).
    cairo_save(cr);
    cairo_set_line_width(cr, 2);
    SetSource(cr, Mix(kRed, kOliveDark.dark, 0.35));
    cairo_move_to(cr, kC + side * 104, 163);
    cairo_line_to(cr, kC + side * 120, 147);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
      const double x = kC + side * (44 + i * 9), y = 164;
      cairo_save(cr);
      SetSource(cr, kOliveDark.dark);
      cairo_rectangle(cr, x - 3.5, y - 6, 7, 12);
      cairo_fill(cr);
      SetSource(cr, Mix(kAmber, kOliveDark.dark, 0.5));
      cairo_rectangle(cr, x - 2, y + 3, 4, 2);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  // The rear engine block, with the mounts the engine pods sit on.
  const Points block_half = {{kC - 44, 14}, {kC - 92, 24}, {kC - 100, 48}, {kC - 92, 76}, {kC - 44, 84}};
  Mask block = Polygon(n, n, Symmetric(block_half, kC));
  Metal(cr, block, kSteel, Box{28, 14, 228, 84});
  for (int side = -1; side <= 1; side += 2) {
    const double x = kC + side * 64;
    Mask mount = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_arc(m, x, 48, 27, 0, 2 * M_PI);
      cairo_fill(m);
    });
    Metal(cr, mount, kGunMetal, Box{x - 27, 21, x + 27, 75});
    SetSource(cr, kGunMetal.dark);
    cairo_arc(cr, x, 48, 22, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The hull.
  const Points hull_half = {{kC - 24, 8},  {kC - 46, 28},  {kC - 52, 84},  {kC - 50, 150},
                            {kC - 40, 196}, {kC - 22, 230}, {kC - 8, 250}};
  Mask hull = Polygon(n, n, Symmetric(hull_half, kC));
  Metal(cr, hull, kOlive, Box{kC - 52, 8, kC + 52, 250}, 1.5);
  // Armour plates down the spine, each a little proud of the hull.
  const Points spine_half = {{kC - 16, 24}, {kC - 28, 40}, {kC - 30, 200}, {kC - 14, 226}};
  Mask spine = Polygon(n, n, Symmetric(spine_half, kC));
  Metal(cr, spine, kOlive, Box{kC - 30, 24, kC + 30, 226}, 0.8);
  for (double y : {60.0, 118.0, 176.0}) PanelLine(cr, kC - 28, y, kC + 28, y, kOlive);
  for (int side = -1; side <= 1; side += 2) {
    PanelLine(cr, kC + side * 42, 40, kC + side * 44, 190, kOlive, 0.6);
    for (double y : {96.0, 140.0, 184.0}) Hatch(cr, kC + side * 40, y, 4.5, kOlive);
  }
  // The bridge: a band of amber glass across the hull.
  cairo_save(cr);
  cairo_pattern_t* glass = cairo_pattern_create_linear(0, 88, 0, 104);
  AddStop(glass, 0, Mix(kAmber, palette::kWhite, 0.3));
  AddStop(glass, 0.4, Mix(kAmber, palette::kRim, 0.35));
  AddStop(glass, 1, Mix(kAmber, palette::kRim, 0.75));
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, kC - 23, 87, 46, 18);
  cairo_fill(cr);
  cairo_set_source(cr, glass);
  for (int i = 0; i < 4; ++i) cairo_rectangle(cr, kC - 21 + i * 11, 89, 9, 14);
  cairo_fill(cr);
  cairo_pattern_destroy(glass);
  cairo_restore(cr);
  // The core: the two centre guns (E5, 16 either side) fire from its ports.
  Mask core_ring = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, kC, 132, 19, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, core_ring, kGunMetal, Box{kC - 19, 113, kC + 19, 151});
  PaintRadialGlow(cr, kC, 132, 15, kCore, 0.95, false);
  Lamp(cr, kC - 16, 132, 3.5, kAmber);
  Lamp(cr, kC + 16, 132, 3.5, kAmber);
  // Mounts for the nose turrets.
  for (int side = -1; side <= 1; side += 2) {
    SetSource(cr, kOlive.dark);
    cairo_arc(cr, kC + side * 36, 208, 17, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The nose cannon (E2 fires from 120 below the centre).
  Mask barrel = Polygon(n, n, {{kC - 5, 214}, {kC + 5, 214}, {kC + 4, 252}, {kC - 4, 252}});
  Metal(cr, barrel, kGunMetal, Box{kC - 5, 214, kC + 5, 252});
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, kC - 2, 248, 4, 4);
  cairo_fill(cr);
  // Warning lamps on the wing roots and the block.
  for (int side = -1; side <= 1; side += 2) {
    Lamp(cr, kC + side * 48, 72, 2.5, kRed);
    Lamp(cr, kC + side * 30, 22, 2, kAmber);
  }
}

// A nose turret: a dome on a ring with twin barrels pointing down. The
// barrels fire in turn: each kicks back and slides home over four frames.
void Turret(cairo_t* cr, int frame, bool right) {
  const int n = kPartSize;
  const double cx = 32, cy = 28;
  Mask ring = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 17, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, ring, kOliveDark, Box{cx - 17, cy - 17, cx + 17, cy + 17});
  const double kick[8] = {6, 3.5, 1.5, 0.5, 0, 0, 0, 0};
  for (int b = 0; b < 2; ++b) {
    const int phase = (frame + (b == (right ? 1 : 0) ? 0 : 4)) % 8;
    const double x = cx + (b == 0 ? -5 : 5);
    const double y0 = cy + 6 - kick[phase], y1 = cy + 32 - kick[phase];
    Mask barrel = Polygon(n, n, {{x - 2.5, y0}, {x + 2.5, y0}, {x + 2.5, y1}, {x - 2.5, y1}});
    Metal(cr, barrel, kGunMetal, Box{x - 2.5, y0, x + 2.5, y1});
    SetSource(cr, palette::kRim);
    cairo_rectangle(cr, x - 1.5, y1 - 3, 3, 3);
    cairo_fill(cr);
    if (phase < 2) PaintRadialGlow(cr, x, y1 - 1.5, 3.5 - phase, kCore, 0.8, false);
  }
  Mask dome = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy - 1, 11, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, dome, kOlive, Box{cx - 11, cy - 12, cx + 11, cy + 10});
  Lamp(cr, cx, cy - 3, 3, kAmber);
  PanelLine(cr, cx - 10, cy + 5, cx + 10, cy + 5, kOlive, 0.6);
}

// An engine pod: a fan spinning in its housing, exhaust glowing at the back
// (the top). Four blades turn a quarter round in eight frames, so the loop
// has no jump.
void EnginePod(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 32;
  Mask housing = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 25, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, housing, kSteel, Box{cx - 25, cy - 25, cx + 25, cy + 25});
  SetSource(cr, palette::kRim);
  cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
  cairo_fill(cr);
  PaintRadialGlow(cr, cx, cy, 20, kCore, 0.55, false);
  const double turn = frame * (M_PI / 2) / 8;
  Mask blades = Mask::Draw(n, n, [&](cairo_t* m) {
    for (int i = 0; i < 4; ++i) {
      const double a = turn + i * M_PI / 2;
      cairo_move_to(m, cx + std::cos(a - 0.2) * 4, cy + std::sin(a - 0.2) * 4);
      cairo_line_to(m, cx + std::cos(a - 0.05) * 19, cy + std::sin(a - 0.05) * 19);
      cairo_line_to(m, cx + std::cos(a + 0.32) * 19, cy + std::sin(a + 0.32) * 19);
      cairo_line_to(m, cx + std::cos(a + 0.35) * 4, cy + std::sin(a + 0.35) * 4);
      cairo_close_path(m);
    }
    cairo_fill(m);
  });
  Metal(cr, blades, kGunMetal, Box{cx - 19, cy - 19, cx + 19, cy + 19}, 0.6);
  Mask hub = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 6, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, hub, kOlive, Box{cx - 6, cy - 6, cx + 6, cy + 6});
  // Struts across the intake.
  cairo_save(cr);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, kSteel.base);
  cairo_move_to(cr, cx - 21, cy);
  cairo_line_to(cr, cx - 6, cy);
  cairo_move_to(cr, cx + 6, cy);
  cairo_line_to(cr, cx + 21, cy);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

Raster DrawBoss1Body() {
  Canvas canvas(kBodySize, kBodySize);
  Body(canvas.Cr());
  return canvas.ToRaster(SpriteEdges());
}

Raster DrawBoss1Parts(int set) {
  return PartSheet([set](cairo_t* cr, int frame) {
    if (set < 2) {
      Turret(cr, frame, set == 1);
    } else {
      EnginePod(cr, frame);
    }
  });
}

Raster DrawBoss1Shield() {
  // An armour slab standing on its hinge arm; the arm reaches to the right,
  // towards the body (the right shield is this one mirrored).
  Canvas canvas(kShieldWidth, kShieldHeight);
  cairo_t* cr = canvas.Cr();
  const int w = kShieldWidth, h = kShieldHeight;
  Mask arm = Polygon(w, h, {{60, 52}, {122, 64}, {122, 84}, {60, 96}});
  Metal(cr, arm, kGunMetal, Box{60, 52, 122, 96});
  Hatch(cr, 112, 74, 6, kGunMetal);
  Mask slab = Mask::Draw(w, h, [](cairo_t* m) {
    cairo_move_to(m, 40, 8);
    cairo_curve_to(m, 16, 40, 10, 130, 14, 210);
    cairo_line_to(m, 36, 248);
    cairo_line_to(m, 70, 236);
    cairo_curve_to(m, 74, 160, 74, 80, 66, 16);
    cairo_close_path(m);
    cairo_fill(m);
  });
  Metal(cr, slab, kOlive, Box{10, 8, 74, 248}, 1.5);
  // Layered plates and the emitter strip that charges the shield.
  for (double y : {50.0, 100.0, 150.0, 200.0}) PanelLine(cr, 18, y, 70, y - 4, kOlive);
  cairo_save(cr);
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, 38, 30, 8, 196);
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    const double y = 36 + i * 16;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 10);
    AddStop(g, 0, Mix(kAmber, palette::kWhite, 0.4));
    AddStop(g, 1, Mix(kAmber, palette::kRim, 0.5));
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 39.5, y, 5, 10);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  cairo_restore(cr);
  Lamp(cr, 52, 20, 3, kRed);
  Lamp(cr, 30, 232, 3, kRed);
  return canvas.ToRaster(SpriteEdges());
}

}  // namespace assetgen::stages
