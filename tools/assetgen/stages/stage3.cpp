// Stage 3's ground, "hibmp\stage3all.bmp": the floor of a ruined city at
// night, one pair that repeats for the whole stage. The standing ruins are
// not here: they are the band layer drawn over this floor (stages/bands.cpp),
// which moves with the ground map; this floor is what is left at street
// level between them: a boulevard with its median, side streets under the
// ruins, blocks of rubble and burnt-out floors, craters, wrecked cars, and a
// few signs still glowing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5703;

const Light kAsphalt{44, 52, 62};
const Light kAsphaltWorn{54, 62, 70};
const Light kKerb{74, 82, 92};
const Light kRubble{76, 76, 82};
const Light kRubbleDark{52, 54, 62};
const Light kFloor{60, 66, 76};
const Light kTeal{54, 112, 114};
const Light kMagenta{118, 62, 112};

// The street plan across the pair: side streets under the ruins, the
// boulevard in the middle, cross streets every quarter pair.
constexpr double kSideStreet[2][2] = {{40, 66}, {318, 344}};
constexpr double kBoulevard[2] = {150, 234};
constexpr double kCrossStreet = 22;  // width; centred on y = 128 + 256 k

bool OnStreet(double x, double y) {
  for (const auto& s : kSideStreet) {
    if (x >= s[0] && x < s[1]) return true;
  }
  if (x >= kBoulevard[0] && x < kBoulevard[1]) return true;
  double fy = std::fmod(y - 128, 256.0);
  if (fy < 0) fy += 256;
  return fy < kCrossStreet / 2 || fy > 256 - kCrossStreet / 2;
}

