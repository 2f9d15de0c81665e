// Heavy air enemies: the wide (hikou10 to hikou13, 128 x 64 and 256 x 128)
// and tall (hikou20 to hikou23, 64 x 128 and 128 x 256) bombers, gunships
// and cruisers that take a volley of shots and carry the items. Guns sit
// where the stage scripts put the muzzles, so bullets leave from metal.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {
namespace {

// A gun blister: a small dome with a short barrel pointing down.
void Blister(Sketch& s, double x, double y, double r) {
  Barrel(s, x, y, r * 1.8, r * 0.38);
  s.Dome(x, y, r, tone::kSteel);
}

// A beam emitter: a ringed lens glowing violet.
void Emitter(Sketch& s, double x, double y, double r) {
  s.Plate([=](cairo_t* c) { Circle(c, x, y, r); }, tone::kGunmetal);
  s.Fill([=](cairo_t* c) { Circle(c, x, y, r * 0.7); }, Rgb{40, 14, 60});
  s.Lamp(x, y, r * 0.5, kEnergyViolet);
}

// A band of the livery's light tone across a plate, between two lines
// (x0, y0)-(x1, y1) offset by `w` along x: ID stripes on wings.
void Stripe(Sketch& s, const PathFn& plate, double x0, double y0, double x1, double y1, double w) {
  s.FillClipped(plate, [=](cairo_t* c) { Poly(c, {{x0, y0}, {x1, y1}, {x1 + w, y1}, {x0 + w, y0}}); },
                s.Paint().light, 0.85);
}

// Dark intake or vent slots, `n` of them from (x, y) stepping by (dx, dy).
void Vents(Sketch& s, double x, double y, double dx, double dy, int n, double w, double h) {
  for (int k = 0; k < n; ++k) {
    s.Fill([=](cairo_t* c) { RoundRect(c, x + k * dx - w / 2, y + k * dy - h / 2, w, h, 0.6); },
           Rgb{28, 24, 30});
  }
}

}  // namespace

// Bomber: a broad flying wing with four engines, a blister gun under each
// wing and one under the nose.
void DrawBomber(Sketch& s, const Frame& f) {
  const double fl = Flicker(f);
  for (double x : {-40.0, -22.0, 22.0, 40.0}) Nacelle(s, x, -21, -8, 3.4, fl);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 18}, {14, 10}, {50, -4}, {61, -10}, {60, -16}, {40, -18},
                     {14, -17}, {0, -20}});
  }, s.Paint());
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 16}, {10, 9}, {30, 1}, {30, -6}, {12, -8}, {0, -9}});
  }, s.PaintPale());
  s.Groove([](cairo_t* c) {
    for (int side : {-1, 1}) {
      cairo_move_to(c, side * 16, -12);
      cairo_line_to(c, side * 56, -12);
      for (double x : {24.0, 34.0, 44.0}) {
        cairo_move_to(c, side * x, -15);
        cairo_line_to(c, side * x, -6 + (x - 24) * -0.15);
      }
    }
  }, s.Paint().dark, 1.0, 0.6);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 22}, {5, 18}, {7, 4}, {7, -18}, {4, -24}, {0, -25}});
  }, tone::kGunmetal);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 12, 3.2, 5); }, kCanopy);
  for (int side : {-1, 1}) Blister(s, side * 32, 0, 3.4);
  Blister(s, 0, 4, 3);
  for (int side : {-1, 1}) s.Lamp(side * 60, -13, 1.3, kLampRed, 0.5 + 0.5 * fl);
}

