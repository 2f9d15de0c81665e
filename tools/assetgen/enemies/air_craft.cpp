// Mid-sized air enemies (hikou3 to hikou9, 64 x 64 and 128 x 128): the
// gunships and attack craft that come in pairs and streams. All fly nose
// down, towards the player; two-step sets pulse their engines, rotors or
// lights, the carrier opens and closes its missile bays.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {

// Lancer: a twin-boom attack craft. A central pod carries the pilot, two
// booms carry an engine each and a gun forward.
void DrawLancer(Sketch& s, const Frame& f) {
  const double fl = Flicker(f);
  for (int side : {-1, 1}) Nacelle(s, side * 13, -20, -6, 3.2, fl);
  // Main wing joining the booms.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 4}, {10, 2}, {22, -6}, {22, -11}, {10, -10}, {0, -9}});
  }, s.Paint());
  // Booms, each with its gun.
  for (int side : {-1, 1}) {
    s.Save();
    s.Translate(side * 13, 0);
    s.Plate([](cairo_t* c) { MirroredPoly(c, {{0, 16}, {2.6, 12}, {3, -8}, {0, -9}}); },
            s.PaintPale());
    Barrel(s, 0, 14, 4, 1.1);
    s.Restore();
  }
  // Central pod.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 20}, {3, 17}, {5.5, 8}, {6, -6}, {4, -14}, {0, -15}});
  }, s.PaintPale());
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 8, 2.6, 5.5); }, kCanopy);
  s.Fill([](cairo_t* c) { RoundRect(c, -3, -12, 6, 2, 0.8); }, tone::kGunmetal.dark);
  if (s.Large()) {
    s.Groove([](cairo_t* c) {
      for (int side : {-1, 1}) {
        cairo_move_to(c, side * 7, -2);
        cairo_line_to(c, side * 9, -9);
      }
    }, s.Paint().dark, 1.0, 0.7);
  }
  s.Lamp(22, -8.5, 1.2, kLampRed, 0.5 + 0.5 * fl);
  s.Lamp(-22, -8.5, 1.2, kLampRed, 0.5 + 0.5 * fl);
}

// Rotorship: a gunship held up by a four-bladed rotor, with rocket pods on
// stub wings. The rotor advances an eighth of a turn each step, so its two
// steps read as spinning.
void DrawRotorship(Sketch& s, const Frame& f) {
  // Tail boom and tail rotor (at the back, -y).
  s.Plate([](cairo_t* c) { RoundRect(c, -1.8, -27, 3.6, 18, 1.2); }, s.PaintDeep());
  s.Plate([](cairo_t* c) { RoundRect(c, -6, -27.5, 12, 3, 1.2); }, s.Paint());
  // Stub wings with pods.
  s.Plate([](cairo_t* c) { RoundRect(c, -15, -2, 30, 6, 2); }, s.PaintDeep());
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) { RoundRect(c, side * 13 - 3, -4, 6, 12, 2.5); }, tone::kGunmetal);
    for (int k : {-1, 1}) {
      s.Fill([=](cairo_t* c) { Circle(c, side * 13 + k * 1.3, 7, 0.9); }, Rgb{50, 20, 16});
    }
  }
  // Fuselage.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 19}, {4, 16}, {7, 6}, {7, -6}, {4, -11}, {0, -12}});
  }, s.Paint());
  s.Glass([](cairo_t* c) { MirroredPoly(c, {{0, 17}, {3.4, 14}, {4.5, 9}, {0, 8}}); }, kCanopy);
  // Chin gun.
  s.Plate([](cairo_t* c) { RoundRect(c, -1, 16, 2, 6, 0.5); }, tone::kGunmetal);
  // Rotor: mast, blades, hub. The blades keep an eighth of a turn clear of
  // the tail boom in both steps, so no sliver of ground is caught between.
  const double spin = f.step * M_PI / 4;
  s.Save();
  s.Rotate(spin + M_PI / 8);
  Part blades = s.Shape([](cairo_t* c) {
    for (int b = 0; b < 4; ++b) {
      cairo_save(c);
      cairo_rotate(c, b * M_PI / 2);
      RoundRect(c, 2, -1.3, 26, 2.6, 1.2);
      cairo_restore(c);
    }
  });
  s.CastShade(blades, 3 * s.Scale(), 0.3);
  s.Metal(blades, s.PaintDeep());
  s.Restore();
  s.Dome(0, 0, 3.6, tone::kSteel);
  s.Lamp(0, -26, 1.1, kLampRed, 0.4 + 0.6 * (1 - f.step));
}

