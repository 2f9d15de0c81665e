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

// Gunboat: an air-cushion gunboat, bow down the screen. It cruises at its
// own pace over whatever lies below, grass, runway, river or a dock's
// coolant, so it has to read as a craft that belongs on all of them: a dark
// rubber skirt all round the deck, two ducted propellers at the stern
// pushing it along, a deckhouse ahead of them and a turret amidships
// turning its gun. It stays as narrow as a hull (16 units a side) so it
// still fits the docking slips built for it.
void DrawGunboat(Sketch& s, const Frame& f) {
  // The skirt: a fat rubber bag round the whole craft, its fingers showing
  // as short seams along the edge.
  constexpr Livery kRubber{{64, 60, 62}, {128, 122, 124}, {26, 24, 28}};
  auto skirt = [](cairo_t* c) {
    cairo_move_to(c, 0, 58);
    cairo_curve_to(c, 10, 58, 16, 50, 16, 36);
    cairo_line_to(c, 16, -48);
    cairo_curve_to(c, 16, -54, 12, -57, 6, -57);
    cairo_line_to(c, -6, -57);
    cairo_curve_to(c, -12, -57, -16, -54, -16, -48);
    cairo_line_to(c, -16, 36);
    cairo_curve_to(c, -16, 50, -10, 58, 0, 58);
    cairo_close_path(c);
  };
  s.Plate(skirt, kRubber);
  s.GrooveClipped(skirt, [](cairo_t* c) {
    for (double y = -50; y <= 34; y += 4.5) {
      for (int side : {-1, 1}) {
        cairo_move_to(c, side * 16.5, y);
        cairo_line_to(c, side * 12.5, y + 1);
      }
    }
    for (int k = -3; k <= 3; ++k) {  // round the bow
      const double a = M_PI / 2 + k * 0.26;
      cairo_move_to(c, 17 * std::cos(a), 40 + 17 * std::sin(a));
      cairo_line_to(c, 13 * std::cos(a), 38 + 13 * std::sin(a));
    }
  }, kRubber.dark, 1.0, 0.8);
  // The deck on the cushion, with its bow ramp.
  auto deck = [](cairo_t* c) {
    cairo_move_to(c, 0, 53);
    cairo_curve_to(c, 7, 53, 12, 46, 12, 34);
    cairo_line_to(c, 12, -50);
    cairo_curve_to(c, 12, -52, 11, -53, 9, -53);
    cairo_line_to(c, -9, -53);
    cairo_curve_to(c, -11, -53, -12, -52, -12, -50);
    cairo_line_to(c, -12, 34);
    cairo_curve_to(c, -12, 46, -7, 53, 0, 53);
    cairo_close_path(c);
  };
  s.Plate(deck, s.Paint());
  s.GrooveClipped(deck, [](cairo_t* c) {
    for (double y = -14; y <= 30; y += 11) {
      cairo_move_to(c, -12, y);
      cairo_line_to(c, 12, y);
    }
    for (int side : {-1, 1}) {  // side decks beside the well
      cairo_move_to(c, side * 8, -18);
      cairo_line_to(c, side * 8, 38);
    }
    cairo_move_to(c, -10, 41);  // the ramp's hinge
    cairo_line_to(c, 10, 41);
  }, s.Paint().dark, 1.0, 0.45);
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, -9, 43);
    cairo_line_to(c, 9, 43);
    cairo_curve_to(c, 8, 48, 4, 50.5, 0, 50.5);
    cairo_curve_to(c, -4, 50.5, -8, 48, -9, 43);
    cairo_close_path(c);
  }, s.PaintDeep());
  // The propellers in their ducts at the stern, rudder vanes behind them.
  for (int side : {-1, 1}) {
    const double cx = side * 8;
    constexpr double cy = -45;
    s.Plate([=](cairo_t* c) {
      for (double x : {cx - 3.5, cx, cx + 3.5}) RoundRect(c, x - 0.7, -56.5, 1.4, 5, 0.5);
    }, tone::kGunmetal);
    s.Plate([=](cairo_t* c) { Circle(c, cx, cy, 7.6); }, tone::kSteel);
    s.Fill([=](cairo_t* c) { Circle(c, cx, cy, 5.8); }, Rgb{30, 28, 34});
    s.Save();
    s.Translate(cx, cy);
    s.Rotate(side * 0.5);
    s.Plate([](cairo_t* c) {
      for (int b = 0; b < 4; ++b) {
        cairo_save(c);
        cairo_rotate(c, b * M_PI / 2);
        Poly(c, {{1, -1.2}, {5.4, -2}, {5.4, 1}, {1, 1.2}});
        cairo_restore(c);
      }
    }, tone::kGunmetal);
    s.Restore();
    s.Dome(cx, cy, 1.8, tone::kSteel);
  }
  // Deckhouse ahead of the propellers, its windows looking forward; a
  // fixed gun on the bow.
  s.Plate([](cairo_t* c) { RoundRect(c, -8, -35, 16, 15, 3); }, tone::kSteel);
  s.Glass([](cairo_t* c) { RoundRect(c, -6, -23.5, 12, 2.5, 1); }, kCanopy);
  s.Dome(0, -30, 2.6, s.PaintDeep());
  s.Plate([](cairo_t* c) { RoundRect(c, -1, 30, 2, 10, 0.5); }, tone::kGunmetal);
  s.Dome(0, 30, 3.4, tone::kSteel);
  s.Lamp(-13.5, -30, 1, kLampRed, 0.8);
  s.Lamp(13.5, -30, 1, Rgb{80, 255, 120}, 0.8);
  // Main turret amidships.
  s.Rotate(f.Turn());
  Part turret = s.Shape([](cairo_t* c) { MirroredPoly(c, {{0, 7}, {5.5, 5.5}, {7.5, 0}, {6.5, -6}, {0, -7.5}}); });
  s.CastShade(turret, 2.5 * s.Scale());
  // One barrel: a twin pair overhanging the narrow craft would trap slivers
  // of the ground between barrels and skirt.
  GunBarrel(s, 0, 4, 18, 1.5);
  s.Metal(turret, s.PaintPale());
  s.Sight(0, 17.6);
}

}  // namespace assetgen::enemies
