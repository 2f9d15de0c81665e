// Stage 5's ground, "hibmp\stage5all.bmp".
#include <vector>

#include "stages_art.h"
#include "stages_terrain.h"

namespace assetgen::stages {
namespace {

// Paints four pairs of noise-textured film and joins them into the stage's ground, with one seed
// behind both the noise and the finishing grain.
constexpr uint32_t kSeed = 0x5705;

void Pair(cairo_t* cr, int pair) {
  const Light base{100, 46, 64};
  const Film film(0, kTileWidth, 4, [&](double x, double y) {
    // Coarse noise strengthens from 0.0375 in pair 0 to 0.15 in pair 3, while the finer term stays
    // at 0.1.
    return base * (1.0 + 0.15 * PairNoise(x, y, 64, kSeed, 3) * InteriorWeight(y, 60, 100) * (pair + 1) / 4.0 +
                   0.1 * PairNoise(x, y, 32, kSeed + 1, 2));
  });
  film.Paint(cr);
}

}  // namespace

Raster DrawStage5Terrain() {
  Finish finish;
  finish.grain_seed = kSeed;
  std::vector<Raster> pairs;
  for (int p = 0; p < 4; ++p) pairs.push_back(DrawPair([&](cairo_t* cr) { Pair(cr, p); }, finish));
  return AssembleStage(pairs, 4);
}

}  // namespace assetgen::stages