// Fanship: a heavy gunship lifted by two big ducted fans, with a gun pod
// forward of each fan. The fan blades move half a blade each step.
void DrawFanship(Sketch& s, const Frame& f) {
  // Centre body.
  s.Plate([](cairo_t* c) { RoundRect(c, -30, -8, 60, 14, 4); }, s.PaintDeep());
  for (int side : {-1, 1}) {
    const double cx = side * 40;
    s.Plate([=](cairo_t* c) { Circle(c, cx, -2, 21); }, s.Paint());
    for (int k = 0; k < 12; ++k) {
      const double a = k * M_PI / 6;
      s.Fill([=](cairo_t* c) { Circle(c, cx + 18.8 * std::cos(a), -2 + 18.8 * std::sin(a), 0.7); },
             s.Paint().dark, 0.8);
    }
    s.Fill([=](cairo_t* c) { Circle(c, cx, -2, 16.5); }, Rgb{28, 26, 34});
    // Blades.
    s.Save();
    s.Translate(cx, -2);
    s.Rotate(side * (f.step * M_PI / 8 + 0.2));
    s.Plate([](cairo_t* c) {
      for (int b = 0; b < 4; ++b) {
        cairo_save(c);
        cairo_rotate(c, b * M_PI / 2);
        Poly(c, {{2.5, -2}, {15.5, -3.6}, {15.5, 2}, {2.5, 2}});
        cairo_restore(c);
      }
    }, tone::kGunmetal);
    s.Restore();
    s.Dome(cx, -2, 4.5, tone::kSteel);
    // Gun pod.
    Barrel(s, cx, 12, 8, 1.6);
    s.Plate([=](cairo_t* c) { RoundRect(c, cx - 4, 9, 8, 7, 2); }, tone::kGunmetal);
  }
  auto pod = [](cairo_t* c) {
    MirroredPoly(c, {{0, 24}, {6, 20}, {9, 8}, {9, -14}, {6, -22}, {0, -24}});
  };
  s.Plate(pod, tone::kGunmetal);
  Stripe(s, pod, -10, 2, -10, -2, 20);
  s.GrooveClipped(pod, [](cairo_t* c) {
    for (double y : {-12.0, 6.0}) {
      cairo_move_to(c, -9, y);
      cairo_line_to(c, 9, y);
    }
  }, tone::kGunmetal.dark, 1.0, 0.6);
  Vents(s, -3, -10, 3, 0, 3, 1.4, 3);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 14, 3.4, 5.5); }, kCanopy);
  s.Lamp(0, -18, 1.4, kLampRed, 0.5 + 0.5 * (1 - f.step));
}

// Beam wing: an armoured wing fortress with three beam emitters, one at the
// nose and one under each wing tip.
void DrawBeamWing(Sketch& s, const Frame& f) {
  (void)f;
  for (double x : {-14.0, 14.0}) Nacelle(s, x, -21, -12, 3.4, 1.0);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 20}, {18, 12}, {46, 14}, {58, 22}, {62, 12}, {56, -6}, {36, -18},
                     {14, -22}, {0, -24}});
  }, s.Paint());
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 14}, {14, 7}, {36, 6}, {48, 10}, {50, 0}, {34, -10}, {12, -14}, {0, -16}});
  }, s.PaintDeep());
  s.Groove([](cairo_t* c) {
    for (int side : {-1, 1}) {
      for (double x : {20.0, 28.0, 36.0}) {
        cairo_move_to(c, side * x, -10 + (x - 20) * 0.3);
        cairo_line_to(c, side * x, 4);
      }
    }
  }, s.Paint().dark, 1.0, 0.7);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 30}, {5, 27}, {8, 14}, {8, -18}, {4, -22}, {0, -23}});
  }, tone::kGunmetal);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, -6, 3, 5); }, kCanopy);
  Emitter(s, 0, 26, 3.4);
  for (int side : {-1, 1}) Emitter(s, side * 48, 18, 3.6);
  for (int side : {-1, 1}) s.Lamp(side * 60, 10, 1.2, kLampRed);
}

// Manta: a smooth ray-shaped heavy with two horns reaching forward and a row
// of gill vents glowing along its back.
void DrawManta(Sketch& s, const Frame& f) {
  (void)f;
  for (double x : {-9.0, 9.0}) Nacelle(s, x, -21, -10, 3.2, 1.0);
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, 0, -22);
    cairo_curve_to(c, 22, -22, 50, -14, 62, 4);
    cairo_curve_to(c, 50, 2, 36, 4, 28, 12);
    cairo_curve_to(c, 24, 20, 18, 26, 12, 28);
    cairo_curve_to(c, 12, 18, 8, 10, 0, 10);
    cairo_curve_to(c, -8, 10, -12, 18, -12, 28);
    cairo_curve_to(c, -18, 26, -24, 20, -28, 12);
    cairo_curve_to(c, -36, 4, -50, 2, -62, 4);
    cairo_curve_to(c, -50, -14, -22, -22, 0, -22);
    cairo_close_path(c);
  }, s.Paint());
  s.Plate([](cairo_t* c) { Ellipse(c, 0, -6, 14, 12); }, s.PaintPale());
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      const double x = side * (22 + k * 8);
      s.Fill([=](cairo_t* c) { RoundRect(c, x - 1.2, -9 + k * 2, 2.4, 8, 1.2); }, Rgb{40, 14, 20});
      s.Lamp(x, -5 + k * 2, 0.9, kLampAmber, 0.7);
    }
    Barrel(s, side * 12, 24, 6, 1.4);
  }
  s.Glass([](cairo_t* c) { Ellipse(c, 0, -4, 4.5, 6); }, kSensor);
  s.Lamp(0, -3, 1.8, kLampRed);
}

