// Animated ground installations and heavy ground units (tijou10 to tijou13,
// tijou20 to tijou23, tijou30, tijou31). Their four tiles are either a loop
// (the rotary turret) or points along a motion the game plays forth and back
// (hatches opening, a dish sweeping, energy pulsing), so tile 3 is the far
// end of the motion, not a step before tile 0.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {
namespace {

// Yellow and dark hazard stripes inside a rectangle.
void Hazard(Sketch& s, double x, double y, double w, double h) {
  auto band = [=](cairo_t* c) { cairo_rectangle(c, x, y, w, h); };
  s.Fill(band, Rgb{214, 168, 40});
  s.FillClipped(band, [=](cairo_t* c) {
    for (double k = x - h; k < x + w; k += 3) {
      cairo_move_to(c, k, y + h);
      cairo_line_to(c, k + 1.5, y + h);
      cairo_line_to(c, k + 1.5 + h, y);
      cairo_line_to(c, k + h, y);
      cairo_close_path(c);
    }
  }, Rgb{40, 34, 30});
}

}  // namespace

// Silo: an armoured missile silo whose two hatch doors slide apart, showing
// the warhead below.
void DrawSilo(Sketch& s, const Frame& f) {
  const double open = f.T();
  s.Plate([](cairo_t* c) { RoundRect(c, -22, -22, 44, 44, 5); }, tone::kConcrete);
  s.Plate([](cairo_t* c) { RoundRect(c, -17, -17, 34, 34, 3); }, s.PaintDeep());
  s.Fill([](cairo_t* c) { Circle(c, 0, 0, 12); }, Rgb{26, 24, 30});
  // The missile in the shaft, its warhead up.
  s.Dome(0, 0, 7, tone::kSteel);
  s.Dome(0, 0, 3.6, Livery{{200, 50, 40}, {255, 150, 120}, {90, 20, 20}});
  // Doors.
  const double gap = 12.5 * open;
  for (int side : {-1, 1}) {
    s.Plate([=](cairo_t* c) {
      if (side < 0) RoundRect(c, -15 - gap, -15, 15, 30, 1.5);
      else RoundRect(c, gap, -15, 15, 30, 1.5);
    }, s.Paint());
    s.Groove([=](cairo_t* c) {
      const double x = side < 0 ? -gap - 2.5 : gap + 2.5;
      cairo_move_to(c, x, -13);
      cairo_line_to(c, x, 13);
    }, s.Paint().dark, 1.0, 0.7);
  }
  Hazard(s, -21, 17.5, 42, 3);
  s.Lamp(-19, -19, 1, kLampRed, 0.3 + 0.7 * open);
  s.Lamp(19, -19, 1, kLampRed, 0.3 + 0.7 * open);
}

// Radar: a radar station whose dish sweeps from one side to the other.
void DrawRadar(Sketch& s, const Frame& f) {
  const double sweep = (-55 + 110 * f.T()) * M_PI / 180;
  s.Plate([](cairo_t* c) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3 + M_PI / 6;
      if (i == 0) cairo_move_to(c, 21 * std::cos(a), 21 * std::sin(a));
      else cairo_line_to(c, 21 * std::cos(a), 21 * std::sin(a));
    }
    cairo_close_path(c);
  }, tone::kConcrete);
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 14); }, s.PaintDeep());
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * M_PI / 3 - M_PI / 2;
    s.Plate([a](cairo_t* c) { RoundRect(c, 16 * std::cos(a) - 2.5, 16 * std::sin(a) - 2.5, 5, 5, 1); },
            tone::kGunmetal);
  }
  s.Rotate(sweep);
  // The dish: a round reflector tilted towards its facing, so from above it
  // is an ellipse, ringed, with the feed horn held out in front of it.
  Part dish = s.Shape([](cairo_t* c) { Ellipse(c, 0, 0, 16, 9); });
  s.CastShade(dish, 3 * s.Scale(), 0.4);
  s.Metal(dish, s.PaintPale());
  s.Groove([](cairo_t* c) {
    Ellipse(c, 0, 0.8, 11.5, 6.2);
    Ellipse(c, 0, 1.4, 6.5, 3.4);
  }, s.Paint().dark, 1.0, 0.55);
  s.Groove([](cairo_t* c) {
    for (int side : {-1, 1}) {
      cairo_move_to(c, side * 12, 3.5);
      cairo_line_to(c, 0, 12);
    }
  }, tone::kGunmetal.dark, 1.0, 0.9);
  s.Plate([](cairo_t* c) { RoundRect(c, -1.6, 10, 3.2, 3.4, 1); }, tone::kGunmetal);
  s.Lamp(0, 1.5, 1.2, kLampRed);
}

