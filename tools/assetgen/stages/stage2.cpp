// Stage 2's ground, "hibmp\stage2all.bmp": a coast, then desert, flown
// down between sandstone crags where the ground map is solid (the game
// draws them: "hibmp\stage2rock.bmp").
//
//   pair 0 (bands 0-5, the approach): a gulf of deep sea reaching in under
//          the left cliffs, a beach, a harbour mole with moored boats;
//   pair 1 (bands 6-9 and 30-31): stony desert with mesas, a highway and a
//          pipeline with its pumps;
//   pair 2 (bands 10-27 and 32 on: the fast run and the boss): open dunes,
//          the calmest ground of the stage;
//   pair 3 (bands 28-29, the slow stretch): a dry river bed, an oasis and
//          a ruined desert fort.
//
// Every pair meets the next in dunes, the stage's seam zone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5702;
constexpr double kMargin = 70;
constexpr double kRamp = 130;

const Light kSand{126, 106, 76};
const Light kSandLit{138, 118, 84};
const Light kSandShade{94, 78, 58};
const Light kRock{116, 86, 62};
const Light kWetSand{100, 92, 74};
const Light kSea{40, 62, 84};
const Light kShallow{58, 92, 100};
const Light kFoam{140, 150, 146};
const Light kScrub{82, 88, 58};
const Light kPalm{50, 74, 44};

// Dunes: crescent ripples marching across the pair, steep slip faces in
// shadow, long lit backs. The ripple count per pair is whole, so the pattern
// repeats every pair height.
class Dunes {
 public:
  Dunes()
      : warp_(4, [](double x, double y) { return PairNoise(x, y, 128, kSeed, 3); }),
        broad_(8, [](double x, double y) { return PairNoise(x, y, 256, kSeed + 1, 2); }),
        fine_(2, [](double x, double y) { return PairNoise(x, y, 16, kSeed + 2, 2); }) {}

  Light At(double x, double y) const {
    const double phase = 26.0 * y / kPairHeight + x / 90.0 + 1.6 * warp_(x, y);
    const double t = phase - std::floor(phase);
    // The back of a ripple brightens slowly to its crest, then the slip
    // face drops into shadow.
    const double lit = t < 0.78 ? t / 0.78 : 1.0 - (t - 0.78) / 0.22;
    const double face = t < 0.78 ? 0.0 : SmoothStep(0.78, 0.84, t) * SmoothStep(1.0, 0.9, t);
    Light c = MixLight(kSand, kSandLit, 0.8 * lit);
    c = MixLight(c, kSandShade, 0.75 * face);
    c = c * (1.0 + 0.08 * broad_(x, y) + 0.035 * fine_(x, y));
    return c;
  }

 private:
  Field warp_, broad_, fine_;
};

const EdgeWallStyle kWallStyle = [] {
  EdgeWallStyle s;
  s.top = Light{128, 96, 70};
  s.face_lit = Light{158, 120, 88};
  s.face_dark = Light{66, 48, 38};
  s.shadow = Light{56, 42, 30};
  s.growth = Light{88, 86, 56};
  s.growth_amount = 0.35;
  s.scree = Light{136, 108, 78};
  s.seed = kSeed + 40;
  return s;
}();