// Cruiser: a long fast cruiser with canard foreplanes, swept main wings and
// two big engines.
void DrawCruiser(Sketch& s, const Frame& f) {
  const double fl = Flicker(f);
  for (int side : {-1, 1}) Nacelle(s, side * 8, -50, -30, 4.6, fl);
  auto wing = [](cairo_t* c) {
    MirroredPoly(c, {{0, -6}, {12, -14}, {29, -36}, {29, -44}, {14, -40}, {0, -40}});
  };
  s.Plate(wing, s.Paint());
  for (int side : {-1, 1}) Stripe(s, wing, side * 20 - 2, -22, side * 20 - 2, -44, 3.5);
  s.GrooveClipped(wing, [](cairo_t* c) {
    for (int side : {-1, 1}) {
      cairo_move_to(c, side * 10, -16);
      cairo_line_to(c, side * 24, -36);
    }
  }, s.Paint().dark, 1.0, 0.6);
  // Tail fins and canards.
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) {
      cairo_scale(c, side, 1);
      Poly(c, {{6, -34}, {15, -50}, {13, -54}, {6, -46}});
    }, s.PaintDeep());
  }
  s.Plate([](cairo_t* c) { MirroredPoly(c, {{0, 34}, {8, 28}, {18, 20}, {18, 16}, {6, 16}, {0, 16}}); },
          s.PaintDeep());
  auto hull = [](cairo_t* c) {
    MirroredPoly(c, {{0, 60}, {4, 54}, {8, 36}, {9, -30}, {7, -46}, {0, -48}});
  };
  s.Plate(hull, s.PaintPale());
  s.GrooveClipped(hull, [](cairo_t* c) {
    for (double y : {-36.0, -20.0, -4.0, 12.0, 26.0}) {
      cairo_move_to(c, -9, y);
      cairo_line_to(c, 9, y);
    }
    cairo_move_to(c, 0, -44);
    cairo_line_to(c, 0, 24);
  }, s.Paint().dark, 1.0, 0.55);
  Vents(s, -5.5, -10, 0, 3, 4, 2.2, 1.4);
  Vents(s, 5.5, -10, 0, 3, 4, 2.2, 1.4);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 38, 3.4, 7); }, kCanopy);
  for (int side : {-1, 1}) s.Lamp(side * 29, -40, 1.3, kLampRed, 0.5 + 0.5 * fl);
}

