// Stage 4's ground, "hibmp\stage4all.bmp": the hull of an orbital fortress,
// deep blue plate under steel, picked out by cyan lights.
//
//   pairs 0 and 2 (bands 0-19, taking turns): the outer hull: plates, vents,
//          hatches and sensor masts either side of the spine conduit, and a
//          flooded docking slip where the gunboats float;
//   pairs 1 and 3 (bands 20 on: the fast run and the boss, taking turns):
//          the spine opens into a deep trench flooded with coolant, lights
//          along its walls, conduits running with the flight so the speed
//          shows.
//
// The two pairs of each section share their slip or trench and differ in
// the plates round it: every plate off the seam gets its own fitting (split
// panels, recessed covers, grilles, radiator fins, light clusters, service
// channels), and each pair has its own armoured bulkheads and a long
// service trench, so the hull reads as built, not stamped.
//
// The slip and the trench are where the stage's gunboats sit, so their
// coolant is the one teal of the hull: the stage's tests find the water by
// that colour. The fittings' lights are a pale sky cyan, well clear of it.
//
// All pairs meet in plain plating with the spine conduit running through.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5704;
constexpr double kMargin = 64;  // the seam zone: whole plates only
constexpr int kPlate = 64;
constexpr double kSpine[2] = {180, 204};

const Light kPlateBase{58, 70, 96};
const Light kPlateLight{74, 88, 114};
const Light kPlateDark{44, 54, 78};
const Light kSeamLine{28, 34, 52};
const Light kSteel{96, 104, 118};
const Light kCyan{70, 170, 190};
const Light kCoolant{20, 70, 80};
const Light kCoolantDeep{14, 52, 62};
const Light kRipple{30, 90, 100};

// One tone per plate, so the hull reads as separate plates. The seam row
// (the first and last row of plates) is the same in every pair; the rest is
// the variant's own.
double PlateTone(int px, int py, int variant) {
  const int row = (py % (kPairHeight / kPlate) + 16) % 16;
  const uint32_t seed = row == 0 || row == 15 ? kSeed : kSeed + 97 * uint32_t(variant + 1);
  return (Hash3(uint32_t(px), uint32_t(row), seed) & 0xFF) / 255.0;
}

void Plating(cairo_t* cr, int variant) {
  const Field wear(4, [](double x, double y) { return PairNoise(x, y, 32, kSeed + 1, 3); });
  // Scuffs and grime finer than a plate, so no plate reads as a blank slab.
  const Field grime(2, [](double x, double y) { return PairNoise(x, y, 16, kSeed + 2, 2); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const int px = int(std::floor(x / kPlate)), py = int(std::floor(y / kPlate));
    const double tone = PlateTone(px, py, variant);
    Light c = MixLight(kPlateDark, kPlateLight, 0.1 + 0.8 * tone);
    // Each plate is lit a little more at its upper left.
    const double fx = x / kPlate - px, fy = y / kPlate - py;
    c = c * (1.0 + 0.08 * (0.5 - 0.5 * (fx + fy)));
    return c * (1.0 + 0.05 * wear(x, y) + 0.09 * grime(x, y));
  });
  film.Paint(cr);
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  // Plate seams: dark lines with a lit lip below and right of them.
  for (int x = 0; x <= kTileWidth; x += kPlate) {
    SetLight(cr, kSeamLine);
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kPairHeight);
    cairo_stroke(cr);
    SetLight(cr, kPlateLight, 0.6);
    cairo_move_to(cr, x + 1.5, 0);
    cairo_line_to(cr, x + 1.5, kPairHeight);
    cairo_stroke(cr);
  }
  for (int y = 0; y < kPairHeight; y += kPlate) {
    SetLight(cr, kSeamLine);
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kTileWidth, y + 0.5);
    cairo_stroke(cr);
    SetLight(cr, kPlateLight, 0.6);
    cairo_move_to(cr, 0, y + 1.5);
    cairo_line_to(cr, kTileWidth, y + 1.5);
    cairo_stroke(cr);
  }
  // Rivets at the plate corners.
  SetLight(cr, Shade(kSteel, 0.9), 0.7);
  for (int x = 0; x < kTileWidth; x += kPlate) {
    for (int y = 0; y < kPairHeight; y += kPlate) {
      for (int dx : {5, kPlate - 6}) {
        for (int dy : {5, kPlate - 6}) cairo_rectangle(cr, x + dx, y + dy, 1.5, 1.5);
      }
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// The spine conduit every pair shares: a bundle of pipes down the middle.
void Spine(cairo_t* cr, double from, double to) {
  cairo_save(cr);
  SetLight(cr, Light{16, 20, 32}, 0.45);
  cairo_rectangle(cr, kSpine[0] + 3, from, kSpine[1] - kSpine[0] + 2, to - from);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double x = kSpine[0] + 1 + i * 8;
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 7, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.45, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.3, 0.56, 0.6, 0.66);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.25, 0.32);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, from, 7, to - from);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Clamps every plate.
  for (double y = std::ceil(from / kPlate) * kPlate + 20; y < to; y += kPlate) {
    DrawBlock(cr, kSpine[0] - 2, y, kSpine[1] - kSpine[0] + 4, 6, kSteel, 2);
  }
  cairo_restore(cr);
}

