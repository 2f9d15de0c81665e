// Ground vehicles with a turning gun (tijou1 to tijou4): seen from straight
// above, their hull fixed and the turret turned to the tile's direction
// (eight of them), with the muzzle's sight lamp at the barrel's end. The
// game paints their shadow, so none is painted here. The tank and the walker
// are drawn mirrored while they move right: they are stored facing left.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {
namespace {

// One track run along x from x0 to x1 at y (centre), h thick, its tread
// plates moved on by `t` of a plate pitch.
void Track(Sketch& s, double x0, double x1, double y, double h, double t) {
  s.Plate([=](cairo_t* c) { RoundRect(c, x0, y - h / 2, x1 - x0, h, h * 0.35); }, tone::kTread);
  const double pitch = 3;
  auto plates = [=](double shift) {
    return [=](cairo_t* c) {
      for (double x = x0 + 1.2 - pitch + std::fmod(t, 1.0) * pitch + shift; x < x1 - 0.8;
           x += pitch) {
        if (x < x0 + 0.8) continue;
        cairo_move_to(c, x, y - h / 2 + 0.9);
        cairo_line_to(c, x, y + h / 2 - 0.9);
      }
    };
  };
  // Each tread plate: a dark gap, then a lit leading edge.
  s.Groove(plates(0), Rgb{30, 28, 30}, s.Scale(), 0.95);
  s.Groove(plates(1.0), tone::kTread.light, 0.6 * s.Scale(), 0.6);
}

// A barrel along +y from y0 to y1, r thick, with a muzzle brake.
void GunBarrel(Sketch& s, double y0, double y1, double r) {
  s.Plate([=](cairo_t* c) { RoundRect(c, -r, y0, 2 * r, y1 - y0, r * 0.4); }, tone::kGunmetal);
  s.Plate([=](cairo_t* c) { RoundRect(c, -r * 1.5, y1 - 2.6, r * 3, 2.6, 0.6); }, tone::kGunmetal);
}

}  // namespace

// Tank: a tracked battle tank, hull facing left, a round turret with one
// long gun. Four track steps (two in the large set) make one loop.
void DrawTank(Sketch& s, const Frame& f) {
  const double t = f.T();
  // Tracks run left, so the plates move left across the frames.
  Track(s, -21, 21, -12.5, 7, -t);
  Track(s, -21, 21, 12.5, 7, -t);
  // Hull with a sloped front (left) and an engine deck at the back.
  s.Plate([](cairo_t* c) {
    Poly(c, {{-20, -6}, {-15, -10.5}, {18, -10.5}, {20, -8}, {20, 8}, {18, 10.5}, {-15, 10.5},
             {-20, 6}});
  }, s.Paint());
  s.Groove([](cairo_t* c) {
    cairo_move_to(c, -14, -8.5);
    cairo_line_to(c, 6, -8.5);
    cairo_move_to(c, -14, 8.5);
    cairo_line_to(c, 6, 8.5);
  }, s.Paint().dark, 1.0, 0.5);
  s.Plate([](cairo_t* c) { RoundRect(c, 9, -8, 9, 16, 1.5); }, s.PaintDeep());
  s.Groove([](cairo_t* c) {
    for (double x = 11; x <= 16.5; x += 1.8) {
      cairo_move_to(c, x, -6.5);
      cairo_line_to(c, x, 6.5);
    }
  }, Rgb{34, 30, 30}, 0.8, 0.8);
  s.Lamp(19.3, -7.5, 0.7, kLampRed, 0.7);
  s.Lamp(19.3, 7.5, 0.7, kLampRed, 0.7);
  // Turret.
  s.Rotate(f.Turn());
  Part turret = s.Shape([](cairo_t* c) {
    MirroredPoly(c, {{0, 7.5}, {4.5, 6}, {7.5, 1}, {7, -5}, {4, -8.5}, {0, -9}});
  });
  s.CastShade(turret, 2.5 * s.Scale());
  GunBarrel(s, 4, 19, 1.35);
  s.Plate([](cairo_t* c) { RoundRect(c, -1.9, 10, 3.8, 3.2, 1); }, tone::kGunmetal);
  s.Metal(turret, s.PaintPale());
  s.Groove([](cairo_t* c) {
    cairo_move_to(c, -6.8, 1);
    cairo_line_to(c, 6.8, 1);
  }, s.Paint().dark, 1.0, 0.6);
  s.Plate([](cairo_t* c) { Circle(c, 2.4, -4, 2.2); }, s.Paint());
  s.Fill([](cairo_t* c) { Circle(c, 2.4, -4, 1); }, s.Paint().dark, 0.8);
  s.Sight(0, 18.6);
}

