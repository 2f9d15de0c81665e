// Boss 4, the climax of the orbital fortress: its command core, an armoured
// octagon of deep blue plate and steel lit by cyan seams.
//
// Body ("enbmp\bossd.bmp"): the octagon with its prow running down to the
// nose gun, the gun ports of the volleys below the centre, the cannon
// mounts on its flanks and the ring the crown sits in. Parts: "a", the side
// cannons (74 either side, 18 down), charge their coils in a wave running
// down the barrel; "b" is the left half of the crown over the core (15 left
// of the centre line, 38 up): the game draws it again mirrored and four
// frames ahead, so the lamps chase round the whole crown.
#include <cmath>
#include <vector>

#include "draw/canvas.h"
#include "stages/bosses/bosses.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Livery kHull{{66, 92, 152}, {156, 184, 236}, {18, 28, 62}};
const Livery kHullDark{{48, 68, 118}, {120, 150, 210}, {14, 20, 46}};
const Livery kSteel{{118, 126, 142}, {206, 212, 226}, {44, 48, 60}};
const Rgb kCyan{80, 225, 255};
const Rgb kWarm{255, 190, 90};

constexpr double kC = kBodySize / 2.0;

void CyanSeam(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 3.5);
  SetSource(cr, kCyan, 0.28);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, Mix(kCyan, palette::kWhite, 0.4));
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Body(cairo_t* cr) {
  const int n = kBodySize;
  // Cannon mounts on outriggers (74 out, 18 down).
  for (int side = -1; side <= 1; side += 2) {
    const double x = kC + side * 74;
    Mask rigger = Polygon(n, n, {{kC + side * 60, 100}, {x + side * 26, 116}, {x + side * 26, 160},
                                 {kC + side * 60, 176}});
    Metal(cr, rigger, kHullDark, Box{kC - 100, 100, kC + 100, 176});
    SetSource(cr, kHullDark.dark);
    cairo_rectangle(cr, x - 16, 124, 32, 30);
    cairo_fill(cr);
  }
  // The octagon.
  Points oct;
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * M_PI / 4;
    oct.push_back({kC + std::cos(a) * 82, 118 + std::sin(a) * 82});
  }
  Mask octagon = Polygon(n, n, oct);
  // The prow below it, to the nose gun (0, +114).
  Mask prow = Polygon(n, n, Symmetric({{kC - 44, 170}, {kC - 30, 226}, {kC - 10, 248}}, kC));
  Metal(cr, prow, kHullDark, Box{kC - 44, 170, kC + 44, 248});
  Metal(cr, octagon, kHull, Box{kC - 82, 36, kC + 82, 200}, 1.5);
  // Inner armour ring and plate seams.
  Points inner;
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * M_PI / 4;
    inner.push_back({kC + std::cos(a) * 60, 118 + std::sin(a) * 60});
  }
  Mask inner_plate = Polygon(n, n, inner);
  Metal(cr, inner_plate, kHull, Box{kC - 60, 58, kC + 60, 178}, 0.8);
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * M_PI / 4;
    PanelLine(cr, kC + std::cos(a) * 62, 118 + std::sin(a) * 62, kC + std::cos(a) * 80,
              118 + std::sin(a) * 80, kHull);
  }
  for (int side = -1; side <= 1; side += 2) {
    CyanSeam(cr, kC + side * 70, 80, kC + side * 70, 156);
    CyanSeam(cr, kC + side * 22, 206, kC + side * 8, 236);
    // Gun ports of the lower volleys (45 out, 58 down).
    Hatch(cr, kC + side * 44, 176, 7, kSteel);
    Lamp(cr, kC + side * 44, 176, 3, kWarm);
    // Fins at the upper corners.
    Mask fin = Polygon(n, n, {{kC + side * 40, 46}, {kC + side * 74, 12}, {kC + side * 82, 18},
                              {kC + side * 60, 56}});
    Metal(cr, fin, kSteel, Box{kC - 82, 12, kC + 82, 56});
    Lamp(cr, kC + side * 76, 17, 2.2, kCyan);
  }
  // The centre gun (0, +60) and the nose gun.
  Hatch(cr, kC, 178, 8, kSteel);
  Lamp(cr, kC, 178, 3.5, kWarm);
  Mask nose = Polygon(n, n, {{kC - 4, 226}, {kC + 4, 226}, {kC + 3, 252}, {kC - 3, 252}});
  Metal(cr, nose, kSteel, Box{kC - 4, 226, kC + 4, 252});
  // The crown's ring over the core (the crown spans 47 either side, 70 up
  // to 6 up from the centre).
  Mask ring = Mask::Draw(n, n, [](cairo_t* m) {
    cairo_arc(m, kC, 96, 40, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, ring, kSteel, Box{kC - 40, 56, kC + 40, 136});
  SetSource(cr, kHullDark.dark);
  cairo_arc(cr, kC, 96, 34, 0, 2 * M_PI);
  cairo_fill(cr);
  PaintRadialGlow(cr, kC, 96, 30, kCyan, 0.5, false);
  // Running lights round the octagon.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    if (std::sin(a) < -0.3) continue;  // the crown covers the top
    Lamp(cr, kC + std::cos(a) * 72, 118 + std::sin(a) * 72, 1.6, kCyan, 0.8);
  }
}