// Reactor: a power plant with four cooling fins round a core whose glow
// swells and fades.
void DrawReactor(Sketch& s, const Frame& f) {
  const double glow = f.T();
  for (int i = 0; i < 4; ++i) {
    s.Save();
    s.Rotate(i * M_PI / 2 + M_PI / 4);
    s.Plate([](cairo_t* c) { RoundRect(c, -4.5, 8, 9, 15, 2); }, tone::kConcrete);
    s.Groove([](cairo_t* c) {
      for (double y = 12; y <= 20; y += 2.6) {
        cairo_move_to(c, -2.8, y);
        cairo_line_to(c, 2.8, y);
      }
    }, tone::kConcrete.dark, 0.8, 0.8);
    s.Restore();
  }
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 15); }, s.Paint());
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 9.5); }, tone::kGunmetal);
  s.Fill([](cairo_t* c) { Circle(c, 0, 0, 7); }, Rgb{40, 16, 60});
  s.Glow(0, 0, 10 + 3 * glow, kEnergyViolet, 0.5 + 0.4 * glow);
  s.Lamp(0, 0, 3 + 1.6 * glow, kEnergyViolet, 0.6 + 0.4 * glow);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2;
    s.Lamp(12 * std::cos(a), 12 * std::sin(a), 1, kLampAmber, 0.4 + 0.6 * glow);
  }
}

// Rotary: a four-barrelled turret that turns round and round; four steps
// make a quarter turn, which brings the cross of barrels back to where it
// started.
void DrawRotary(Sketch& s, const Frame& f) {
  s.Plate([](cairo_t* c) { RoundRect(c, -21, -21, 42, 42, 8); }, s.PaintDeep());
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 16); }, tone::kConcrete);
  s.Rotate(f.T() * M_PI / 2);
  Part hub = s.Shape([](cairo_t* c) { Circle(c, 0, 0, 9); });
  s.CastShade(hub, 2 * s.Scale());
  for (int i = 0; i < 4; ++i) {
    s.Save();
    s.Rotate(i * M_PI / 2);
    GunBarrel(s, 0, 6, 19, 1.6);
    s.Restore();
  }
  s.Dome(0, 0, 9, s.Paint());
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 3.5); }, s.PaintPale());
  s.Lamp(0, 0, 1.3, kLampRed);
}

// Transport: a wide armoured hover carrier facing down, two big lift fans at
// the back and a cargo hatch that opens amidships.
void DrawTransport(Sketch& s, const Frame& f) {
  const double open = f.T();
  s.Plate([](cairo_t* c) { RoundRect(c, -56, -24, 112, 48, 10); }, tone::kGunmetal);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 26}, {30, 24}, {50, 16}, {53, 4}, {53, -18}, {46, -22}, {0, -22}});
  }, s.Paint());
  for (int side : {-1, 1}) {
    s.Fill([side](cairo_t* c) { Circle(c, side * 38, -4, 12); }, Rgb{30, 28, 34});
    s.Save();
    s.Translate(side * 38, -4);
    s.Rotate(side * 0.4);
    s.Plate([](cairo_t* c) {
      for (int b = 0; b < 3; ++b) {
        cairo_save(c);
        cairo_rotate(c, b * 2 * M_PI / 3);
        Poly(c, {{1.5, -1.6}, {11, -2.6}, {11, 1.6}, {1.5, 1.6}});
        cairo_restore(c);
      }
    }, tone::kGunmetal);
    s.Restore();
    s.Dome(side * 38, -4, 3, tone::kSteel);
  }
  // Cargo hatch: two leaves folding out to the sides.
  s.Fill([](cairo_t* c) { RoundRect(c, -18, -14, 36, 24, 2); }, Rgb{34, 26, 22});
  for (int k = 0; k < 3; ++k) {
    s.Plate([k](cairo_t* c) { RoundRect(c, -13 + k * 9, -10, 7, 16, 1.2); }, tone::kSteel);
  }
  const double leaf = 16 * (1 - open) + 2;
  s.Plate([=](cairo_t* c) { RoundRect(c, -18, -14, leaf, 24, 1.5); }, s.PaintPale());
  s.Plate([=](cairo_t* c) { RoundRect(c, 18 - leaf, -14, leaf, 24, 1.5); }, s.PaintPale());
  s.Glass([](cairo_t* c) { RoundRect(c, -10, 15, 20, 4, 1.5); }, kCanopy);
  s.Lamp(-50, 14, 1.1, kLampAmber, 0.4 + 0.6 * open);
  s.Lamp(50, 14, 1.1, kLampAmber, 0.4 + 0.6 * open);
}