// Saucer: a round drone with a glass eye and a ring of running lights that
// chase round the rim.
void DrawSaucer(Sketch& s, const Frame& f) {
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 23); }, s.PaintDeep());
  // Rim lamps in recesses.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6 + M_PI / 12;
    s.Fill([a](cairo_t* c) { Circle(c, 19.5 * std::cos(a), 19.5 * std::sin(a), 2); },
           tone::kGunmetal.dark);
  }
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 16.5); }, s.Paint());
  // Radial vanes.
  s.Groove([](cairo_t* c) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * M_PI / 3;
      cairo_move_to(c, 10 * std::cos(a), 10 * std::sin(a));
      cairo_line_to(c, 16 * std::cos(a), 16 * std::sin(a));
    }
  }, s.Paint().dark, 1.0, 0.8);
  s.Plate([](cairo_t* c) { Circle(c, 0, 0, 10); }, tone::kSteel);
  s.Glass([](cairo_t* c) { Circle(c, 0, 1, 6.5); }, kSensor);
  s.Lamp(0, 2, 2.2, kLampRed, 0.8);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6 + M_PI / 12;
    const bool lit = (i + f.step) % 2 == 0;
    s.Lamp(19.5 * std::cos(a), 19.5 * std::sin(a), 1.2, lit ? kLampAmber : Rgb{150, 80, 30},
           lit ? 1.0 : 0.3);
  }
}

// Beetle: a heavy attack craft under a split armoured shell, two mandible
// guns reaching forward.
void DrawBeetle(Sketch& s, const Frame& f) {
  const double fl = Flicker(f);
  for (int side : {-1, 1}) Nacelle(s, side * 6, -22, -10, 3, fl);
  // Mandibles.
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) {
      Poly(c, {{side * 8.0, 6}, {side * 14.0, 12}, {side * 11.0, 22}, {side * 8.0, 21},
               {side * 9.0, 13}, {side * 5.0, 9}});
    }, tone::kGunmetal);
  }
  // Shell halves, parted by a seam down the middle.
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) {
      cairo_save(c);
      cairo_scale(c, side, 1);
      cairo_move_to(c, 0.8, 14);
      cairo_curve_to(c, 10, 14, 19, 6, 19, -4);
      cairo_curve_to(c, 19, -14, 10, -19, 0.8, -19);
      cairo_close_path(c);
      cairo_restore(c);
    }, s.Paint());
  }
  if (s.Large()) {
    s.Groove([](cairo_t* c) {
      for (int side : {-1, 1}) {
        cairo_move_to(c, side * 4, -15);
        cairo_curve_to(c, side * 12, -12, side * 15, -4, side * 14, 4);
      }
    }, s.Paint().dark, 1.0, 0.7);
  }
  // Markings on the shell: a pair of dark spots each side.
  for (int side : {-1, 1}) {
    s.Fill([side](cairo_t* c) { Ellipse(c, side * 9, -9, 2.6, 2); }, s.Paint().dark, 0.75);
    s.Fill([side](cairo_t* c) { Ellipse(c, side * 11.5, 0, 2, 1.6); }, s.Paint().dark, 0.75);
  }
  // Head.
  s.Plate([](cairo_t* c) { Ellipse(c, 0, 14, 7, 5); }, tone::kSteel);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 15, 4, 2.6); }, kSensor);
  s.Lamp(-3.5, 5, 1.1, kLampAmber, 0.4 + 0.6 * fl);
  s.Lamp(3.5, 5, 1.1, kLampAmber, 0.4 + 0.6 * fl);
}