void Light4(cairo_t* cr, double x, double y, double r) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.5, x, y, r * 3);
  cairo_pattern_add_color_stop_rgba(g, 0, kCyan.r / 255, kCyan.g / 255, kCyan.b / 255, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, kCyan.r / 255, kCyan.g / 255, kCyan.b / 255, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetLight(cr, Shade(kCyan, 1.15));
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

void Vent(cairo_t* cr, double x, double y, double w, double h) {
  DrawBlock(cr, x, y, w, h, Shade(kPlateBase, 0.9), 1);
  cairo_save(cr);
  cairo_set_line_width(cr, 1.5);
  SetLight(cr, Light{20, 24, 38});
  for (double gy = y + 3; gy < y + h - 2; gy += 4) {
    cairo_move_to(cr, x + 2, gy);
    cairo_line_to(cr, x + w - 2, gy);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Hatch(cairo_t* cr, double cx, double cy, double r) {
  DrawTank(cr, cx, cy, r, kPlateLight, 1);
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  SetLight(cr, Light{120, 110, 60}, 0.6);  // warning band
  const double dashes[2] = {3, 3};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_arc(cr, cx, cy, r + 3, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Dark coolant with slow ripples, filling (x0, y0)-(x1, y1).
void Coolant(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_save(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, kCoolantDeep.r / 255, kCoolantDeep.g / 255,
                                   kCoolantDeep.b / 255);
  cairo_pattern_add_color_stop_rgb(g, 0.5, kCoolant.r / 255, kCoolant.g / 255, kCoolant.b / 255);
  cairo_pattern_add_color_stop_rgb(g, 1, kCoolantDeep.r / 255, kCoolantDeep.g / 255,
                                   kCoolantDeep.b / 255);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1.5);
  SetLight(cr, kRipple, 0.8);
  uint32_t h = kSeed + 7;
  for (double y = y0 + 10; y < y1 - 6; y += 14) {
    h = h * 1664525u + 1013904223u;
    const double w = 14 + (h >> 24) % 24, x = x0 + 6 + (h >> 8) % uint32_t(x1 - x0 - w - 12);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The docking slip: a quay of steel round a basin of coolant.
constexpr double kSlip[4] = {224, 96, 376, 432};  // x0, y0, x1, y1

void Slip(cairo_t* cr) {
  const auto [x0, y0, x1, y1] = kSlip;
  DrawBlock(cr, x0 - 6, y0 - 6, x1 - x0 + 12, y1 - y0 + 12, kSteel, 2);
  Coolant(cr, x0, y0, x1, y1);
  // Shadow of the quay on the coolant, the light from the upper left.
  cairo_save(cr);
  SetLight(cr, Light{8, 30, 38}, 0.7);
  cairo_rectangle(cr, x0, y0, x1 - x0, 5);
  cairo_rectangle(cr, x0, y0, 5, y1 - y0);
  cairo_fill(cr);
  cairo_restore(cr);
  // Bollards along the quay and warning marks at the mouth.
  for (double y = y0 + 24; y < y1 - 12; y += 56) {
    DrawTank(cr, x0 - 12, y, 3, kSteel, 2);
    DrawTank(cr, x1 + 4, y, 3, kSteel, 2);
  }
  cairo_save(cr);
  SetLight(cr, Light{112, 108, 70}, 0.5);
  for (double x = x0 + 4; x < x1 - 8; x += 16) cairo_rectangle(cr, x, y0 - 12, 8, 4);
  cairo_fill(cr);
  cairo_restore(cr);
}


// ---- fittings: what makes one stretch of hull unlike the next ---------------

const Light kPaleCyan{130, 205, 240};
const Light kAmberLight{240, 170, 80};

void Lamp(cairo_t* cr, double x, double y, Light c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0.5, x, y, 5);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r / 255, c.g / 255, c.b / 255, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r / 255, c.g / 255, c.b / 255, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SetLight(cr, c);
  cairo_rectangle(cr, x - 1, y - 1, 2, 2);
  cairo_fill(cr);
}

// A recess sunk into the plate: its upper and left inner walls in shadow,
// the lower and right ones catching the light.
void Recess(cairo_t* cr, double x, double y, double w, double h, Light floor) {
  // The floor in the shade of its upper wall, lighter towards the lower lip.
  cairo_pattern_t* shade = cairo_pattern_create_linear(x, y, x + 0.3 * w, y + h);
  for (auto [t, k] : {std::pair{0.0, 0.55}, std::pair{1.0, 1.35}}) {
    const Light c = floor * k;
    cairo_pattern_add_color_stop_rgb(shade, t, c.r / 255, c.g / 255, c.b / 255);
  }
  cairo_set_source(cr, shade);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  SetLight(cr, Light{18, 22, 36}, 0.85);
  cairo_rectangle(cr, x, y, w, 2);
  cairo_rectangle(cr, x, y, 2, h);
  cairo_fill(cr);
  SetLight(cr, kPlateLight, 0.9);
  cairo_rectangle(cr, x, y + h - 1, w, 1);
  cairo_rectangle(cr, x + w - 1, y, 1, h);
  cairo_fill(cr);
}

// One plate's fitting, chosen by kind; (x, y) is the plate's corner.
void Fitting(cairo_t* cr, int kind, double x, double y, Rng& rng) {
  const double p = kPlate;
  cairo_save(cr);
  switch (kind) {
    case 0: {  // split into four panels
      cairo_set_line_width(cr, 1);
      SetLight(cr, kSeamLine, 0.8);
      cairo_move_to(cr, x + p / 2 + 0.5, y + 4);
      cairo_line_to(cr, x + p / 2 + 0.5, y + p - 4);
      cairo_move_to(cr, x + 4, y + p / 2 + 0.5);
      cairo_line_to(cr, x + p - 4, y + p / 2 + 0.5);
      cairo_stroke(cr);
      SetLight(cr, Shade(kPlateDark, 0.95), 0.6);
      const int q = rng.Below(4);
      cairo_rectangle(cr, x + 5 + (q % 2) * (p / 2 - 3), y + 5 + (q / 2) * (p / 2 - 3), p / 2 - 8, p / 2 - 8);
      cairo_fill(cr);
      break;
    }
    case 1:  // a recessed cover with its bolts
      Recess(cr, x + 10, y + 10, p - 20, p - 20, Shade(kPlateDark, 0.9));
      SetLight(cr, Shade(kSteel, 0.95));
      for (double bx : {x + 14, x + p - 16})
        for (double by : {y + 14, y + p - 16}) cairo_rectangle(cr, bx, by, 2, 2);
      cairo_fill(cr);
      break;
    case 2:  // a grille
      Vent(cr, x + 12, y + 14, p - 24, p - 28);
      break;
    case 3: {  // radiator fins across the plate
      cairo_set_line_width(cr, 2);
      for (double fy = y + 10; fy < y + p - 8; fy += 5) {
        SetLight(cr, Shade(kPlateLight, 1.1));
        cairo_move_to(cr, x + 8, fy);
        cairo_line_to(cr, x + p - 8, fy);
        cairo_stroke(cr);
        SetLight(cr, Light{24, 30, 46});
        cairo_move_to(cr, x + 8, fy + 2);
        cairo_line_to(cr, x + p - 8, fy + 2);
        cairo_stroke(cr);
      }
      break;
    }
    case 4: {  // a light cluster on a raised housing
      DrawBlock(cr, x + 18, y + 22, p - 36, 20, kSteel, 2);
      const Light c = rng.Below(3) == 0 ? kAmberLight : kPaleCyan;
      for (int i = 0; i < 3; ++i) Lamp(cr, x + 24 + i * 8, y + 32, c);
      break;
    }
    case 5: {  // a service channel across the plate, a strip light down in it
      Recess(cr, x + 3, y + p / 2 - 6, p - 6, 12, Light{26, 32, 50});
      SetLight(cr, kPaleCyan, 0.85);
      cairo_rectangle(cr, x + 8, y + p / 2 - 0.5, p - 16, 1.5);
      cairo_fill(cr);
      break;
    }
    case 6: {  // a hatch with its warning band
      Hatch(cr, x + p / 2, y + p / 2, 9);
      break;
    }
    default:  // a plain plate, only a maker's stencil
      SetLight(cr, kPlateLight, 0.5);
      for (int i = 0; i < 4; ++i) cairo_rectangle(cr, x + 8 + i * 5, y + p - 12, 3, 4);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

// The fittings of a pair's interior plates (the seam row of plates stays
// plain), except on the plates `keep_clear` names.
void Fittings(cairo_t* cr, uint32_t seed, const std::function<bool(double, double)>& keep_clear) {
  Rng rng(seed);
  for (int py = 1; py < kPairHeight / kPlate - 1; ++py) {
    for (int px = 0; px < kTileWidth / kPlate; ++px) {
      const double x = px * kPlate, y = py * kPlate;
      const int kind = rng.Below(9);
      if (keep_clear(x, y)) continue;
      Fitting(cr, kind, x, y, rng);
    }
  }
}

// Armoured bulkheads: raised blocks over two plates, lit along their top.
void Bulkhead(cairo_t* cr, double x, double y, double w, double h) {
  DrawBlock(cr, x, y, w, h, Shade(kSteel, 0.85), 4);
  cairo_save(cr);
  SetLight(cr, Light{120, 110, 60}, 0.55);  // hazard chevrons at the ends
  for (double cx = x + 4; cx < x + w - 6; cx += 8) {
    cairo_move_to(cr, cx, y + 3);
    cairo_line_to(cr, cx + 4, y + 3);
    cairo_line_to(cr, cx + 6, y + 7);
    cairo_line_to(cr, cx + 2, y + 7);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // Armour segments across its top, each seam lit on its far side, and a
  // bolt at each seam's foot.
  cairo_set_line_width(cr, 1);
  for (double sx = x + 16; sx < x + w - 8; sx += 16) {
    SetLight(cr, kSeamLine, 0.9);
    cairo_move_to(cr, sx + 0.5, y + 9);
    cairo_line_to(cr, sx + 0.5, y + h - 3);
    cairo_stroke(cr);
    SetLight(cr, kSteel, 0.8);
    cairo_move_to(cr, sx + 1.5, y + 9);
    cairo_line_to(cr, sx + 1.5, y + h - 3);
    cairo_stroke(cr);
    SetLight(cr, Shade(kSteel, 1.2));
    cairo_rectangle(cr, sx - 1, y + h - 6, 2, 2);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Lamp(cr, x + w / 2, y + h - 6, kPaleCyan);
}

// A long service trench running with the flight down one plate column,
// lights every plate, ending in ramps.
void ServiceTrench(cairo_t* cr, double x, double y0, double y1) {
  Recess(cr, x - 7, y0, 14, y1 - y0, Light{24, 30, 48});
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Light{60, 68, 88});
  for (double y = y0 + 6; y < y1 - 4; y += 8) {
    cairo_move_to(cr, x - 4, y + 0.5);
    cairo_line_to(cr, x + 4, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  for (double y = y0 + 16; y < y1 - 8; y += 32) Lamp(cr, x, y, kPaleCyan);
}

void OuterHull(cairo_t* cr, int variant) {
  Plating(cr, variant);
  // Each variant's long structures: a service trench down one plate column
  // and a pair of bulkheads, on plates the fittings then leave alone.
  const double trench_x = variant == 0 ? 32 : 96;
  const double trench_y[2] = {variant == 0 ? 96.0 : 512.0, variant == 0 ? 448.0 : 928.0};
  const double bulk_y[2] = {variant == 0 ? 640.0 : 128.0, variant == 0 ? 832.0 : 320.0};
  const double bulk_x[2] = {variant == 0 ? 256.0 : 0.0, variant == 0 ? 0.0 : 256.0};
  auto on = [](double x, double y, double x0, double y0, double x1, double y1) {
    return x + kPlate > x0 && x < x1 && y + kPlate > y0 && y < y1;
  };
  Fittings(cr, kSeed + 40 + uint32_t(variant), [&](double x, double y) {
    return (x >= 128 && x < 256) ||                                                  // the spine
           on(x, y, kSlip[0] - 16, kSlip[1] - 16, kSlip[2] + 8, kSlip[3] + 12) ||  // the slip
           on(x, y, trench_x - 8, trench_y[0], trench_x + 8, trench_y[1]) ||
           on(x, y, bulk_x[0], bulk_y[0], bulk_x[0] + 128, bulk_y[0] + kPlate) ||
           on(x, y, bulk_x[1], bulk_y[1], bulk_x[1] + 128, bulk_y[1] + kPlate);
  });
  ServiceTrench(cr, trench_x, trench_y[0] + 4, trench_y[1] - 4);
  for (int i = 0; i < 2; ++i) Bulkhead(cr, bulk_x[i] + 10, bulk_y[i] + 12, 108, 40);
  Spine(cr, -8, kPairHeight + 8);
  Slip(cr);
  // Sensor masts: lit steel dishes with cyan eyes, on the spine's shoulders.
  const std::vector<std::pair<double, double>> masts[2] = {{{150, 560}, {236, 860}, {150, 220}},
                                                           {{236, 600}, {150, 760}, {150, 420}}};
  for (const auto& [x, y] : masts[variant]) {
    DrawTank(cr, x, y, 9, kSteel, 6);
    Light4(cr, x - 1, y - 1, 1.6);
  }
  // Running lights along the spine.
  for (int y = 96; y < kPairHeight - 64; y += 64) {
    Light4(cr, kSpine[0] - 6, y, 1.3);
    Light4(cr, kSpine[1] + 6, y, 1.3);
  }
}

void Trench(cairo_t* cr, int variant) {
  Plating(cr, variant);
  // The trench starts high in the pair, so that the big gunboat of the
  // inner hull lies in it from its first row.
  const double top = 40, bottom = kPairHeight - kMargin - 40;
  const double x0 = 120, x1 = 264;
  Spine(cr, -8, top + 20);
  Spine(cr, bottom - 20, kPairHeight + 8);
  cairo_save(cr);
  // The trench: walls falling away to the coolant.
  Coolant(cr, x0, top, x1, bottom);
  cairo_pattern_t* wall = cairo_pattern_create_linear(x0, 0, x0 + 16, 0);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.16, 0.19, 0.28);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.1, 0.12, 0.2);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, x0, top, 16, bottom - top);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  wall = cairo_pattern_create_linear(x1 - 16, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.22, 0.27, 0.38);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.34, 0.4, 0.52);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, x1 - 16, top, 16, bottom - top);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  // Ramps where the spine dives in and climbs out.
  for (const auto& [y, h] : std::vector<std::pair<double, double>>{{top - 10, 14}, {bottom - 4, 14}}) {
    SetLight(cr, Shade(kPlateBase, 0.8));
    cairo_rectangle(cr, x0 - 4, y, x1 - x0 + 8, h);
    cairo_fill(cr);
    SetLight(cr, kSteel, 0.8);
    cairo_rectangle(cr, x0 - 4, y, x1 - x0 + 8, 2);
    cairo_fill(cr);
  }
  // Light rows down both walls, above the coolant.
  for (double y = top + 24; y < bottom - 16; y += 32) {
    Light4(cr, x0 + 9, y + 2, 1.4);
    Light4(cr, x1 - 9, y + 2, 1.4);
  }
  cairo_restore(cr);
  // Conduits along both rims, running with the flight.
  for (double x : {84.0, 96.0, 288.0, 300.0}) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 8, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.4, 0.44, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.54, 0.58, 0.66);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.23, 0.32);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, top - 30, 8, bottom - top + 60);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // The plates either side: fittings, and on each side one bulkhead whose
  // place is the variant's own.
  const double bulk_y[2] = {variant == 0 ? 256.0 : 640.0, variant == 0 ? 704.0 : 192.0};
  Fittings(cr, kSeed + 50 + uint32_t(variant), [&](double x, double y) {
    return (x >= 64 && x < 320) || (x < 64 && y == bulk_y[0]) || (x >= 320 && y == bulk_y[1]);
  });
  Bulkhead(cr, 6, bulk_y[0] + 8, 52, 48);
  Bulkhead(cr, 326, bulk_y[1] + 8, 52, 48);
}

}  // namespace

Raster DrawStage4Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  finish.grain = 2.5;
  std::vector<Raster> pairs;
  // Pairs 0 and 2 the outer hull, 1 and 3 the trench; two columns, so tile
  // 2p and 2p + 1 share a row.
  for (int variant = 0; variant < 2; ++variant) {
    pairs.push_back(DrawPair([variant](cairo_t* cr) { OuterHull(cr, variant); }, finish));
    pairs.push_back(DrawPair([variant](cairo_t* cr) { Trench(cr, variant); }, finish));
  }
  return AssembleStage(pairs, 2);
}

}  // namespace assetgen::stages