// Battery: a wide concrete gun battery with two heavy twin guns pointing
// down the screen and armour between them.
void DrawBattery(Sketch& s, const Frame& f) {
  (void)f;
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 24}, {44, 24}, {58, 12}, {58, -16}, {50, -24}, {0, -24}});
  }, s.PaintDeep());
  s.Plate([](cairo_t* c) { RoundRect(c, -20, -18, 40, 30, 3); }, tone::kConcrete);
  s.Groove([](cairo_t* c) {
    for (double x = -16; x <= 16; x += 4) {
      cairo_move_to(c, x, -15);
      cairo_line_to(c, x, -6);
    }
  }, s.Paint().dark, 1.0, 0.7);
  Hazard(s, -18, 6, 36, 3);
  for (int side : {-1, 1}) {
    const double cx = side * 36;
    Part turret = s.Shape([=](cairo_t* c) { RoundRect(c, cx - 10, -12, 20, 20, 5); });
    s.CastShade(turret, 2 * s.Scale());
    for (double x : {cx - 4.5, cx + 4.5}) GunBarrel(s, x, 4, 28, 1.6);
    s.Metal(turret, s.Paint());
    s.Plate([=](cairo_t* c) { RoundRect(c, cx - 6, -8, 12, 9, 2.5); }, s.PaintPale());
  }
  s.Lamp(0, -20, 1.2, kLampRed);
}

// Railgun: a wide artillery carriage with a long rail gun across it and
// capacitor coils that charge up glowing.
void DrawRailgun(Sketch& s, const Frame& f) {
  const double charge = f.T();
  for (int side : {-1, 1}) {
    s.Save();
    s.Translate(0, side * 18);
    s.Plate([](cairo_t* c) { RoundRect(c, -52, -4, 104, 8, 3); }, tone::kTread);
    s.Restore();
  }
  s.Plate([](cairo_t* c) { RoundRect(c, -46, -16, 92, 32, 5); }, s.Paint());
  // The rails: two long bars with a glowing gap.
  s.Plate([](cairo_t* c) { RoundRect(c, -60, -7, 100, 5, 1.5); }, tone::kGunmetal);
  s.Plate([](cairo_t* c) { RoundRect(c, -60, 2, 100, 5, 1.5); }, tone::kGunmetal);
  s.Fill([](cairo_t* c) { cairo_rectangle(c, -58, -2, 96, 4); }, Rgb{30, 14, 50});
  s.Glow(-40 + 60 * charge, 0, 10, kEnergyViolet, 0.35 + 0.5 * charge);
  for (int k = 0; k < 5; ++k) {
    const double x = -30 + k * 14;
    const bool lit = k <= int(charge * 4.99);
    s.Plate([x](cairo_t* c) { RoundRect(c, x - 3, -10, 6, 20, 2); }, s.PaintDeep());
    s.Lamp(x, 0, 1.6, kEnergyViolet, lit ? 1.0 : 0.25);
  }
  s.Plate([](cairo_t* c) { RoundRect(c, 38, -13, 12, 26, 3); }, tone::kSteel);
  s.Glass([](cairo_t* c) { RoundRect(c, 46, -8, 2.5, 16, 1); }, kCanopy);
}

// Barge: a hover barge loaded with cargo containers, its lift jets pulsing
// along both sides.
void DrawBarge(Sketch& s, const Frame& f) {
  const double pulse = f.T();
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 24}, {48, 24}, {60, 14}, {60, -14}, {52, -24}, {0, -24}});
  }, s.PaintDeep());
  s.Plate([](cairo_t* c) { RoundRect(c, -52, -19, 100, 38, 4); }, s.Paint());
  const Livery crates[] = {tone::kSteel, s.PaintPale(), tone::kGunmetal};
  for (int k = 0; k < 4; ++k) {
    for (int r = 0; r < 2; ++r) {
      const double x = -42 + k * 19, y = -15 + r * 15;
      s.Plate([=](cairo_t* c) { RoundRect(c, x, y, 17, 13, 1); }, crates[(k + r) % 3]);
      s.Groove([=](cairo_t* c) {
        for (double gx = x + 3; gx < x + 16; gx += 3) {
          cairo_move_to(c, gx, y + 2);
          cairo_line_to(c, gx, y + 11);
        }
      }, Rgb{40, 40, 48}, 0.8, 0.4);
    }
  }
  s.Plate([](cairo_t* c) { RoundRect(c, 36, -14, 14, 28, 3); }, tone::kSteel);
  s.Glass([](cairo_t* c) { RoundRect(c, 45, -9, 3, 18, 1); }, kCanopy);
  for (int k = 0; k < 5; ++k) {
    const double x = -48 + k * 22;
    const double lit = 0.3 + 0.7 * std::fabs(std::cos((k * 0.25 - pulse) * M_PI));
    s.Lamp(x, -22, 1.5, kEngineFire, lit);
    s.Lamp(x, 22, 1.5, kEngineFire, lit);
  }
}

