// Ground wrecks: the scorched craters destroyed ground craft leave behind.
// "bmp\bigcrasha1.bmp" and "bmp\bigcrasha2.bmp" (64 x 64, two looks for the
// small craft), "bmp\bigcrashb.bmp" (64 x 128, tall), "bmp\bigcrashc.bmp"
// (128 x 64, wide) and "bmp\bigcrashd.bmp" (128 x 128, large; the game also
// stacks three or six of them, some mirrored, for the biggest craft and the
// bosses' bases). The four frames of each loop while the wreck scrolls away
// with the ground: only the embers in the crater breathe, each on its own
// beat, so there is no jump from the last frame to the first.
//
// A wreck lies on the terrain under the enemies, so it is darker and duller
// than any sprite - soot, churned earth, charcoal - but never black, which
// would be a hole. Its edge breaks up into specks of soot so it settles into
// any ground instead of sitting on it as a disc.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/noise.h"
#include "effects/film.h"
#include "effects/parts.h"

namespace assetgen::fx {
namespace {

constexpr int kFrames = 4;

struct Shard {
  double x, y, length, width, angle;
};

struct Crater {
  double w, h;           // tile size
  double ax, ay;         // half-axes of the scorch
  uint32_t seed;
  std::vector<Shard> shards;
};

Crater CraterFor(const TileLayout& tiles, int variant) {
  Crater c;
  c.w = tiles.tile_width;
  c.h = tiles.tile_height;
  c.ax = 0.45 * c.w;
  c.ay = 0.45 * c.h;
  c.seed = 0xC4A7E4u + uint32_t(tiles.tile_width * 7 + tiles.tile_height * 13 + variant * 101);
  // Twisted plates of the craft, strewn over the crater and its rim.
  const int count = int(2 + (c.w * c.h) / 2400);
  for (int k = 0; k < count; ++k) {
    const double a = kTau * Hash01(k, c.seed + 1);
    const double out = 0.15 + 0.6 * Hash01(k, c.seed + 2);
    c.shards.push_back({c.w / 2 + std::cos(a) * out * c.ax, c.h / 2 + std::sin(a) * out * c.ay,
                        2.5 + 4.5 * Hash01(k, c.seed + 3), 1.2 + 1.6 * Hash01(k, c.seed + 4),
                        kTau * Hash01(k, c.seed + 5)});
  }
  return c;
}

// Colours of the ground after the blast.
const Col kSoot{0.2, 0.17, 0.15};
const Col kSootLight{0.33, 0.28, 0.23};
const Col kEarthLit{0.5, 0.41, 0.3};
const Col kEarthShade{0.14, 0.11, 0.09};
const Col kCharcoal{0.1, 0.085, 0.08};
const Col kEmber{1.0, 0.45, 0.1};
const Col kEmberHot{1.0, 0.8, 0.35};
const Col kSteel{0.3, 0.3, 0.33};
const Col kSteelLit{0.56, 0.56, 0.6};

// Distance from a point to a shard's centre line segment, and where along
// its width the point lies (-1..1), or a value above 1 when outside.
double ShardCover(const Shard& s, double x, double y, double& across) {
  const double c = std::cos(s.angle), n = std::sin(s.angle);
  const double u = (x - s.x) * c + (y - s.y) * n;
  const double v = -(x - s.x) * n + (y - s.y) * c;
  // A wedge: full width at one end, a point at the other.
  const double taper = 1 - 0.75 * Clamp01((u / s.length + 1) / 2);
  across = v / (s.width * taper);
  const double along = std::abs(u) / s.length;
  return std::max(along, std::abs(across));
}

Paint WreckPixel(double x, double y, const Crater& c, int frame) {
  const double px = x - c.w / 2, py = y - c.h / 2;
  const double e = std::hypot(px / c.ax, py / c.ay);
  const double big = Fbm3(x / 11.0, y / 11.0, 0.5, 4, c.seed);
  const double d = 1 - e + 0.24 * big;
  const double fine = Fbm3(x / 3.0, y / 3.0, 2.5, 2, c.seed + 17);

  // Metal shards lie on top of everything inside the scorch.
  if (d > 0.05) {
    for (const Shard& s : c.shards) {
      double across = 0;
      const double cover = ShardCover(s, x, y, across);
      if (cover < 1) {
        // A bent plate: the side towards the upper left catches the light.
        const bool lit_side = across * std::sin(s.angle + 0.785) < 0;
        Col m = lit_side ? kSteelLit : kSteel;
        if (cover > 0.7) m = m * 0.55;
        return Solid(m * (0.75 + 0.2 * fine));
      }
      if (cover < 1.25) return Solid(kCharcoal);
    }
  }

  if (d <= 0) {
    // Specks of soot thrown past the edge, thinning out with distance.
    if (d > -0.3 && fine > 0.25 - 1.1 * d + 0.15) return Solid(kSoot * (0.9 + 0.3 * fine));
    return Clear();
  }

  Col col;
  if (d < 0.3) {
    // Soot, blotchy, blown outwards in dark streaks, with lighter flecks of
    // earth.
    const double a = std::atan2(py / c.ay, px / c.ax);
    const double streaks = Noise3(std::cos(a) * 3.2, std::sin(a) * 3.2, e * 1.5, c.seed + 53);
    col = Lerp(kSootLight, kSoot,
               Clamp01(SmoothStep(0.0, 0.3, d) * 0.6 + 0.25 * (0.5 + 0.5 * big) + 0.45 * streaks));
    if (fine > 0.45) col = Lerp(col, kSootLight, 0.6);
  } else if (d < 0.48) {
    // The thrown-up rim, lit on its upper-left face and shaded on the far
    // side, the slope facing into the crater.
    const double slope = -(px / c.ax + py / c.ay) / std::max(0.3, e);
    const double ridge = 1 - std::abs(d - 0.39) / 0.09;
    col = Lerp(kEarthShade, kEarthLit, Clamp01(0.5 + 0.5 * slope));
    col = Lerp(kSoot, col, Clamp01(ridge * 1.4)) * (0.85 + 0.3 * fine);
  } else {
    // The crater floor: charcoal with glowing cracks.
    col = kCharcoal * (0.9 + 0.4 * (0.5 + 0.5 * fine));
    const double crack = 1 - std::abs(Fbm3(x / 9.0, y / 9.0, 7.5, 3, c.seed + 29));
    const double deep = SmoothStep(0.48, 0.7, d);
    if (crack > 0.89) {
      // Each patch of embers breathes on its own phase, once per loop.
      const double cell = Fbm3(x / 14.0, y / 14.0, 3.0, 1, c.seed + 41);
      const double glow =
          0.55 + 0.45 * std::cos(kTau * frame / kFrames + 5.0 * cell + 2.0);
      const double heat = SmoothStep(0.89, 0.98, crack) * deep * glow;
      col = Lerp(col, Lerp(kEmber * 0.55, kEmberHot, heat), Clamp01(heat * 1.6 + 0.15 * deep));
    }
  }
  // The outermost ring of pixels is darker, so even on dark ground the
  // scorch has an edge.
  col = col * (0.75 + 0.25 * SmoothStep(0.0, 0.08, d));
  return Solid(col);
}

}  // namespace

Raster MakeWreck(const TileLayout& tiles, int variant) {
  const Crater crater = CraterFor(tiles, variant);
  Film film(tiles.ImageWidth(), tiles.ImageHeight());
  for (int f = 0; f < kFrames; ++f) {
    film.Shade((f % tiles.columns) * tiles.tile_width, (f / tiles.columns) * tiles.tile_height,
               tiles.tile_width, tiles.tile_height, 1,
               [&](double x, double y) { return WreckPixel(x, y, crater, f); });
  }
  Raster art = film.ToSprite();
  FillPinholes(art, tiles.tile_width, tiles.tile_height);
  return art;
}

}  // namespace assetgen::fx
