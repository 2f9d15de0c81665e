// Stage 5's ground, "hibmp\stage5all.bmp": the red nebula, banks of crimson
// and violet gas over the dark, and what drifts in it.
//
//   pair 0 (bands 0-7 and 16-22): gas banks and rock debris. Its middle is
//          a rift of open space: tile 0's top edge is where the terrain ends
//          for good (band 22 is the last one drawn, with nothing above it),
//          so it must fade to the dark there;
//   pair 1 (bands 8-9): violet crystal shards growing out of the gas;
//   pair 2 (bands 10-13): the bones of something vast: a ribbed spine and
//          its plates, pale under the red light;
//   pair 3 (bands 14-15): drifting rock islands split by glowing fissures.
//
// Every pair meets the next in dense gas, the stage's seam zone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"

namespace assetgen::stages {
namespace {

constexpr uint32_t kSeed = 0x5705;
constexpr double kMargin = 70;
constexpr double kRamp = 130;
constexpr double kRiftCore = 24;  // half height of the see-through middle of pair 0

const Light kSpace{8, 8, 12};
const Light kCrimson{112, 40, 58};
const Light kRose{138, 70, 84};
const Light kViolet{84, 50, 112};
const Light kDeep{44, 22, 46};

class Nebula {
 public:
  Nebula()
      : density_(4, [](double x, double y) { return PairNoise(x, y, 128, kSeed, 4, 0.55); }),
        filament_(2, [](double x, double y) {
          // Ridges of noise sharpened into threads (the sixth power).
          const double r = 1.0 - std::abs(PairNoise(x, y, 64, kSeed + 1, 3, 0.5));
          return r * r * r * r * r * r;
        }),
        hue_(8, [](double x, double y) { return PairNoise(x, y, 256, kSeed + 2, 2); }),
        fine_(2, [](double x, double y) { return PairNoise(x, y, 16, kSeed + 3, 2); }) {}

  // `thin` (0..1) clears the gas towards open space.
  Light At(double x, double y, double thin) const {
    const double d = std::clamp(0.62 + 0.7 * density_(x, y) - thin, 0.0, 1.0);
    const double f = filament_(x, y);
    const double h = std::clamp(0.5 + 0.9 * hue_(x, y), 0.0, 1.0);
    const Light gas = MixLight(kCrimson, kViolet, h) * (1.0 + 0.06 * fine_(x, y));
    Light c = MixLight(kDeep, gas, SmoothStep(0.1, 0.75, d));
    c = MixLight(c, kRose, 0.55 * f * SmoothStep(0.2, 0.6, d));
    return MixLight(kSpace, c, SmoothStep(0.0, 0.25, d));
  }

