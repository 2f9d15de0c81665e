// Stage 2's ground, "hibmp\stage2all.bmp".
#include <vector>

#include "stages_art.h"
#include "stages_terrain.h"

namespace assetgen::stages {
namespace {

// Paints four pairs, each a noise-textured film with edge walls over it, and joins them into the
// stage's ground. This seed feeds both the film's noise and the finishing grain.
constexpr uint32_t kSeed = 0x5702;

void Pair(cairo_t* cr, int pair) {
  const Light base{122, 104, 74};
  // The coarse noise grows with the pair number: its factor is 0.0375 for pair 0 and 0.15 for pair
  // 3.
  const Film film(0, kTileWidth, 4, [&](double x, double y) {
    return base * (1.0 + 0.15 * PairNoise(x, y, 64, kSeed, 3) * InteriorWeight(y, 60, 100) * (pair + 1) / 4.0 +
                   0.1 * PairNoise(x, y, 32, kSeed + 1, 2));
  });
  film.Paint(cr);
  EdgeWallStyle style;
  style.top = Light{130, 100, 70};
  style.face_lit = Light{160, 126, 90};
  style.face_dark = Light{70, 52, 40};
  style.shadow = Light{40, 30, 24};
  // Built on the first call and reused by later pairs, so the style must not depend on `pair`.
  static const EdgeWalls walls(style);
  walls.Paint(cr);
}

}  // namespace

Raster DrawStage2Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  std::vector<Raster> pairs;
  for (int p = 0; p < 4; ++p) pairs.push_back(DrawPair([&](cairo_t* cr) { Pair(cr, p); }, finish));
  return AssembleStage(pairs, 4);
}

}  // namespace assetgen::stages
