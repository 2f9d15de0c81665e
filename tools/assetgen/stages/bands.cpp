// Stage 3's ruin bands, "hibmp\3haika.bmp" to "hibmp\3haikh.bmp": the
// buildings still standing along the avenue, drawn over the city floor with
// the transparent colour everywhere else.
//
// Each run of wall cells in the plan (stages/walls.cpp) becomes one ruined
// block. The block covers its cells completely and reaches a pixel and a
// half past them on the street side and at both ends: the band layer places
// its images at whole pixels (the offset truncated) while the map moves by
// fractions, so a wall drawn exactly on its cells could leave a sliver of
// solid cell showing street. It reaches no further: what looks like a
// building kills, and the street beside it is free. Beyond it the only
// thing drawn is its shadow, one flat dark tone on the street.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/noise.h"
#include "stages/art.h"
#include "stages/props.h"
#include "stages/terrain.h"
#include "stages/walls.h"

namespace assetgen::stages {
namespace {

constexpr double kOverhang = 1.5;  // past the cells, street side and ends

const Light kRoof{72, 80, 90};
const Light kRoofDark{52, 58, 68};
const Light kInside{30, 34, 42};
const Light kShadow{22, 24, 32};
const Light kTealLight{62, 132, 134};
const Light kMagentaLight{128, 66, 122};

struct Run {
  int side;         // 0 left column, 1 right column
  int first, last;  // rows, inclusive
};

std::vector<Run> Runs(char letter) {
  std::vector<Run> runs;
  for (int side = 0; side < 2; ++side) {
    const int column = side == 0 ? 0 : kBandCellColumns - 1;
    for (int row = 0; row < kBandCellRows; ++row) {
      if (!BandWall(letter, row, column)) continue;
      if (!runs.empty() && runs.back().side == side && runs.back().last == row - 1) {
        runs.back().last = row;
      } else {
        runs.push_back({side, row, row});
      }
    }
  }
  return runs;
}

// The block's outline: square against the tile edge, its street side broken
// into a ragged line between kOverhang and kOverhang + 0.5 past the cells.
std::vector<std::pair<double, double>> BlockOutline(const Run& run, Rng& rng) {
  const double y0 = run.first * kCell - kOverhang, y1 = (run.last + 1) * kCell + kOverhang;
  const double face = kCell + kOverhang;  // distance of the street side from the tile edge
  std::vector<std::pair<double, double>> inner;
  // Every 4 pixels down, and at the block's very end, so its corners stay
  // square and cover the last cell to its edge.
  for (double y = y0;; y = std::min(y + 4, y1)) {
    const bool end = y == y0 || y == y1;
    inner.push_back({face + (end ? 0 : rng.Uniform(0, 0.5)), y});
    if (y == y1) break;
  }
  std::vector<std::pair<double, double>> pts;
  pts.push_back({-2, y0});
  for (const auto& p : inner) pts.push_back(p);
  pts.push_back({-2, y1});
  // Mirror for the right column.
  if (run.side == 1) {
    for (auto& p : pts) p.first = kBandWidth - p.first;
  }
  return pts;
}

void Fill(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double dx = 0, double dy = 0) {
  cairo_move_to(cr, pts[0].first + dx, pts[0].second + dy);
  for (const auto& p : pts) cairo_line_to(cr, p.first + dx, p.second + dy);
  cairo_close_path(cr);
}

void DrawRuin(cairo_t* cr, const Run& run, uint32_t seed) {
  Rng rng(seed);
  const auto outline = BlockOutline(run, rng);
  const double y0 = run.first * kCell - kOverhang, y1 = (run.last + 1) * kCell + kOverhang;
  const double dir = run.side == 0 ? 1 : -1;           // towards the street
  const double edge = run.side == 0 ? 0 : kBandWidth;  // the tile edge

  // Shadow down and to the right (only the left blocks throw it onto the
  // street).
  SetLight(cr, kShadow);
  Fill(cr, outline, 5, 5);
  cairo_fill(cr);

  // The roof, lit from the upper left.
  Fill(cr, outline);
  cairo_pattern_t* p = cairo_pattern_create_linear(edge, y0, edge + dir * kCell, y1);
  const Light lit = Shade(kRoof, 1.15);
  cairo_pattern_add_color_stop_rgb(p, 0, lit.r / 255, lit.g / 255, lit.b / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, kRoofDark.r / 255, kRoofDark.g / 255, kRoofDark.b / 255);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  // Holes where the roof fell in, showing the dark floors below, and the
  // floor grid of the storey under it.
  cairo_save(cr);
  Fill(cr, outline);
  cairo_clip(cr);
  const int holes = 1 + (run.last - run.first) / 2;
  for (int i = 0; i < holes; ++i) {
    const double hy = rng.Uniform(y0 + 6, y1 - 18);
    const double hx = edge + dir * rng.Uniform(6, 20);
    const double hw = rng.Uniform(8, 14), hh = rng.Uniform(8, 16);
    SetLight(cr, kInside);
    cairo_rectangle(cr, std::min(hx, hx + dir * hw), hy, hw, hh);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    SetLight(cr, Light{58, 62, 70}, 0.9);
    for (double gx = 3; gx < hw; gx += 4) {
      const double x = std::min(hx, hx + dir * hw) + gx;
      cairo_move_to(cr, x, hy);
      cairo_line_to(cr, x, hy + hh);
    }
    cairo_stroke(cr);
  }
  // Parapet and roof clutter: vents, a water tank.
  cairo_set_line_width(cr, 1.5);
  SetLight(cr, Shade(kRoof, 1.3), 0.8);
  cairo_move_to(cr, edge + dir * 2, y0 + 1.5);
  cairo_line_to(cr, edge + dir * (kCell + kOverhang - 1), y0 + 1.5);
  cairo_stroke(cr);
  for (double y = y0 + 10; y < y1 - 10; y += rng.Uniform(14, 26)) {
    const double x = edge + dir * rng.Uniform(6, 22);
    if (rng.Below(3) == 0) {
      DrawTank(cr, x, y, 3.5, Light{84, 90, 98}, 2);
    } else {
      DrawBlock(cr, x - 3, y - 3, 6, 5, Light{80, 86, 94}, 2);
    }
  }
  cairo_restore(cr);

  // The street face: dark on the left blocks (in their own shadow), lit on
  // the right ones, with a sign or two still glowing.
  cairo_save(cr);
  Fill(cr, outline);  // the face is the block's own edge, inside its outline
  cairo_clip(cr);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, outline[1].first, outline[1].second);
  for (size_t i = 2; i + 1 < outline.size(); ++i) cairo_line_to(cr, outline[i].first, outline[i].second);
  SetLight(cr, run.side == 0 ? Light{34, 38, 48} : Light{104, 112, 122});
  cairo_stroke(cr);
  const int signs = 1 + rng.Below(2);
  for (int i = 0; i < signs; ++i) {
    const double y = rng.Uniform(y0 + 8, y1 - 16);
    const Light neon = rng.Below(3) == 0 ? kMagentaLight : kTealLight;
    const double x = edge + dir * (kCell - 1);
    SetLight(cr, Shade(neon, 0.6));
    cairo_rectangle(cr, x - 2, y - 1, 4, 12);
    cairo_fill(cr);
    SetLight(cr, Shade(neon, 1.2));
    cairo_rectangle(cr, x - 1, y, 2, 10);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

Raster DrawBand(char letter) {
  Canvas canvas(kBandWidth, kBandHeight);
  cairo_t* cr = canvas.Cr();
  const std::vector<Run> runs = Runs(letter);
  for (size_t i = 0; i < runs.size(); ++i) {
    DrawRuin(cr, runs[i], 0x3A00u + uint32_t(letter) * 64u + uint32_t(i));
  }
  // Crisp edges: the band is drawn with the transparent colour, so a soft
  // edge would only leave dark specks.
  return canvas.ToRaster({EdgeRule::kThreshold, 96});
}

}  // namespace assetgen::stages