// Hover tank: a wedge-hulled hover vehicle on four glowing lift pads, facing
// down the screen, with a twin-barrelled turret. The pads pulse in pairs.
void DrawHoverTank(Sketch& s, const Frame& f) {
  // Skirt and lift pads.
  s.Plate([](cairo_t* c) { RoundRect(c, -17, -18, 34, 36, 7); }, tone::kGunmetal);
  for (int i = 0; i < 4; ++i) {
    const double x = (i % 2 ? 11 : -11), y = (i / 2 ? 11 : -11);
    const bool bright = (i == 0 || i == 3) == (f.step == 0);
    s.Fill([=](cairo_t* c) { Circle(c, x, y, 4.2); }, Rgb{40, 20, 14});
    s.Lamp(x, y, 2.6, kEngineFire, bright ? 1.0 : 0.45);
  }
  // Hull: a wedge pointing down.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 19}, {9, 14}, {13, 4}, {13, -12}, {9, -16}, {0, -16}});
  }, s.Paint());
  s.Groove([](cairo_t* c) {
    cairo_move_to(c, -10, -11);
    cairo_line_to(c, 10, -11);
    cairo_move_to(c, -11, 6);
    cairo_line_to(c, -6, 13);
    cairo_move_to(c, 11, 6);
    cairo_line_to(c, 6, 13);
  }, s.Paint().dark, 1.0, 0.7);
  // Turret with twin barrels.
  s.Rotate(f.Turn());
  Part turret = s.Shape([](cairo_t* c) {
    MirroredPoly(c, {{0, 7}, {6, 5}, {7.5, -2}, {5, -7}, {0, -7.5}});
  });
  s.CastShade(turret, 2.5 * s.Scale());
  for (double x : {-2.2, 2.2}) {
    s.Plate([x](cairo_t* c) { RoundRect(c, x - 1, 3, 2, 14, 0.4); }, tone::kGunmetal);
  }
  s.Plate([](cairo_t* c) { RoundRect(c, -3.6, 15.2, 7.2, 2, 0.6); }, tone::kGunmetal);
  s.Metal(turret, s.PaintPale());
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 1, 2.4, 1.6); }, kSensor);
  s.Sight(0, 17.3);
}

