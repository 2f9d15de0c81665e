// Turning fighters (hikou1, hikou2): the small craft that swarm every stage,
// drawn nose first in sixteen directions. The whole craft turns; the light
// stays on the upper left, so a fighter banking round the player keeps its
// shine where the rest of the screen has it. Their engines flicker through
// the animation steps.
#include <cmath>

#include "enemies/designs.h"

namespace assetgen::enemies {
namespace {

// Engine strength for a looping step: full at step 0, lowest half a cycle on.
}  // namespace

// Hornet: a light dart fighter with swept wings and twin tail fins, one
// engine and a nose gun.
void DrawHornet(Sketch& s, const Frame& f) {
  s.Rotate(f.Turn());
  const double fl = Flicker(f);
  // Tail fins under the wings' trailing edge.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, -7}, {3, -8}, {6.5, -12.5}, {4.8, -13.3}, {2, -11.5}, {0, -11.5}});
  }, s.PaintDeep());
  // Swept wings.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 6}, {4, 4.5}, {12.5, -4.5}, {12.5, -7.8}, {4, -6}, {0, -6}});
  }, s.Paint());
  if (s.Large()) {
    // Wing panel seams and a dark leading-edge band.
    s.Groove([](cairo_t* c) {
      cairo_move_to(c, 5, 2);
      cairo_line_to(c, 10.8, -4.6);
      cairo_move_to(c, -5, 2);
      cairo_line_to(c, -10.8, -4.6);
    }, s.Paint().dark, 1.0, 0.7);
  }
  // Fuselage.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 14}, {1.6, 12}, {2.9, 5}, {3.2, -5}, {2.6, -12}, {0, -12.5}});
  }, tone::kGunmetal);
  s.Fill([](cairo_t* c) { RoundRect(c, -1.6, -13, 3.2, 2.2, 0.8); }, tone::kGunmetal.dark);
  s.Flame(0, -12.4, -M_PI / 2, 3.2, 1.7, kEngineFire, fl);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 4.5, 1.7, 3.4); }, kCanopy);
  s.Lamp(12.2, -6.9, 1.0, kLampRed, 0.2 + 0.8 * fl);
  s.Lamp(-12.2, -6.9, 1.0, kLampRed, 0.2 + 0.8 * fl);
  s.Sight(0, 13);
}

// Mantis: a heavier twin-engined fighter with forward-swept wings and a
// blunt armoured nose carrying its cannon.
void DrawMantis(Sketch& s, const Frame& f) {
  s.Rotate(f.Turn());
  const double fl = Flicker(f);
  // Forward-swept wings: the tips reach ahead of the roots.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 3}, {6.5, 1.5}, {12.3, 7}, {13.2, 3.6}, {8.5, -7.5}, {0, -6.5}});
  }, s.Paint());
  // Engine pods.
  for (int side : {-1, 1}) {
    s.Plate([side](cairo_t* c) { RoundRect(c, side * 4.2 - 2.3, -12, 4.6, 11, 1.6); },
            tone::kGunmetal);
  }
  // Armoured body.
  s.Plate([](cairo_t* c) {
    MirroredPoly(c, {{0, 11}, {3.2, 9.5}, {4.6, 3}, {4, -6}, {2, -9}, {0, -9}});
  }, s.PaintPale());
  s.Plate([](cairo_t* c) { RoundRect(c, -1.1, 8, 2.2, 5.4, 0.6); }, tone::kGunmetal);
  s.Glass([](cairo_t* c) { Ellipse(c, 0, 1.5, 2, 3.6); }, kCanopy);
  if (s.Large()) {
    s.Groove([](cairo_t* c) {
      cairo_move_to(c, -3.6, 6);
      cairo_line_to(c, 3.6, 6);
    }, s.Paint().dark, 1.0, 0.6);
  }
  for (int side : {-1, 1}) s.Flame(side * 4.2, -11.8, -M_PI / 2, 2.4, 1.5, kEngineFire, fl);
  s.Lamp(12.3, 5.6, 0.9, kLampAmber, 0.5 + 0.5 * fl);
  s.Lamp(-12.3, 5.6, 0.9, kLampAmber, 0.5 + 0.5 * fl);
  s.Sight(0, 13.2);
}

}  // namespace assetgen::enemies