// Launcher: a long eight-wheeled missile launcher facing down, cab forward;
// the covers over its missile rack slide back to show the missiles.
void DrawLauncher(Sketch& s, const Frame& f) {
  const double open = f.T();
  for (int k = 0; k < 4; ++k) {
    for (int side : {-1, 1}) {
      const double y = -40 + k * 16 + (k > 1 ? 16 : 0);
      s.Plate([=](cairo_t* c) { RoundRect(c, side * 17 - 3.5, y - 5.5, 7, 11, 2.5); }, tone::kTread);
    }
  }
  s.Plate([](cairo_t* c) { RoundRect(c, -15, -54, 30, 104, 4); }, s.Paint());
  // Cab.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 56}, {10, 54}, {14, 46}, {14, 30}, {0, 30}});
  }, s.PaintPale());
  s.Glass([](cairo_t* c) { MirroredPoly(c, {{0, 53}, {8, 51}, {11, 46}, {0, 45}}); }, kCanopy);
  // Missile rack.
  s.Fill([](cairo_t* c) { RoundRect(c, -12, -48, 24, 70, 2); }, Rgb{30, 26, 30});
  for (int m = 0; m < 3; ++m) {
    const double x = -7.5 + m * 7.5;
    s.Plate([x](cairo_t* c) { RoundRect(c, x - 2.6, -44, 5.2, 62, 2.5); }, tone::kSteel);
    s.Dome(x, 16, 2.4, Livery{{200, 50, 40}, {255, 150, 120}, {90, 20, 20}}, 0.0);
  }
  const double cover = 70 * (1 - 0.75 * open);
  s.Plate([=](cairo_t* c) { RoundRect(c, -13, -49, 26, cover, 2); }, s.PaintDeep());
  s.Groove([=](cairo_t* c) {
    for (double y = -45; y < -49 + cover - 3; y += 6) {
      cairo_move_to(c, -11, y);
      cairo_line_to(c, 11, y);
    }
  }, s.Paint().dark, 1.0, 0.6);
  s.Lamp(-12, 25, 1, kLampAmber, 0.3 + 0.7 * open);
  s.Lamp(12, 25, 1, kLampAmber, 0.3 + 0.7 * open);
}

// Gate tower: a long fortress wall section with a gun tower at its middle
// and an energy conduit that pulses down its length.
void DrawGateTower(Sketch& s, const Frame& f) {
  const double pulse = f.T();
  s.Plate([](cairo_t* c) { RoundRect(c, -20, -58, 40, 116, 4); }, tone::kConcrete);
  for (double y : {-44.0, 44.0}) {
    s.Plate([y](cairo_t* c) { RoundRect(c, -24, y - 10, 48, 20, 4); }, s.PaintDeep());
    s.Plate([y](cairo_t* c) { RoundRect(c, -14, y - 6, 28, 12, 2); }, s.Paint());
  }
  s.Fill([](cairo_t* c) { RoundRect(c, -3, -32, 6, 64, 2); }, Rgb{30, 14, 44});
  for (int k = 0; k < 6; ++k) {
    const double y = -27 + k * 10.8;
    const double lit = 0.25 + 0.75 * std::max(0.0, 1 - std::fabs(k / 5.0 - pulse) * 2.5);
    s.Lamp(0, y, 1.5, kEnergyViolet, lit);
  }
  Part tower = s.Shape([](cairo_t* c) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4 + M_PI / 8;
      if (i == 0) cairo_move_to(c, 13 * std::cos(a), 13 * std::sin(a));
      else cairo_line_to(c, 13 * std::cos(a), 13 * std::sin(a));
    }
    cairo_close_path(c);
  });
  s.CastShade(tower, 2.5 * s.Scale());
  GunBarrel(s, 0, 8, 22, 2);
  s.Metal(tower, s.Paint());
  s.Dome(0, 0, 7, s.PaintPale());
  s.Lamp(0, 0, 1.6 + pulse, kLampRed, 0.5 + 0.5 * pulse);
}

}  // namespace assetgen::enemies