 private:
  Field density_, filament_, hue_, fine_;
};

// Faint stars in the dark between the banks, kept off the rows near the
// rift's middle, where the terrain finally ends.
void FaintStars(cairo_t* cr, const Nebula& nebula, double thin_at_rift, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 160; ++i) {
    const double x = rng.Uniform(2, kTileWidth - 2), y = rng.Uniform(0, kPairHeight);
    const double b = rng.Uniform(0.15, 0.5);
    if (std::abs(y - 512) < kRiftCore + 40) continue;
    const Light here = nebula.At(x, y, thin_at_rift * SmoothStep(260, 40, std::abs(y - 512)));
    if (here.r + here.g + here.b > 3 * 30) continue;  // only where it is dark
    SetLight(cr, Light{200, 190, 220}, b);
    cairo_rectangle(cr, std::floor(x), std::floor(y), 1, 1);
    cairo_fill(cr);
  }
}

void DrawRock(cairo_t* cr, double cx, double cy, double r, uint32_t seed, Light rock) {
  Rng rng(seed);
  std::vector<std::pair<double, double>> pts;
  const int n = 9 + rng.Below(4);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n;
    const double k = rng.Uniform(0.7, 1.1);
    pts.push_back({cx + std::cos(a) * r * k, cy + std::sin(a) * r * k});
  }
  auto outline = [&](double dx, double dy) {
    cairo_move_to(cr, pts[0].first + dx, pts[0].second + dy);
    for (const auto& p : pts) cairo_line_to(cr, p.first + dx, p.second + dy);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  outline(r * 0.25, r * 0.25);
  SetLight(cr, Light{6, 4, 10}, 0.5);
  cairo_fill(cr);
  outline(0, 0);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgb(p, 0, rock.r * 1.45 / 255, rock.g * 1.3 / 255, rock.b * 1.3 / 255);
  cairo_pattern_add_color_stop_rgb(p, 0.5, rock.r / 255, rock.g / 255, rock.b / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, rock.r * 0.45 / 255, rock.g * 0.45 / 255, rock.b * 0.5 / 255);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Light{14, 10, 18}, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- the pairs -------------------------------------------------------------

void GasBanks(cairo_t* cr, const Nebula& nebula) {
  // The rift: the gas thins to nothing towards the pair's middle, so the
  // top of tile 0 is open space.
  auto thin = [](double y) { return 1.4 * SmoothStep(300, 40, std::abs(y - 512)); };
  // Towards the see-through core the dark deepens to nearly nothing, so
  // there is no step where the tile stops.
  const Film film(0, kTileWidth, 2, [&](double x, double y) {
    const double fade = SmoothStep(kRiftCore, kRiftCore + 48, std::abs(y - 512));
    return MixLight(Light{1, 1, 1.5}, nebula.At(x, y, thin(y)), fade);
  });
  film.Paint(cr);
  FaintStars(cr, nebula, 1.4, kSeed + 10);
  // Its core is see-through: exactly the black the screen shows above the
  // last band, so the end of the terrain has no edge.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 0, 512 - kRiftCore, kTileWidth, 2 * kRiftCore);
  cairo_fill(cr);
  cairo_restore(cr);
  Rng rng(kSeed + 11);
  for (int i = 0; i < 14; ++i) {
    const double y = rng.Uniform(kMargin + 20, kPairHeight - kMargin - 20);
    const double x = rng.Uniform(50, kTileWidth - 50);
    const double r = rng.Uniform(4, 13);
    if (std::abs(y - 512) < r + 10) continue;
    DrawRock(cr, x, y, r, kSeed + 20 + uint32_t(i), Light{86, 64, 70});
  }
}

void Crystals(cairo_t* cr, const Nebula& nebula) {
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return nebula.At(x, y, 0); });
  film.Paint(cr);
  Rng rng(kSeed + 30);
  struct Cluster {
    double x, y, size;
  };
  const Cluster clusters[] = {{110, 230, 62}, {290, 380, 52}, {160, 580, 70}, {300, 770, 48}, {100, 830, 40}};
  for (const Cluster& c : clusters) {
    const int shards = 5 + rng.Below(3);
    for (int i = 0; i < shards; ++i) {
      const double a = -M_PI / 2 + rng.Uniform(-1.3, 1.3);
      const double len = c.size * rng.Uniform(0.5, 1.0);
      const double w = len * rng.Uniform(0.16, 0.26);
      const double bx = c.x + rng.Uniform(-6, 6), by = c.y + rng.Uniform(-6, 6);
      const double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len;
      const double nx = -std::sin(a) * w, ny = std::cos(a) * w;
      // Shadow, then the two faces of the shard: the one towards the light
      // pale, the other deep violet.
      SetLight(cr, Light{8, 4, 12}, 0.45);
      cairo_move_to(cr, bx + nx + 4, by + ny + 4);
      cairo_line_to(cr, tx + 4, ty + 4);
      cairo_line_to(cr, bx - nx + 4, by - ny + 4);
      cairo_close_path(cr);
      cairo_fill(cr);
      const bool left_lit = nx + ny < 0;
      SetLight(cr, left_lit ? Light{150, 120, 178} : Light{70, 44, 104});
      cairo_move_to(cr, bx + nx, by + ny);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, bx, by);
      cairo_close_path(cr);
      cairo_fill(cr);
      SetLight(cr, left_lit ? Light{70, 44, 104} : Light{150, 120, 178});
      cairo_move_to(cr, bx - nx, by - ny);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, bx, by);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 2, c.x, c.y, c.size);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.4, 0.7, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.4, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c.x, c.y, c.size, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void Bones(cairo_t* cr, const Nebula& nebula) {
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return nebula.At(x, y, 0.1 * InteriorWeight(y, kMargin, kRamp)); });
  film.Paint(cr);
  const Light bone{132, 112, 112};
  auto spine_x = [](double y) { return 192 + 40 * std::sin((y - 150) / 740 * M_PI * 1.3); };
  const double top = kMargin + 70, bottom = kPairHeight - kMargin - 70;
  cairo_save(cr);
  // Ribs curving out from the spine, pairs of them down its length.
  for (double y = top + 20; y < bottom - 20; y += 34) {
    const double sx = spine_x(y);
    const double len = 70 + 40 * std::sin((y - top) / (bottom - top) * M_PI);
    for (int side = -1; side <= 1; side += 2) {
      auto rib = [&](double dx, double dy) {
        cairo_move_to(cr, sx + dx, y + dy);
        cairo_curve_to(cr, sx + side * len * 0.5 + dx, y - 24 + dy, sx + side * len * 0.9 + dx, y + 6 + dy,
                       sx + side * len + dx, y + 34 + dy);
      };
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, 7);
      rib(4, 4);
      SetLight(cr, Light{8, 4, 10}, 0.4);
      cairo_stroke(cr);
      rib(0, 0);
      SetLight(cr, Shade(bone, 0.75));
      cairo_stroke(cr);
      cairo_set_line_width(cr, 3);
      rib(-1, -1.5);
      SetLight(cr, Shade(bone, 1.05));
      cairo_stroke(cr);
    }
  }
  // The spine: vertebrae along the curve.
  for (double y = top; y < bottom; y += 17) {
    const double sx = spine_x(y);
    DrawTank(cr, sx, y, 9, bone, 4);
    SetLight(cr, Shade(bone, 0.5), 0.8);
    cairo_rectangle(cr, sx - 2, y - 2, 4, 4);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Islands(cairo_t* cr, const Nebula& nebula) {
  const Film film(0, kTileWidth, 2, [&](double x, double y) { return nebula.At(x, y, 0.2 * InteriorWeight(y, kMargin, kRamp)); });
  film.Paint(cr);
  const struct {
    double x, y, r;
  } islands[] = {{110, 300, 54}, {280, 560, 62}, {120, 780, 40}};
  int index = 0;
  for (const auto& is : islands) {
    DrawRock(cr, is.x, is.y, is.r, kSeed + 40 + uint32_t(index), Light{92, 66, 72});
    // A glowing fissure across the rock.
    Rng rng(kSeed + 50 + uint32_t(index++));
    std::vector<std::pair<double, double>> crack;
    double x = is.x - is.r * 0.6, y = is.y + rng.Uniform(-is.r * 0.3, is.r * 0.3);
    for (int i = 0; i < 7; ++i) {
      crack.push_back({x, y});
      x += is.r * 0.2;
      y += rng.Uniform(-6, 6);
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    TracePath(cr, crack, false);
    cairo_set_line_width(cr, 5);
    SetLight(cr, Light{150, 60, 50}, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetLight(cr, Light{190, 110, 80}, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace

Raster DrawStage5Terrain() {
  const Nebula nebula;
  Finish finish;
  finish.grain_seed = kSeed;
  finish.min_luminance = 0;  // open space is meant to be dark
  std::vector<Raster> pairs;
  pairs.push_back(DrawPair([&](cairo_t* cr) { GasBanks(cr, nebula); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Crystals(cr, nebula); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Bones(cr, nebula); }, finish));
  pairs.push_back(DrawPair([&](cairo_t* cr) { Islands(cr, nebula); }, finish));
  return AssembleStage(pairs, 4);
}

}  // namespace assetgen::stages