// Walker: a four-legged crawler with a domed gun, facing left as stored. Its
// legs step in two poses.
void DrawWalker(Sketch& s, const Frame& f) {
  const double swing = f.step == 0 ? 1.0 : -1.0;
  // Legs: hip on the body, knee out, foot on the ground. Diagonal pairs
  // move together.
  for (int i = 0; i < 4; ++i) {
    const int sx = (i % 2) ? 1 : -1;  // front (-1, left) or back
    const int sy = (i / 2) ? 1 : -1;
    const double phase = (i == 0 || i == 3) ? swing : -swing;
    const double hx = sx * 7, hy = sy * 7;
    const double kx = sx * 15 + phase * 3, ky = sy * 16;
    const double fx = sx * 20 + phase * 4, fy = sy * 23;
    s.Groove([=](cairo_t* c) {
      cairo_move_to(c, hx, hy);
      cairo_line_to(c, kx, ky);
      cairo_line_to(c, fx, fy);
    }, palette::kRim, 5.2 * s.Scale());
    s.Groove([=](cairo_t* c) {
      cairo_move_to(c, hx, hy);
      cairo_line_to(c, kx, ky);
      cairo_line_to(c, fx, fy);
    }, tone::kGunmetal.base, 3.2 * s.Scale());
    s.Groove([=](cairo_t* c) {
      cairo_move_to(c, hx, hy);
      cairo_line_to(c, kx, ky);
      cairo_line_to(c, fx, fy);
    }, tone::kGunmetal.light, 1.0, 0.8);
    s.Plate([=](cairo_t* c) { Circle(c, kx, ky, 2.6); }, s.PaintDeep());
    s.Plate([=](cairo_t* c) { Ellipse(c, fx, fy, 2.8, 2.2); }, tone::kGunmetal);
  }
  // Body: an oval shell, longer front to back.
  s.Plate([](cairo_t* c) { Ellipse(c, 0, 0, 14, 11); }, s.Paint());
  s.Plate([](cairo_t* c) { RoundRect(c, 7, -6, 6, 12, 2); }, s.PaintDeep());
  s.Lamp(-12.5, 0, 1.3, kLampRed, f.step == 0 ? 1.0 : 0.55);
  // Gun dome.
  s.Rotate(f.Turn());
  Part dome = s.Shape([](cairo_t* c) { Circle(c, 0, 0, 6.5); });
  s.CastShade(dome, 2 * s.Scale());
  s.Plate([](cairo_t* c) { RoundRect(c, -1.3, 3, 2.6, 13, 0.6); }, tone::kGunmetal);
  s.Dome(0, 0, 6.5, s.PaintPale());
  s.Sight(0, 15.6);
}

// Howitzer: self-propelled artillery, a long tracked chassis facing down and
// a boxy turret with a very long gun. Warning lights blink in turn.
void DrawHowitzer(Sketch& s, const Frame& f) {
  for (int side : {-1, 1}) {
    s.Save();
    s.Rotate(M_PI / 2);
    Track(s, -22, 22, side * 12, 7, 0);
    s.Restore();
  }
  s.Plate([](cairo_t* c) {
    Poly(c, {{-9.5, -21}, {9.5, -21}, {10.5, -18}, {10.5, 18}, {7, 22}, {-7, 22}, {-10.5, 18},
             {-10.5, -18}});
  }, s.Paint());
  s.Plate([](cairo_t* c) { RoundRect(c, -8, -20, 16, 9, 1.5); }, s.PaintDeep());
  s.Groove([](cairo_t* c) {
    for (double y = -18.5; y <= -12.5; y += 2) {
      cairo_move_to(c, -6, y);
      cairo_line_to(c, 6, y);
    }
  }, Rgb{34, 30, 30}, 0.8, 0.8);
  for (int side : {-1, 1}) {
    const bool lit = (side < 0) == (f.step == 0);
    s.Lamp(side * 8.3, 19.3, 1.3, kLampAmber, lit ? 1.0 : 0.2);
    s.Lamp(side * 8.3, -19.3, 1.1, kLampRed, lit ? 0.2 : 1.0);
  }
  s.Rotate(f.Turn());
  Part turret = s.Shape([](cairo_t* c) { Poly(c, {{-8, -8}, {8, -8}, {9, 3}, {5, 8}, {-5, 8}, {-9, 3}}); });
  s.CastShade(turret, 2.5 * s.Scale());
  GunBarrel(s, 6, 25, 1.7);
  s.Metal(turret, s.PaintPale());
  s.Plate([](cairo_t* c) { RoundRect(c, -6, -6, 5, 6, 1); }, s.Paint());
  s.Fill([](cairo_t* c) { RoundRect(c, 2, -5, 4, 1.2, 0.4); }, tone::kGunmetal.dark);
  s.Sight(0, 24.4);
}

}  // namespace assetgen::enemies