void Floor(cairo_t* cr) {
  const Field rubble(2, [](double x, double y) { return PairNoise(x, y, 8, kSeed, 3, 0.6); });
  const Field broad(8, [](double x, double y) { return PairNoise(x, y, 64, kSeed + 1, 3); });
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const double b = broad(x, y);
    if (OnStreet(x, y)) return MixLight(kAsphalt, kAsphaltWorn, std::clamp(0.5 + b, 0.0, 1.0));
    const double r = rubble(x, y);
    Light c = MixLight(kRubbleDark, kRubble, std::clamp(0.5 + 0.9 * r, 0.0, 1.0));
    return MixLight(c, kFloor, SmoothStep(0.0, 0.4, b) * 0.6);
  });
  film.Paint(cr);

  Rng rng(kSeed + 2);
  // Kerbs along every street.
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  SetLight(cr, kKerb, 0.8);
  for (const auto& s : kSideStreet) {
    for (double x : {s[0], s[1]}) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, kPairHeight);
    }
  }
  for (double x : {kBoulevard[0], kBoulevard[1]}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kPairHeight);
  }
  for (int k = 0; k < 4; ++k) {
    for (double e : {-kCrossStreet / 2, kCrossStreet / 2}) {
      const double y = 128 + 256 * k + e;
      for (const auto& seg : std::vector<std::pair<double, double>>{
               {0, kSideStreet[0][0]}, {kSideStreet[0][1], kBoulevard[0]},
               {kBoulevard[1], kSideStreet[1][0]}, {kSideStreet[1][1], kTileWidth}}) {
        cairo_move_to(cr, seg.first, y);
        cairo_line_to(cr, seg.second, y);
      }
    }
  }
  cairo_stroke(cr);
  // The boulevard's median with its dead trees, and lane marks half worn away.
  const double mid = (kBoulevard[0] + kBoulevard[1]) / 2;
  SetLight(cr, Light{62, 68, 66});
  cairo_rectangle(cr, mid - 5, 0, 10, kPairHeight);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  SetLight(cr, kKerb, 0.9);
  cairo_rectangle(cr, mid - 5.5, -1, 11, kPairHeight + 2);
  cairo_stroke(cr);
  for (int y = 16; y < kPairHeight; y += 32) {
    SetLight(cr, Light{44, 50, 46});
    cairo_arc(cr, mid + 1, y + 1, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    SetLight(cr, Light{74, 78, 70});
    cairo_arc(cr, mid, y, 3, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  const double dashes[2] = {10, 14};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 1.2);
  SetLight(cr, Light{104, 108, 100}, 0.35);
  for (double x : {kBoulevard[0] + 21.0, kBoulevard[1] - 21.0}) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, kPairHeight);
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  // Street lamps along the boulevard, some still lit: a cold pool of light
  // on the road under each.
  for (int k = 0; k < 8; ++k) {
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? kBoulevard[0] + 3 : kBoulevard[1] - 3;
      const double y = 64 + 128 * k + (side ? 64 : 0);
      const bool lit = rng.Below(5) < 3;
      Wrapped(cr, [&] {
        if (lit) {
          cairo_pattern_t* pool = cairo_pattern_create_radial(x, y, 2, x, y, 26);
          cairo_pattern_add_color_stop_rgba(pool, 0, 0.5, 0.62, 0.66, 0.22);
          cairo_pattern_add_color_stop_rgba(pool, 1, 0.5, 0.62, 0.66, 0);
          cairo_set_source(cr, pool);
          cairo_arc(cr, x, y, 26, 0, 2 * M_PI);
          cairo_fill(cr);
          cairo_pattern_destroy(pool);
        }
        SetLight(cr, Light{28, 30, 36});
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        cairo_fill(cr);
        SetLight(cr, lit ? Light{170, 200, 200} : Light{70, 74, 80});
        cairo_arc(cr, x - 0.5, y - 0.5, 1.2, 0, 2 * M_PI);
        cairo_fill(cr);
      });
    }
  }

  // In the blocks: burnt-out floors, fallen slabs and craters.
  const double block_x[2][2] = {{kSideStreet[0][1] + 6, kBoulevard[0] - 6},
                                {kBoulevard[1] + 6, kSideStreet[1][0] - 6}};
  for (int k = 0; k < 4; ++k) {
    const double y0 = 128 + 256 * k + kCrossStreet / 2 + 6;
    const double y1 = y0 + 256 - kCrossStreet - 12;
    for (int side = 0; side < 2; ++side) {
      const double x0 = block_x[side][0], x1 = block_x[side][1];
      // The footprint of what stood here: a scorched floor slab; slabs
      // fallen across the rubble; a crater. Every random pick is made
      // before drawing, since a wrapped drawing runs three times.
      const double fx = x0 + rng.Uniform(0, 10), fy = y0 + rng.Uniform(4, 30);
      const double fw = (x1 - x0) - rng.Uniform(8, 24), fh = rng.Uniform(90, 150);
      struct Slab {
        double x, y, a, w, h;
      } slabs[3];
      for (Slab& sl : slabs) {
        sl = {rng.Uniform(x0 + 8, x1 - 8), rng.Uniform(fy + fh + 8, y1 - 8), rng.Uniform(-0.6, 0.6),
              rng.Uniform(10, 24), rng.Uniform(6, 12)};
      }
      const double cx = rng.Uniform(x0 + 12, x1 - 12), cy = rng.Uniform(y0 + 20, y1 - 20);
      const double cr_r = rng.Uniform(5, 9);
      Wrapped(cr, [&] {
        SetLight(cr, Shade(kFloor, 0.85));
        cairo_rectangle(cr, fx, fy, fw, fh);
        cairo_fill(cr);
        SetLight(cr, Shade(kFloor, 0.6), 0.8);
        for (double gx = fx + 12; gx < fx + fw; gx += 12) {  // column stumps
          for (double gy = fy + 12; gy < fy + fh; gy += 16) cairo_rectangle(cr, gx - 1.5, gy - 1.5, 3, 3);
        }
        cairo_fill(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(fx + fw * 0.4, fy + fh * 0.5, 2, fx + fw * 0.4,
                                                         fy + fh * 0.5, fw * 0.6);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.1, 0.12, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.1, 0.12, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, fx, fy, fw, fh);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (const Slab& sl : slabs) {
          cairo_save(cr);
          cairo_translate(cr, sl.x, sl.y);
          cairo_rotate(cr, sl.a);
          SetLight(cr, Light{20, 22, 26}, 0.4);
          cairo_rectangle(cr, -sl.w / 2 + 2, -sl.h / 2 + 2, sl.w, sl.h);
          cairo_fill(cr);
          SetLight(cr, Light{88, 90, 94});
          cairo_rectangle(cr, -sl.w / 2, -sl.h / 2, sl.w, sl.h);
          cairo_fill(cr);
          cairo_restore(cr);
        }
        DrawCrater(cr, cx, cy, cr_r, kRubble);
      });
    }
  }

  // Wrecked cars on the streets, one or two to a stretch, askew.
  for (int i = 0; i < 16; ++i) {
    const int lane = rng.Below(4);
    const double x = lane == 0 ? rng.Uniform(44, 62)
                   : lane == 1 ? rng.Uniform(318, 340)
                               : rng.Uniform(kBoulevard[0] + 8, kBoulevard[1] - 8);
    if (std::abs(x - mid) < 10) continue;
    const double y = rng.Uniform(0, kPairHeight);
    const double a = rng.Uniform(-0.5, 0.5) + (rng.Below(4) == 0 ? M_PI / 2 : 0);
    const Light body = rng.Below(2) ? Light{70, 62, 60} : Light{62, 66, 74};
    Wrapped(cr, [&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a);
      SetLight(cr, Light{18, 18, 22}, 0.45);
      cairo_rectangle(cr, -3, -6, 8, 14);
      cairo_fill(cr);
      SetLight(cr, body);
      cairo_rectangle(cr, -4, -7, 8, 14);
      cairo_fill(cr);
      SetLight(cr, Shade(body, 0.55));
      cairo_rectangle(cr, -3, -3, 6, 6);
      cairo_fill(cr);
      cairo_restore(cr);
    });
  }

  // Puddles catching what light there is, and the last signs still lit.
  for (int i = 0; i < 10; ++i) {
    const double x = rng.Uniform(kBoulevard[0] + 6, kBoulevard[1] - 6);
    const double y = rng.Uniform(0, kPairHeight);
    const double r = rng.Uniform(4, 9);
    Wrapped(cr, [&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1.0, 0.6);
      cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
      cairo_restore(cr);
      SetLight(cr, Light{46, 70, 78}, 0.85);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 9; ++i) {
    const int side = i % 2;
    const double x = side == 0 ? rng.Uniform(72, 140) : rng.Uniform(244, 312);
    const double y = rng.Uniform(0, kPairHeight);
    const Light neon = rng.Below(3) == 0 ? kMagenta : kTeal;
    const bool upright = rng.Below(2) == 0;
    Wrapped(cr, [&] {
      cairo_save(cr);
      cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 1, x, y, 14);
      cairo_pattern_add_color_stop_rgba(glow, 0, neon.r / 255, neon.g / 255, neon.b / 255, 0.35);
      cairo_pattern_add_color_stop_rgba(glow, 1, neon.r / 255, neon.g / 255, neon.b / 255, 0);
      cairo_set_source(cr, glow);
      cairo_arc(cr, x, y, 14, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_pattern_destroy(glow);
      SetLight(cr, Shade(neon, 1.25));
      if (upright) {
        cairo_rectangle(cr, x - 1.5, y - 6, 3, 12);
      } else {
        cairo_rectangle(cr, x - 6, y - 1.5, 12, 3);
      }
      cairo_fill(cr);
      cairo_restore(cr);
    });
  }
}

}  // namespace

Raster DrawStage3Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  finish.grain = 3.5;
  std::vector<Raster> pairs;
  pairs.push_back(DrawPair(Floor, finish));
  return AssembleStage(pairs, 1);
}

}  // namespace assetgen::stages
