// Boss 3, the climax of the ruined city: a night raider, faceted dark slate
// armour traced with teal light, magenta sensor eyes.
//
// Body ("enbmp\bossc.bmp"): an arrowhead hull of angled facets, the sensor
// head at the nose, the reactor spine, and the sockets the parts plug into.
// Parts: "a" is a wing blade hinged at the hull's flank (64 either side of
// the centre) that flexes up and down as the game wobbles its frame; "b" is
// a vent with a turbine spinning behind teal plasma, at the inner sockets
// (32 either side, 16 down) and the outer ones (96 either side, 16 up).
#include <cmath>
#include <vector>

#include "draw/canvas.h"
#include "stages/bosses/bosses.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Livery kSlate{{70, 78, 92}, {150, 162, 182}, {22, 26, 34}};
const Livery kSlateDark{{50, 56, 68}, {116, 126, 146}, {16, 18, 26}};
const Livery kGunMetal{{80, 84, 92}, {160, 166, 176}, {30, 32, 38}};
const Rgb kTeal{60, 230, 214};
const Rgb kMagenta{240, 70, 200};

constexpr double kC = kBodySize / 2.0;

// A line of teal light: a soft halo, then the bright core.
void Neon(cairo_t* cr, const Points& pts, Rgb colour, double width = 1.4) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
    if (pass == 0) {
      cairo_set_line_width(cr, width * 3);
      SetSource(cr, colour, 0.3);
    } else {
      cairo_set_line_width(cr, width);
      SetSource(cr, Mix(colour, palette::kWhite, 0.35));
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Body(cairo_t* cr) {
  const int n = kBodySize;
  // Outer sockets on struts (96 out, 16 up).
  for (int side = -1; side <= 1; side += 2) {
    const double x = kC + side * 96;
    Mask strut = Polygon(n, n, {{kC + side * 50, 96}, {x, 100}, {x, 124}, {kC + side * 50, 130}});
    Metal(cr, strut, kSlateDark, Box{kC - 96, 96, kC + 96, 130});
    Mask socket = Mask::Draw(n, n, [&](cairo_t* m) {
      cairo_arc(m, x, 112, 24, 0, 2 * M_PI);
      cairo_fill(m);
    });
    Metal(cr, socket, kGunMetal, Box{x - 24, 88, x + 24, 136});
  }
  // The hull: an arrowhead of facets, point down.
  const Points hull_half = {{kC - 20, 10}, {kC - 46, 30}, {kC - 62, 86}, {kC - 58, 150},
                            {kC - 36, 200}, {kC - 10, 246}};
  const Points outline = Symmetric(hull_half, kC);
  Mask hull = Polygon(n, n, outline);
  Metal(cr, hull, kSlate, Box{kC - 62, 10, kC + 62, 246}, 1.5);
  // Facets: each side split into planes catching the light differently.
  const double shade[] = {0.18, -0.1, 0.08, -0.16};
  const Points ridge = {{kC, 14}, {kC, 70}, {kC, 140}, {kC, 200}, {kC, 242}};
  for (int side = -1; side <= 1; side += 2) {
    const Points edge = {{kC + side * 30, 22}, {kC + side * 50, 84}, {kC + side * 46, 150}, {kC + side * 28, 200},
                         {kC + side * 8, 242}};
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
      Mask facet = Polygon(n, n, {ridge[i], edge[i], edge[i + 1], ridge[i + 1]});
      const double k = shade[i] * (side < 0 ? 1.0 : -0.6);
      facet.Paint(cr, k > 0 ? kSlate.light : kSlate.dark, std::abs(k));
    }
    PanelLine(cr, kC + side * 30, 22, kC + side * 50, 84, kSlate, 0.9);
    PanelLine(cr, kC + side * 50, 84, kC + side * 46, 150, kSlate, 0.9);
    PanelLine(cr, kC + side * 46, 150, kC + side * 28, 200, kSlate, 0.9);
  }
  PanelLine(cr, kC, 14, kC, 242, kSlate, 0.6);
  // The reactor spine: a slot of teal light down the back.
  cairo_save(cr);
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, kC - 5, 26, 10, 96);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 26, 0, 122);
  AddStop(g, 0, Mix(kTeal, palette::kRim, 0.5));
  AddStop(g, 0.5, Mix(kTeal, palette::kWhite, 0.3));
  AddStop(g, 1, Mix(kTeal, palette::kRim, 0.5));
  cairo_set_source(cr, g);
  for (int i = 0; i < 8; ++i) cairo_rectangle(cr, kC - 3, 29 + i * 12, 6, 8);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // Neon trim along the flanks.
  for (int side = -1; side <= 1; side += 2) {
    Neon(cr, {{kC + side * 44, 40}, {kC + side * 56, 86}, {kC + side * 53, 146}, {kC + side * 33, 194}}, kTeal);
    // Sockets for the inner vents (32 out, 16 down) and the wing hinges.
    SetSource(cr, kSlateDark.dark);
    cairo_arc(cr, kC + side * 32, 144, 17, 0, 2 * M_PI);
    cairo_fill(cr);
    SetSource(cr, kGunMetal.base);
    cairo_arc(cr, kC + side * 44, 128, 6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Grilles either side of the spine, armour blades along the lower flanks
  // and antenna spikes at the tail.
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 5; ++i) {
      SetSource(cr, palette::kRim);
      cairo_rectangle(cr, kC + side * 26 - 6, 158 + i * 7, 12, 3);
      cairo_fill(cr);
      SetSource(cr, kSlate.light, 0.35);
      cairo_rectangle(cr, kC + side * 26 - 6, 161 + i * 7, 12, 1);
      cairo_fill(cr);
    }
    Mask blade = Polygon(n, n, {{kC + side * 58, 150}, {kC + side * 70, 168}, {kC + side * 46, 214},
                                {kC + side * 38, 204}});
    Metal(cr, blade, kSlateDark, Box{kC - 70, 150, kC + 70, 214});
    Neon(cr, {{kC + side * 62, 160}, {kC + side * 47, 200}}, kMagenta, 1.0);
    Mask spike = Polygon(n, n, {{kC + side * 30, 20}, {kC + side * 48, 2}, {kC + side * 40, 26}});
    Metal(cr, spike, kGunMetal, Box{kC - 48, 2, kC + 48, 26}, 0.8);
    Lamp(cr, kC + side * 46, 5, 1.8, kMagenta);
  }
  // The sensor head at the nose: three magenta eyes.
  Mask head = Polygon(n, n, Symmetric({{kC - 14, 196}, {kC - 20, 214}, {kC - 6, 236}}, kC));
  Metal(cr, head, kSlateDark, Box{kC - 20, 196, kC + 20, 236});
  Lamp(cr, kC, 214, 4.5, kMagenta);
  Lamp(cr, kC - 10, 208, 2.5, kMagenta);
  Lamp(cr, kC + 10, 208, 2.5, kMagenta);
  // Exhausts at the tail.
  for (int side = -1; side <= 1; side += 2) {
    SetSource(cr, palette::kRim);
    cairo_rectangle(cr, kC + side * 16 - 6, 14, 12, 8);
    cairo_fill(cr);
    PaintRadialGlow(cr, kC + side * 16, 18, 7, kTeal, 0.8, false);
  }
}

