// Gun emplacements and the gunboat (tijou5 to tijou8): fixed mounts whose
// gun turns through sixteen directions, pivoting on the tile's centre, with
// the sight lamp at the muzzle. Bases are concrete and armour in the
// livery; the game paints the shadow.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {
namespace {

// A regular polygon of n corners, radius r, the first corner at angle a0.
void Ngon(cairo_t* c, int n, double r, double a0) {
  for (int i = 0; i < n; ++i) {
    const double a = a0 + i * 2 * M_PI / n;
    if (i == 0) cairo_move_to(c, r * std::cos(a), r * std::sin(a));
    else cairo_line_to(c, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(c);
}

}  // namespace

// Pillbox: an octagonal concrete bunker with an armoured ring and a round
// gun head with one barrel.
void DrawPillbox(Sketch& s, const Frame& f) {
  s.Plate([](cairo_t* c) { Ngon(c, 8, 21, M_PI / 8); }, tone::kConcrete);
  s.Groove([](cairo_t* c) { Ngon(c, 8, 17.5, M_PI / 8); }, tone::kConcrete.dark, 1.0, 0.6);
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 13); }, s.Paint());
  s.Groove([](cairo_t* c) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      cairo_move_to(c, 10 * std::cos(a), 10 * std::sin(a));
      cairo_line_to(c, 12.5 * std::cos(a), 12.5 * std::sin(a));
    }
  }, s.Paint().dark, 1.0, 0.8);
  s.Rotate(f.Turn());
  Part head = s.Shape([](cairo_t* c) { MirroredPoly(c, {{0, 8}, {5, 6.5}, {8, 1}, {7.5, -4}, {4, -7.5}, {0, -8}}); });
  s.CastShade(head, 2 * s.Scale());
  GunBarrel(s, 0, 4, 19, 1.5);
  s.Metal(head, s.PaintPale());
  s.Glass([](cairo_t* c) { Ellipse(c, -3.5, 3, 1.6, 1.2); }, kSensor);
  s.Sight(0, 18.6);
}

// Flak: a square pad with four corner posts and a twin-barrelled gun on a
// round mount.
void DrawFlak(Sketch& s, const Frame& f) {
  s.Plate([](cairo_t* c) { RoundRect(c, -20, -20, 40, 40, 4); }, s.PaintDeep());
  for (int i = 0; i < 4; ++i) {
    const double x = (i % 2 ? 16 : -16), y = (i / 2 ? 16 : -16);
    s.Plate([=](cairo_t* c) { RoundRect(c, x - 3.5, y - 3.5, 7, 7, 1.5); }, tone::kConcrete);
    s.Lamp(x, y, 0.9, kLampAmber, 0.6);
  }
  s.Groove([](cairo_t* c) {
    cairo_move_to(c, -12, -19);
    cairo_line_to(c, 12, -19);
  }, s.Paint().dark, 1.0, 0.5);
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 12.5); }, tone::kConcrete);
  s.Rotate(f.Turn());
  Part mount = s.Shape([](cairo_t* c) { RoundRect(c, -7.5, -7, 15, 13, 4); });
  s.CastShade(mount, 2 * s.Scale());
  for (double x : {-3.2, 3.2}) GunBarrel(s, x, 3, 17.5, 1.15);
  s.Metal(mount, s.PaintPale());
  s.Plate([](cairo_t* c) { RoundRect(c, -4, -5, 8, 5, 1.5); }, s.Paint());
  s.Sight(0, 16.6);
}