// Gunlance: a long heavy gunship built behind a nose cannon that reaches the
// bottom of its frame, with a gun blister on each wing root.
void DrawGunlance(Sketch& s, const Frame& f) {
  (void)f;
  for (int side : {-1, 1}) Nacelle(s, side * 10, -50, -36, 4.6, 1.0);
  auto wing = [](cairo_t* c) {
    MirroredPoly(c, {{0, 12}, {14, 8}, {28, -2}, {28, -12}, {14, -18}, {0, -20}});
  };
  s.Plate(wing, s.Paint());
  for (int side : {-1, 1}) Stripe(s, wing, side * 20 - 1.5, 10, side * 20 - 1.5, -20, 3);
  s.GrooveClipped(wing, [](cairo_t* c) {
    cairo_move_to(c, -28, -7);
    cairo_line_to(c, 28, -7);
  }, s.Paint().dark, 1.0, 0.6);
  Barrel(s, 0, 30, 22, 2.4);
  for (double y : {36.0, 44.0}) {
    s.Plate([y](cairo_t* c) { RoundRect(c, -3, y, 6, 1.6, 0.5); }, tone::kSteel);
  }
  s.Plate([](cairo_t* c) { RoundRect(c, -3.6, 40, 7.2, 3.2, 1); }, tone::kGunmetal);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 34}, {7, 28}, {12, 10}, {12, -40}, {8, -50}, {0, -52}});
  }, s.PaintDeep());
  auto spine = [](cairo_t* c) { MirroredPoly(c, {{0, 30}, {5, 25}, {7, 12}, {6, -34}, {0, -38}}); };
  s.Plate(spine, s.PaintPale());
  s.GrooveClipped(spine, [](cairo_t* c) {
    for (double y : {-26.0, -14.0, -2.0}) {
      cairo_move_to(c, -7, y);
      cairo_line_to(c, 7, y);
    }
  }, s.Paint().dark, 1.0, 0.55);
  Vents(s, -9.5, -30, 0, 3.2, 5, 1.4, 2);
  Vents(s, 9.5, -30, 0, 3.2, 5, 1.4, 2);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 16, 3, 6); }, kCanopy);
  for (int side : {-1, 1}) Blister(s, side * 26.5, 3.5, 3);
  for (int side : {-1, 1}) s.Lamp(side * 27, -10, 1.3, kLampRed);
}

// Spine: a tall gunship whose back carries three gun blisters in a row
// between long fins.
void DrawSpine(Sketch& s, const Frame& f) {
  (void)f;
  for (int side : {-1, 1}) Nacelle(s, side * 11, -50, -40, 4.2, 1.0);
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) {
      cairo_save(c);
      cairo_scale(c, side, 1);
      Poly(c, {{8, 40}, {20, 30}, {28, -10}, {26, -44}, {14, -50}, {8, -30}});
      cairo_restore(c);
    }, s.Paint());
    s.Groove([side](cairo_t* c) {
      for (double y : {-30.0, -14.0, 2.0, 18.0}) {
        cairo_move_to(c, side * 10, y);
        cairo_line_to(c, side * (y < 0 ? 26 : 26 - (y + 10) * 0.25), y - 4);
      }
    }, s.Paint().dark, 1.0, 0.55);
    s.Lamp(side * 16, 32, 1, kLampAmber, 0.8);
  }
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 58}, {6, 52}, {10, 30}, {10, -44}, {6, -54}, {0, -56}});
  }, s.PaintDeep());
  s.Groove([](cairo_t* c) {
    for (double y : {-36.0, -12.0, 12.0, 36.0}) {
      cairo_move_to(c, -8, y);
      cairo_line_to(c, 8, y);
    }
  }, s.Paint().dark, 1.0, 0.55);
  for (double y : {-24.0, 0.0, 24.0}) Blister(s, 0, y, 4.4);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 44, 3, 6); }, kCanopy);
  for (int side : {-1, 1}) s.Lamp(side * 27, -40, 1.2, kLampRed);
}

// Hive: a tall armoured carrier with a row of glowing hangar bays down each
// side of its hull.
void DrawHive(Sketch& s, const Frame& f) {
  (void)f;
  for (int side : {-1, 1}) Nacelle(s, side * 12, -50, -40, 4.6, 1.0);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 58}, {12, 50}, {24, 30}, {27, 0}, {26, -36}, {18, -50}, {0, -54}});
  }, s.Paint());
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 46}, {8, 40}, {12, 20}, {12, -36}, {8, -44}, {0, -46}});
  }, s.PaintDeep());
  for (int side : {-1, 1}) {
    for (int k = 0; k < 4; ++k) {
      const double y = -30 + k * 16;
      s.Fill([=](cairo_t* c) { RoundRect(c, side * 19 - 3.5, y - 5, 7, 10, 1.5); }, Rgb{40, 22, 16});
      s.Glow(side * 19, y + 1, 4.5, kLampAmber, 0.5);
    }
  }
  s.Dome(0, -10, 6, tone::kSteel);
  Barrel(s, 0, 44, 10, 1.8);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 30, 3.4, 6); }, kCanopy);
  for (int side : {-1, 1}) s.Lamp(side * 25, -30, 1.3, kLampRed);
}

}  // namespace assetgen::enemies
