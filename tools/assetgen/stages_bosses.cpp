// Bosses: bodies, animated parts and shields of the five bosses, and the
// thumbnails of them composed.
#include <cmath>

#include "art.h"
#include "canvas.h"
#include "stages_art.h"

namespace assetgen::stages {
namespace {

// Bodies, part sheets and shields all come from Ellipse, which lays out a grid of equal tiles and
// paints one metal ellipse in each, shaded over that tile's own box. The boss number runs from 1
// to 5 and indexes this table as boss - 1.
const Livery kBossLiveries[5] = {palette::kGreen, palette::kBrown, palette::kGray, palette::kBlue,
                                 palette::kRed};

Raster Ellipse(int w, int h, int tiles_x, int tiles_y, const Livery& livery) {
  Canvas canvas(w * tiles_x, h * tiles_y);
  for (int t = 0; t < tiles_x * tiles_y; ++t) {
    // Tiles run row by row, and the integer division gives the row: with 4 across, t = 5 is column
    // 1, row 1, so a 64-pixel tile starts at (64, 64).
    const double x = w * (t % tiles_x), y = h * (t / tiles_x);
    Mask m = Mask::Draw(canvas.Width(), canvas.Height(), [&](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, x + w / 2.0, y + h / 2.0);
      // Radii of 0.4 tile keep neighbours apart: a 64-pixel tile holds an ellipse from 6.4 to
      // 57.6.
      cairo_scale(c, w * 0.4, h * 0.4);
      cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(c);
      cairo_fill(c);
    });
    PaintMetal(canvas.Cr(), m, MetalStyle{livery}, Box{x, y, x + w, y + h});
  }
  return canvas.ToRaster({EdgeRule::kThreshold});
}

}  // namespace

int BossPartSets(int boss) { return boss == 1 ? 4 : 2; }

Raster DrawBossBody(int boss) { return Ellipse(256, 256, 1, 1, kBossLiveries[boss - 1]); }
Raster DrawBossParts(int boss, int) { return Ellipse(64, 64, 4, 2, kBossLiveries[boss - 1]); }
Raster DrawBossShield(int boss) { return Ellipse(128, 256, 1, 1, kBossLiveries[boss - 1]); }

Raster DrawBossThumbnails() {
  Canvas canvas(135, 450);
  SetSource(canvas.Cr(), Rgb{20, 22, 30});
  cairo_paint(canvas.Cr());
  return canvas.ToRaster();
}

}  // namespace assetgen::stages