void DrawPalm(cairo_t* cr, double x, double y, double r, uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  const int leaves = 6 + rng.Below(3);
  const double turn = rng.Uniform(0, 2 * M_PI);
  for (int pass = 0; pass < 2; ++pass) {
    const double dx = pass == 0 ? r * 0.5 : 0, dy = pass == 0 ? r * 0.5 : 0;
    for (int i = 0; i < leaves; ++i) {
      const double a = turn + i * 2 * M_PI / leaves + rng.Uniform(-0.2, 0.2);
      const double len = r * rng.Uniform(0.8, 1.1);
      cairo_move_to(cr, x + dx, y + dy);
      cairo_curve_to(cr, x + dx + std::cos(a - 0.3) * len * 0.5, y + dy + std::sin(a - 0.3) * len * 0.5,
                     x + dx + std::cos(a) * len * 0.9, y + dy + std::sin(a) * len * 0.9,
                     x + dx + std::cos(a) * len, y + dy + std::sin(a) * len);
      cairo_curve_to(cr, x + dx + std::cos(a + 0.25) * len * 0.6, y + dy + std::sin(a + 0.25) * len * 0.6,
                     x + dx + std::cos(a + 0.2) * len * 0.3, y + dy + std::sin(a + 0.2) * len * 0.3, x + dx,
                     y + dy);
    }
    if (pass == 0) {
      SetLight(cr, Light{40, 32, 22}, 0.4);
    } else {
      SetLight(cr, kPalm);
    }
    cairo_fill(cr);
  }
  SetLight(cr, Shade(kPalm, 1.5), 0.7);
  cairo_arc(cr, x - r * 0.15, y - r * 0.15, r * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A mesa: a raised rock table with a lit rim and a long shadow.
void DrawMesa(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed) {
  Rng rng(seed);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * M_PI / 14;
    const double k = rng.Uniform(0.8, 1.1);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  auto outline = [&](double dx, double dy) {
    cairo_move_to(cr, pts[0].first + dx, pts[0].second + dy);
    for (const auto& p : pts) cairo_line_to(cr, p.first + dx, p.second + dy);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  outline(7, 7);
  SetLight(cr, Light{40, 30, 22}, 0.4);
  cairo_fill(cr);
  outline(2.5, 2.5);
  SetLight(cr, Shade(kRock, 0.6));
  cairo_fill(cr);
  outline(0, 0);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgb(p, 0, kRock.r * 1.2 / 255, kRock.g * 1.2 / 255, kRock.b * 1.2 / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, kRock.r * 0.9 / 255, kRock.g * 0.9 / 255, kRock.b * 0.9 / 255);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(kRock, 1.35), 0.6);
  cairo_stroke(cr);
  // Strata rings on the table.
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(kRock, 0.75), 0.5);
  for (double k : {0.7, 0.45}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -cx, -cy);
    outline(0, 0);
    cairo_restore(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// ---- the pairs -------------------------------------------------------------

void Coast(cairo_t* cr, const Dunes& dunes, const EdgeWallStyle& walls) {
  // The coastline: how far the sea reaches in from the left at height y.
  const Field wobble(8, [](double x, double y) { return PairNoise(x, y, 64, kSeed + 10, 3); });
  auto coast = [&](double y) {
    return InteriorWeight(y, kMargin + 10, 240) * (236 + 26 * std::sin(y * 2 * M_PI * 2 / kPairHeight)) - 16;
  };
  const Field swell(2, [](double x, double y) { return PairNoise(x, y, 16, kSeed + 11, 2); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const double shore = coast(y) + 10 * wobble(x, y);
    const double into_sea = shore - x;  // > 0 at sea
    if (into_sea < -14) return dunes.At(x, y);
    if (into_sea < 0) return MixLight(kWetSand, dunes.At(x, y), SmoothStep(-4, -14, into_sea));
    const double deep = SmoothStep(4, 70, into_sea);
    Light water = MixLight(kShallow, kSea, deep);
    return water * (1.0 + 0.06 * swell(x, y));
  });
  film.Paint(cr);
  // Surf lines along the shore.
  cairo_save(cr);
  cairo_set_line_width(cr, 1.4);
  for (int line = 0; line < 3; ++line) {
    const double off = 3 + line * 7;
    bool open = false;
    for (int y = int(kMargin); y <= kPairHeight - int(kMargin); y += 3) {
      const double shore = coast(y) + 10 * wobble(coast(y), y);
      if (shore < 20) {
        open = false;
        continue;
      }
      if (!open) {
        cairo_move_to(cr, shore - off, y);
        open = true;
      } else {
        cairo_line_to(cr, shore - off - 2 * std::sin(y * 0.09 + line), y);
      }
    }
    SetLight(cr, kFoam, 0.45 - 0.12 * line);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The harbour: a mole running out into the gulf, boats along it.
  DrawBlock(cr, 150, 470, 140, 12, Light{112, 108, 100}, 3);
  DrawBlock(cr, 150, 482, 12, 70, Light{112, 108, 100}, 3);
  for (int i = 0; i < 4; ++i) {
    const double bx = 172 + i * 28.0;
    DrawBlock(cr, bx, 496, 9, 22, Light{120, 118, 112}, 2);
    DrawBlock(cr, bx + 2, 502, 5, 7, Light{80, 96, 110}, 1);
  }
  DrawBlock(cr, 206, 430, 22, 12, Light{130, 120, 100}, 2);  // a freighter at anchor
  DrawBlock(cr, 90, 640, 8, 20, Light{116, 112, 104}, 2);
  // Warehouses on the quay.
  for (int i = 0; i < 3; ++i) DrawBlock(cr, 296, 400 + i * 34.0, 30, 24, Light{118, 98, 78}, 3);
  RoadStyle track;
  track.width = 6;
  track.surface = Light{100, 92, 76};
  track.verge = Light{90, 78, 58};
  track.verge_width = 1;
  DrawRoad(cr, {{311, 220}, {311, 390}, {300, 500}, {310, 700}, {300, 820}}, track);
  PaintVerges(cr, walls);
}

void StonyDesert(cairo_t* cr, const Dunes& dunes, const EdgeWallStyle& walls) {
  const Field stones(2, [](double x, double y) { return PairNoise(x, y, 8, kSeed + 20, 2); });
  const Field flats(8, [](double x, double y) { return PairNoise(x, y, 64, kSeed + 21, 2); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const double w = InteriorWeight(y, kMargin, kRamp);
    // Gravel plains between the dunes.
    const double flat = w * SmoothStep(-0.1, 0.2, flats(x, y) + 0.1);
    const Light gravel = MixLight(Light{122, 106, 82}, Light{108, 92, 70}, 0.5 + 0.5 * stones(x, y));
    return MixLight(dunes.At(x, y), gravel, flat);
  });
  film.Paint(cr);
  RoadStyle highway;
  highway.width = 12;
  highway.surface = Light{66, 64, 62};
  highway.verge = Light{104, 92, 72};
  highway.verge_width = 2;
  highway.dash = 8;
  highway.line = Light{150, 140, 110};
  DrawRoad(cr, {{60, 140}, {120, 300}, {210, 430}, {230, 600}, {170, 760}, {110, 890}}, highway);
  // The pipeline on its supports, and pumps along it.
  cairo_save(cr);
  SetLight(cr, Light{40, 30, 22}, 0.35);
  cairo_rectangle(cr, 283, 120, 4, 790);
  cairo_fill(cr);
  SetLight(cr, Light{108, 110, 112});
  cairo_rectangle(cr, 280, 116, 4, 790);
  cairo_fill(cr);
  SetLight(cr, Light{140, 140, 136}, 0.8);
  cairo_rectangle(cr, 280, 116, 1, 790);
  cairo_fill(cr);
  cairo_restore(cr);
  for (double y : {200.0, 480.0, 760.0}) {
    DrawBlock(cr, 292, y, 18, 12, Light{104, 96, 84}, 3);
    DrawTank(cr, 318, y + 6, 6, Light{118, 112, 100}, 3);
  }
  DrawMesa(cr, 110, 560, 44, 30, kSeed + 22);
  DrawMesa(cr, 300, 330, 26, 20, kSeed + 23);
  DrawMesa(cr, 90, 230, 20, 16, kSeed + 24);
  DrawMesa(cr, 310, 640, 18, 26, kSeed + 25);
  PaintVerges(cr, walls);
}

void OpenDunes(cairo_t* cr, const Dunes& dunes, const EdgeWallStyle& walls) {
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return dunes.At(x, y); });
  film.Paint(cr);
  // A few wind-worn rocks and a caravan track, so the eye can tell the
  // ground is moving.
  DrawMesa(cr, 120, 300, 10, 7, kSeed + 30);
  DrawMesa(cr, 270, 660, 12, 9, kSeed + 31);
  DrawMesa(cr, 200, 860, 7, 6, kSeed + 32);
  cairo_save(cr);
  const double dashes[2] = {3, 4};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1);
  SetLight(cr, kSandShade, 0.6);
  TracePath(cr, {{70, 150}, {140, 380}, {190, 520}, {170, 700}, {240, 880}}, true);
  cairo_stroke(cr);
  cairo_restore(cr);
  PaintVerges(cr, walls);
}

void Oasis(cairo_t* cr, const Dunes& dunes, const EdgeWallStyle& walls) {
  // The wadi winds down the pair; the oasis pools in its bend.
  auto wadi = [](double y) { return 200 + 70 * std::sin(y * 2 * M_PI / kPairHeight * 1.5 + 0.4); };
  const Field cracks(2, [](double x, double y) { return PairNoise(x, y, 8, kSeed + 40, 2); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const double w = InteriorWeight(y, kMargin, kRamp);
    const double d = std::abs(x - wadi(y));
    const double bed = w * SmoothStep(34, 22, d);
    const Light dry = MixLight(Light{132, 118, 92}, Light{110, 98, 78}, 0.5 + 0.6 * cracks(x, y));
    Light c = MixLight(dunes.At(x, y), dry, bed);
    const double green = w * SmoothStep(60, 36, std::hypot(x - wadi(500), (y - 500) * 0.6));
    return MixLight(c, kScrub, 0.8 * green);
  });
  film.Paint(cr);
  // The pool.
  cairo_save(cr);
  cairo_translate(cr, wadi(500), 500);
  cairo_scale(cr, 1.0, 0.7);
  cairo_arc(cr, 0, 0, 26, 0, 2 * M_PI);
  cairo_restore(cr);
  SetLight(cr, kShallow);
  cairo_fill(cr);
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2.4;
    DrawPalm(cr, wadi(500) + std::cos(a) * (34 + 6 * (i % 3)), 500 + std::sin(a) * (28 + 5 * (i % 2)), 8,
             kSeed + 50 + uint32_t(i));
  }
  // The fort: four walls with corner towers, half fallen.
  const double fx = 70, fy = 640, fs = 90;
  const Light stone{124, 102, 78};
  DrawBlock(cr, fx, fy, fs, 8, stone, 4);
  DrawBlock(cr, fx, fy, 8, fs, stone, 4);
  DrawBlock(cr, fx + fs - 8, fy, 8, fs * 0.55, stone, 4);
  DrawBlock(cr, fx, fy + fs - 8, fs * 0.6, 8, stone, 4);
  for (const auto& [tx, ty] : std::vector<std::pair<double, double>>{
           {fx - 5, fy - 5}, {fx + fs - 11, fy - 5}, {fx - 5, fy + fs - 11}}) {
    DrawBlock(cr, tx, ty, 16, 16, Shade(stone, 1.05), 6);
  }
  DrawBlock(cr, fx + 30, fy + 30, 26, 22, Shade(stone, 0.95), 3);
  DrawCrater(cr, fx + fs - 6, fy + fs - 6, 9, kSand);
  PaintVerges(cr, walls);
}

}  // namespace

Raster DrawStage2Terrain() {
  const Dunes dunes;
  Finish finish;
  finish.grain_seed = kSeed;
  std::vector<Raster> pairs;
  pairs.push_back(DrawPair([&](cairo_t* cr) { Coast(cr, dunes, kWallStyle); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { StonyDesert(cr, dunes, kWallStyle); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { OpenDunes(cr, dunes, kWallStyle); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Oasis(cr, dunes, kWallStyle); }, finish));
  return AssembleStage(pairs, 4);
}

Raster DrawStage2Rock() { return DrawEdgeRocks(kWallStyle); }

}  // namespace assetgen::stages
