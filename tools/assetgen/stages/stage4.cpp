// Stage 4's ground, "hibmp\stage4all.bmp": the hull of an orbital fortress,
// deep blue plate under steel, picked out by cyan lights.
//
//   pair 0 (bands 0-19): the outer hull: plates, vents, hatches and sensor
//          masts either side of the spine conduit, and a flooded docking
//          slip where the gunboats float;
//   pair 1 (bands 20 on: the fast run and the boss): the spine opens into a
//          deep trench flooded with coolant, lights along its walls,
//          conduits running with the flight so the speed shows.
//
// The slip and the trench are where the stage's gunboats sit, so their
// coolant is the one teal of the hull: the stage's tests find the water by
// that colour.
//
// Both pairs meet in plain plating with the spine conduit running through.
#include <algorithm>
#include <cmath>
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

// One tone per plate, so the hull reads as separate plates.
double PlateTone(int px, int py) {
  const uint32_t h = Hash3(uint32_t(px), uint32_t((py % (kPairHeight / kPlate) + 16) % 16), kSeed);
  return (h & 0xFF) / 255.0;
}

void Plating(cairo_t* cr) {
  const Field wear(4, [](double x, double y) { return PairNoise(x, y, 32, kSeed + 1, 3); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const int px = int(std::floor(x / kPlate)), py = int(std::floor(y / kPlate));
    const double tone = PlateTone(px, py);
    Light c = MixLight(kPlateDark, kPlateLight, 0.25 + 0.5 * tone);
    // Each plate is lit a little more at its upper left.
    const double fx = x / kPlate - px, fy = y / kPlate - py;
    c = c * (1.0 + 0.08 * (0.5 - 0.5 * (fx + fy)));
    return c * (1.0 + 0.05 * wear(x, y));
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

void OuterHull(cairo_t* cr) {
  Plating(cr);
  Spine(cr, -8, kPairHeight + 8);
  // Vents and hatches in the plates either side.
  for (int i = 0; i < 5; ++i) {
    Vent(cr, 80, 150 + i * 160.0, 40, 22);
    const double y = 230 + i * 150.0;
    if (y > kSlip[3] + 12) Vent(cr, 270, y, 28, 34);
  }
  Hatch(cr, 110, 330, 14);
  Hatch(cr, 300, 600, 12);
  Hatch(cr, 100, 780, 10);
  Slip(cr);
  // Sensor masts: lit steel dishes with cyan eyes.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{70, 560}, {320, 860}, {60, 220}}) {
    DrawTank(cr, x, y, 9, kSteel, 6);
    Light4(cr, x - 1, y - 1, 1.6);
  }
  // Running lights along the spine.
  for (int y = 96; y < kPairHeight - 64; y += 64) {
    Light4(cr, kSpine[0] - 6, y, 1.3);
    Light4(cr, kSpine[1] + 6, y, 1.3);
  }
}

void Trench(cairo_t* cr) {
  Plating(cr);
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
  for (double y = top; y < bottom; y += 96) {
    Vent(cr, 30, y + 20, 30, 40);
    Vent(cr, 326, y + 60, 30, 40);
  }
}

}  // namespace

Raster DrawStage4Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  finish.grain = 2.5;
  std::vector<Raster> pairs;
  pairs.push_back(DrawPair(OuterHull, finish));
  pairs.push_back(DrawPair(Trench, finish));
  return AssembleStage(pairs, 2);
}

}  // namespace assetgen::stages