// Carrier: a missile carrier whose two side bays open and close, showing the
// missiles racked inside when open.
void DrawCarrier(Sketch& s, const Frame& f) {
  const double open = f.T();
  for (int side : {-1, 1}) Nacelle(s, side * 4, -23, -12, 2.6, 1.0);
  // Hull.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 22}, {6, 18}, {9, 6}, {9, -14}, {6, -20}, {0, -21}});
  }, s.Paint());
  // Bay pods, each with a door that slides outwards.
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) { RoundRect(c, side * 17 - 8, -12, 16, 26, 3); }, s.PaintDeep());
    s.Fill([side](cairo_t* c) { RoundRect(c, side * 17 - 5.5, -9, 11, 20, 1.5); },
           Rgb{30, 26, 34});
    for (int m = 0; m < 2; ++m) {
      const double mx = side * 17 + (m == 0 ? -2.6 : 2.6);
      s.Plate([mx](cairo_t* c) { RoundRect(c, mx - 1.5, -7, 3, 14, 1.4); }, tone::kSteel);
      s.Fill([mx](cairo_t* c) { Ellipse(c, mx, 6, 1.3, 1.6); }, kLampRed);
    }
    // The door covers the bay when closed and folds away into the pod's
    // outer wall as it opens, leaving a lip.
    const double w = 12 * (1 - open) + 1.6;
    s.Plate([=](cairo_t* c) {
      if (side > 0) RoundRect(c, 23 - w, -10, w, 22, 1.2);
      else RoundRect(c, -23, -10, w, 22, 1.2);
    }, s.PaintPale());
  }
  s.Plate([](cairo_t* c) { RoundRect(c, -4, -8, 8, 16, 2); }, tone::kSteel);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 14, 3, 4.5); }, kCanopy);
  s.Lamp(0, -4, 1.3, kLampRed, 0.3 + 0.7 * open);
}

// Ram: a heavy armoured craft built round one long cannon, with short wings
// and a thick glacis.
void DrawRam(Sketch& s, const Frame& f) {
  (void)f;
  for (int side : {-1, 1}) Nacelle(s, side * 9, -21, -10, 3.4, 1.0);
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 2}, {12, -2}, {22, -12}, {20, -17}, {10, -14}, {0, -14}});
  }, s.PaintDeep());
  // Cannon.
  Barrel(s, 0, 8, 17, 2.2);
  s.Plate([](cairo_t* c) { RoundRect(c, -3.2, 18, 6.4, 3, 1); }, tone::kGunmetal);
  // Armoured body.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 14}, {7, 11}, {11, 2}, {11, -12}, {7, -18}, {0, -19}});
  }, s.Paint());
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 12}, {5, 9.5}, {7, 3}, {5, -2}, {0, -3}});
  }, s.PaintPale());
  s.Glass([](cairo_t* c) { Ellipse(c, 0, -8, 3, 4); }, kCanopy);
  if (s.Large()) {
    s.Groove([](cairo_t* c) {
      cairo_move_to(c, -9, -14);
      cairo_line_to(c, 9, -14);
    }, s.Paint().dark, 1.0, 0.7);
  }
  s.Lamp(21, -14.5, 1.2, kLampRed);
  s.Lamp(-21, -14.5, 1.2, kLampRed);
}

// Crescent: a flying wing bent into a crescent, its horns forward, with a
// glowing eye at the centre.
void DrawCrescent(Sketch& s, const Frame& f) {
  (void)f;
  for (int side : {-1, 1}) Nacelle(s, side * 7, -18, -8, 2.8, 1.0);
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, 0, -16);
    cairo_curve_to(c, 16, -16, 26, -4, 24, 18);
    cairo_curve_to(c, 20, 8, 12, 2, 0, 2);
    cairo_curve_to(c, -12, 2, -20, 8, -24, 18);
    cairo_curve_to(c, -26, -4, -16, -16, 0, -16);
    cairo_close_path(c);
  }, s.Paint());
  s.Plate([](cairo_t* c) {
    cairo_move_to(c, 0, -11);
    cairo_curve_to(c, 9, -11, 14, -6, 15, 2);
    cairo_curve_to(c, 10, -1, 6, -2, 0, -2);
    cairo_curve_to(c, -6, -2, -10, -1, -15, 2);
    cairo_curve_to(c, -14, -6, -9, -11, 0, -11);
    cairo_close_path(c);
  }, s.PaintDeep());
  for (int side : {-1, 1}) Barrel(s, side * 22.5, 14, 6, 1.2);
  s.Dome(0, -6, 5, tone::kSteel);
  s.Lamp(0, -5.5, 2.2, kLampRed);
}

}  // namespace assetgen::enemies