// A wing blade hinged at its right end (on the hull's flank), flexing by up
// to ten degrees: the game picks the frame with a wobble, so the frames run
// evenly through one flex.
void Wing(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double hx = 52, hy = 32;  // the hinge: 12 pixels in from the centre
  const double a = 10 * M_PI / 180 * std::sin(2 * M_PI * frame / kPartFrames);
  auto trace = [&](cairo_t* m) {
    cairo_translate(m, hx, hy);
    cairo_rotate(m, a);
    // Swept back towards the nose, so it shows below the outer vents.
    cairo_move_to(m, 6, -8);
    cairo_line_to(m, -18, -12);
    cairo_line_to(m, -44, 12);
    cairo_line_to(m, -47, 26);
    cairo_line_to(m, -32, 25);
    cairo_line_to(m, 6, 8);
    cairo_close_path(m);
  };
  Mask blade = Mask::Draw(n, n, [&](cairo_t* m) {
    trace(m);
    cairo_fill(m);
  });
  Metal(cr, blade, kSlate, Box{2, 18, 58, 62});
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, a);
  Neon(cr, {{-2, -8}, {-18, -10}, {-42, 12}, {-45, 23}}, kTeal, 1.2);
  SetSource(cr, kSlate.dark, 0.8);
  cairo_set_line_width(cr, 1);
  for (double k : {0.35, 0.65}) {
    cairo_move_to(cr, -18 * (1 - k) + -44 * k * 0.9, -12 * (1 - k) + 12 * k);
    cairo_line_to(cr, 6 * (1 - k) + -32 * k, 8 * (1 - k) + 25 * k);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  Hatch(cr, hx, hy, 5.5, kGunMetal);
}

// A vent: six turbine blades turn a sixth of a turn in eight frames behind
// a ring of teal plasma.
void Vent(cairo_t* cr, int frame) {
  const int n = kPartSize;
  const double cx = 32, cy = 32;
  Mask ring = Mask::Draw(n, n, [&](cairo_t* m) {
    cairo_arc(m, cx, cy, 18, 0, 2 * M_PI);
    cairo_fill(m);
  });
  Metal(cr, ring, kGunMetal, Box{cx - 18, cy - 18, cx + 18, cy + 18});
  SetSource(cr, Rgb{14, 30, 34});
  cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
  cairo_fill(cr);
  PaintRadialGlow(cr, cx, cy, 14, kTeal, 0.65, false);
  const double turn = frame * (M_PI / 3) / kPartFrames;
  cairo_save(cr);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, kSlateDark.base);
  for (int i = 0; i < 6; ++i) {
    const double a = turn + i * M_PI / 3;
    cairo_move_to(cr, cx + std::cos(a) * 4, cy + std::sin(a) * 4);
    cairo_line_to(cr, cx + std::cos(a + 0.35) * 13, cy + std::sin(a + 0.35) * 13);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  Lamp(cr, cx, cy, 3.5, kTeal);
}

}  // namespace

Raster DrawBoss3Body() {
  Canvas canvas(kBodySize, kBodySize);
  Body(canvas.Cr());
  return canvas.ToRaster(SpriteEdges());
}

Raster DrawBoss3Parts(int set) {
  return PartSheet([set](cairo_t* cr, int frame) {
    if (set == 0) {
      Wing(cr, frame);
    } else {
      Vent(cr, frame);
    }
  });
}

}  // namespace assetgen::stages