// Cannon dome: a hexagonal armoured base under a heavy dome with one thick
// gun.
void DrawCannonDome(Sketch& s, const Frame& f) {
  s.Plate([](cairo_t* c) { Ngon(c, 6, 23, 0); }, tone::kConcrete);
  s.Plate([](cairo_t* c) { Ngon(c, 6, 18, 0); }, s.PaintDeep());
  s.Groove([](cairo_t* c) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3;
      cairo_move_to(c, 18 * std::cos(a), 18 * std::sin(a));
      cairo_line_to(c, 23 * std::cos(a), 23 * std::sin(a));
    }
  }, tone::kConcrete.dark, 1.0, 0.7);
  s.Rotate(f.Turn());
  Part dome = s.Shape([](cairo_t* c) { Circle(c, 0, -1, 12); });
  s.CastShade(dome, 2.5 * s.Scale());
  GunBarrel(s, 0, 6, 25, 2.3);
  s.Dome(0, -1, 12, s.Paint());
  s.Plate([](cairo_t* c) { RoundRect(c, -4.5, 5, 9, 6, 1.5); }, s.PaintPale());
  s.Sight(0, 24.4);
}

// Gunboat: a river gunboat, bow down the screen, bridge aft and a turret
// amidships turning its gun.
void DrawGunboat(Sketch& s, const Frame& f) {
  // Hull and deck.
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, 0, 58);
    cairo_curve_to(c, 8, 50, 14, 36, 14, 20);
    cairo_line_to(c, 14, -46);
    cairo_curve_to(c, 14, -52, 10, -55, 0, -55);
    cairo_curve_to(c, -10, -55, -14, -52, -14, -46);
    cairo_line_to(c, -14, 20);
    cairo_curve_to(c, -14, 36, -8, 50, 0, 58);
    cairo_close_path(c);
  }, s.PaintDeep());
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, 0, 52);
    cairo_curve_to(c, 6, 44, 10.5, 34, 10.5, 20);
    cairo_line_to(c, 10.5, -44);
    cairo_curve_to(c, 10.5, -49, 8, -51, 0, -51);
    cairo_curve_to(c, -8, -51, -10.5, -49, -10.5, -44);
    cairo_line_to(c, -10.5, 20);
    cairo_curve_to(c, -10.5, 34, -6, 44, 0, 52);
    cairo_close_path(c);
  }, s.Paint());
  s.Groove([](cairo_t* c) {
    for (double y = -40; y <= 36; y += 6) {
      cairo_move_to(c, -9.5, y);
      cairo_line_to(c, 9.5, y);
    }
  }, s.Paint().dark, 1.0, 0.35);
  // Bridge and funnel aft.
  s.Plate([](cairo_t* c) { RoundRect(c, -8, -40, 16, 18, 3); }, tone::kSteel);
  s.Glass([](cairo_t* c) { RoundRect(c, -6, -25.5, 12, 2.5, 1); }, kCanopy);
  s.Plate([](cairo_t* c) { RoundRect(c, -4, -36, 8, 7, 2.5); }, s.PaintDeep());
  s.Fill([](cairo_t* c) { RoundRect(c, -2.5, -35, 5, 5, 1.8); }, Rgb{36, 30, 30});
  // Bow gun (fixed) and anchor lights.
  s.Plate([](cairo_t* c) { RoundRect(c, -1, 36, 2, 10, 0.5); }, tone::kGunmetal);
  s.Dome(0, 36, 3.4, tone::kSteel);
  s.Lamp(-11, -48, 1, kLampRed, 0.8);
  s.Lamp(11, -48, 1, Rgb{80, 255, 120}, 0.8);
  // Main turret amidships.
  s.Rotate(f.Turn());
  Part turret = s.Shape([](cairo_t* c) { MirroredPoly(c, {{0, 7}, {5.5, 5.5}, {7.5, 0}, {6.5, -6}, {0, -7.5}}); });
  s.CastShade(turret, 2.5 * s.Scale());
  // One barrel: a twin pair overhanging the narrow hull would trap slivers
  // of water between barrels and deck.
  GunBarrel(s, 0, 4, 18, 1.5);
  s.Metal(turret, s.PaintPale());
  s.Sight(0, 17.6);
}

}  // namespace assetgen::enemies
