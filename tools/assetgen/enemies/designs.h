// Enemy designs: one function per image set, drawing one tile of it. The
// sheet builder in enemies/enemies.cpp decides what each tile means (which way the
// gun or nose points, which animation step) and hands that over as a Frame.
#pragma once

#include <cmath>

#include "enemies/kit.h"

namespace assetgen::enemies {

struct Frame {
  // Screen angle in degrees (0 right, 90 down) the craft's nose or the
  // turning gun points at. Sets without direction frames get 90: air
  // enemies fly down the screen at the player.
  double aim = 90;
  int step = 0;   // animation step, 0 .. steps - 1
  int steps = 1;
  bool sweep = false;  // steps are points of a back-and-forth motion, not a loop

  // Where this step sits in its motion: a loop runs 0 <= t < 1 and wraps
  // back to 0; a sweep runs from 0 to 1 and back the way it came.
  double T() const {
    if (steps <= 1) return 0;
    return sweep ? double(step) / (steps - 1) : double(step) / steps;
  }
  // The gun's turn from pointing straight down, radians (design space +y).
  double Turn() const;
};

using Design = void (*)(Sketch&, const Frame&);

// ---- parts several designs are built from --------------------------------

// 0..1 and back over the animation loop: engine glow, blinking lights.
inline double Flicker(const Frame& f) { return 0.5 + 0.5 * std::cos(2 * M_PI * f.T()); }

// An engine nacelle with its nozzle at the back (-y) and a flame behind it
// (`fl` is the flame's flicker).
inline void Nacelle(Sketch& s, double x, double y0, double y1, double r, double fl) {
  s.Flame(x, y0 + 0.5, -M_PI / 2, 2.4 * r, r * 0.8, kEngineFire, fl);
  s.Plate([=](cairo_t* c) { RoundRect(c, x - r, y0, 2 * r, y1 - y0, r * 0.9); }, tone::kGunmetal);
  s.Fill([=](cairo_t* c) { Ellipse(c, x, y0 + 0.8, r * 0.6, 0.7); }, Rgb{60, 24, 16});
}

// A short gun barrel along +y from (x, y) of length `len`.
inline void Barrel(Sketch& s, double x, double y, double len, double r) {
  s.Plate([=](cairo_t* c) { RoundRect(c, x - r, y, 2 * r, len, r * 0.5); }, tone::kGunmetal);
  s.Fill([=](cairo_t* c) { RoundRect(c, x - r * 0.55, y + len - 0.9, r * 1.1, 0.9, 0.3); },
         Rgb{40, 26, 24});
}

// A ground gun's barrel from y0 to y1 with a muzzle collar at its end.
inline void GunBarrel(Sketch& s, double x, double y0, double y1, double r) {
  s.Plate([=](cairo_t* c) { RoundRect(c, x - r, y0, 2 * r, y1 - y0, r * 0.4); }, tone::kGunmetal);
  s.Plate([=](cairo_t* c) { RoundRect(c, x - r * 1.45, y1 - 2.4, r * 2.9, 2.4, 0.6); },
          tone::kGunmetal);
}

// Air: enemies/air_fighters.cpp (turning fighters).
void DrawHornet(Sketch& s, const Frame& f);   // hikou1
void DrawMantis(Sketch& s, const Frame& f);   // hikou2
// Air: enemies/air_craft.cpp (64 x 64 craft).
void DrawLancer(Sketch& s, const Frame& f);     // hikou3
void DrawRotorship(Sketch& s, const Frame& f);  // hikou4
void DrawSaucer(Sketch& s, const Frame& f);     // hikou5
void DrawBeetle(Sketch& s, const Frame& f);     // hikou6
void DrawCarrier(Sketch& s, const Frame& f);    // hikou7
void DrawRam(Sketch& s, const Frame& f);        // hikou8
void DrawCrescent(Sketch& s, const Frame& f);   // hikou9
// Air: enemies/air_heavy.cpp (wide and tall heavies).
void DrawBomber(Sketch& s, const Frame& f);      // hikou10
void DrawFanship(Sketch& s, const Frame& f);     // hikou11
void DrawBeamWing(Sketch& s, const Frame& f);    // hikou12
void DrawManta(Sketch& s, const Frame& f);       // hikou13
void DrawCruiser(Sketch& s, const Frame& f);     // hikou20
void DrawGunlance(Sketch& s, const Frame& f);    // hikou21
void DrawSpine(Sketch& s, const Frame& f);       // hikou22
void DrawHive(Sketch& s, const Frame& f);        // hikou23
// Ground: enemies/ground_vehicles.cpp (vehicles with turning guns).
void DrawTank(Sketch& s, const Frame& f);        // tijou1
void DrawHoverTank(Sketch& s, const Frame& f);   // tijou2
void DrawWalker(Sketch& s, const Frame& f);      // tijou3
void DrawHowitzer(Sketch& s, const Frame& f);    // tijou4
// Ground: enemies/ground_guns.cpp (emplacements and the gunboat).
void DrawPillbox(Sketch& s, const Frame& f);     // tijou5
void DrawFlak(Sketch& s, const Frame& f);        // tijou6
void DrawCannonDome(Sketch& s, const Frame& f);  // tijou7
void DrawGunboat(Sketch& s, const Frame& f);     // tijou8
// Ground: enemies/ground_fixed.cpp (animated installations and heavies).
void DrawSilo(Sketch& s, const Frame& f);        // tijou10
void DrawRadar(Sketch& s, const Frame& f);       // tijou11
void DrawReactor(Sketch& s, const Frame& f);     // tijou12
void DrawRotary(Sketch& s, const Frame& f);      // tijou13
void DrawTransport(Sketch& s, const Frame& f);   // tijou20
void DrawBattery(Sketch& s, const Frame& f);     // tijou21
void DrawRailgun(Sketch& s, const Frame& f);     // tijou22
void DrawBarge(Sketch& s, const Frame& f);       // tijou23
void DrawLauncher(Sketch& s, const Frame& f);    // tijou30
void DrawGateTower(Sketch& s, const Frame& f);   // tijou31

}  // namespace assetgen::enemies