// A side cannon: a housing at the top, the barrel running down, its four
// coils charging in a wave that runs down the barrel twice a loop.
void Cannon(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32;
  Mask housing = Polygon(n, n, {{cx - 14, 6}, {cx + 14, 6}, {cx + 16, 16}, {cx + 12, 30}, {cx - 12, 30},
                                {cx - 16, 16}});
  Mask barrel = Polygon(n, n, {{cx - 5, 26}, {cx + 5, 26}, {cx + 4, 62}, {cx - 4, 62}});
  Metal(cr, barrel, kSteel, Box{cx - 5, 26, cx + 5, 62});
  Metal(cr, housing, kHull, Box{cx - 16, 6, cx + 16, 30});
  PanelLine(cr, cx - 12, 18, cx + 12, 18, kHull, 0.7);
  Lamp(cr, cx, 12, 2.5, kCyan);
  for (int i = 0; i < 4; ++i) {
    const double y = 32 + i * 7.5;
    const int lit = ((frame - i) % 4 + 4) % 4;  // 0: fully charged now
    const double k = lit == 0 ? 1.0 : lit == 1 ? 0.55 : 0.2;
    SetSource(cr, palette::kRim);
    cairo_rectangle(cr, cx - 6.5, y - 2, 13, 4);
    cairo_fill(cr);
    SetSource(cr, Mix(Mix(kCyan, palette::kRim, 0.7), Mix(kCyan, palette::kWhite, 0.3), k));
    cairo_rectangle(cr, cx - 5.5, y - 1, 11, 2);
    cairo_fill(cr);
  }
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, cx - 2.5, 58, 5, 4);
  cairo_fill(cr);
}

// The left half of the crown, mirrored about column 47 by the game: a dome
// whose rim carries four lamps that light in turn.
void CrownHalf(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double ax = 47, cy = 34;  // the axis and the dome's centre height
  Mask dome = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_move_to(m, ax, cy - 28);
    cairo_arc_negative(m, ax, cy, 28, -M_PI / 2, M_PI / 2);
    cairo_close_path(m);
    cairo_fill(m);
  });
  Metal(cr, dome, kHull, Box{ax - 28, cy - 28, ax + 28, cy + 28});
  Mask cap = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_move_to(m, ax, cy - 14);
    cairo_arc_negative(m, ax, cy, 14, -M_PI / 2, M_PI / 2);
    cairo_close_path(m);
    cairo_fill(m);
  });
  Metal(cr, cap, kSteel, Box{ax - 14, cy - 14, ax + 14, cy + 14}, 0.8);
  // The crown's two guns (16 either side of the centre line, 32 up) sit on
  // the cap's edge: this half carries the left one.
  Hatch(cr, ax - 16, cy + 6, 4.5, kSteel);
  for (int i = 0; i < 4; ++i) {
    const double a = M_PI / 2 + (i + 0.5) * M_PI / 4;  // from the bottom round to the top
    const int age = ((frame - 2 * i) % kPartFrames + kPartFrames) % kPartFrames;
    const double k = age == 0 ? 1.0 : age == 1 ? 0.6 : 0.15;
    Lamp(cr, ax + std::cos(a) * 22, cy + std::sin(a) * 22, 2.6, Mix(Mix(kCyan, palette::kRim, 0.6), kCyan, k),
         0.3 + 0.7 * k);
  }
  // Nothing right of the axis: the mirrored copy draws that side.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, ax + 1, 0, n - ax - 1, n);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

Raster DrawBoss4Body() {
  Canvas canvas(kBodySize, kBodySize);
  Body(canvas.Cr());
  return canvas.ToRaster(SpriteEdges());
}

Raster DrawBoss4Parts(int set) {
  return PartSheet([set](cairo_t* cr, int frame) {
    if (set == 0) {
      Cannon(cr, frame);
    } else {
      CrownHalf(cr, frame);
    }
  });
}

}  // namespace assetgen::stages
