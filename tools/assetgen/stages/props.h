// Props: the small man-made things the stages scatter over their ground,
// seen from straight above with the light from the upper left, so every
// raised thing throws its shadow down and to the right.
#pragma once

#include <cairo.h>

#include <vector>

#include "stages/terrain.h"

namespace assetgen::stages {

// A flat-roofed building (or any box): shadow, roof, a lit top-left edge and
// a shaded bottom-right one. `height` sets how far the shadow falls.
void DrawBlock(cairo_t* cr, double x, double y, double w, double h, Light roof, double height = 3);

// A hangar or shed with a rounded roof running top to bottom: the light
// catches its left side.
void DrawVaultedRoof(cairo_t* cr, double x, double y, double w, double h, Light roof,
                     double height = 4);

// A round tank or silo seen from above.
void DrawTank(cairo_t* cr, double cx, double cy, double r, Light roof, double height = 4);

// A bomb crater: a dark bowl with a lit far rim and thrown-out earth.
void DrawCrater(cairo_t* cr, double cx, double cy, double r, Light ground);

// Poured concrete seen from above (a base, an apron, a pad): bays between
// expansion joints, each cast a shade apart from its neighbours, the joints
// a dark line with a lit lip, a kerb round the edge, water and oil stains
// and worn patches from the seeded noise. `erode` > 0 breaks the edge up by
// as much as that many pixels, the ground showing through where the slab
// has crumbled. Drawn pixel by pixel over x, y .. x + w, y + h.
struct ConcreteStyle {
  Light base{100, 102, 98};
  int bay_w = 20, bay_h = 24;
  double stains = 1.0;  // how dark the stains get, 0..1
  double erode = 0;
  uint32_t seed = 1;
};
void DrawConcrete(cairo_t* cr, int x, int y, int w, int h, const ConcreteStyle& style);

// A road or path along the points: a darker verge, the surface, and an
// optional dashed centre line.
struct RoadStyle {
  double width = 10;
  Light surface{70, 70, 68};
  Light verge{50, 52, 48};
  double verge_width = 2;
  Light line{150, 150, 140};
  double dash = 0;  // 0: no centre line
};
void DrawRoad(cairo_t* cr, const std::vector<std::pair<double, double>>& points, const RoadStyle& style,
              bool smooth = true);

// The path through `points` (a smooth curve when asked), left as the
// current path.
void TracePath(cairo_t* cr, const std::vector<std::pair<double, double>>& points, bool smooth);

}  // namespace assetgen::stages
