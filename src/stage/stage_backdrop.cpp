#include "stage/stage_backdrop.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "shell/game.h"
#include "shell/ground_map.h"

namespace {

// Band -> tile pair: the pair of the last row whose first band is not
// above the band.
struct PairFrom {
  int first_band, pair;
};
constexpr PairFrom kPairs1[] = {{0, 0}, {10, 1}, {20, 2}, {24, 3}};
constexpr PairFrom kPairs2[] = {{0, 0}, {6, 1}, {10, 2}, {28, 3}, {30, 1}, {32, 2}};
constexpr PairFrom kPairs3[] = {{0, 0}};  // unused: the city runs its own order (CityPair)
constexpr PairFrom kPairs4[] = {{0, 0}, {20, 1}};  // the sections; FortressPair picks the variant
constexpr PairFrom kPairs5[] = {{0, 0}, {8, 1}, {10, 2}, {14, 3}, {16, 0}, {23, -1}};
const std::span<const PairFrom> kPairs[5] = {kPairs1, kPairs2, kPairs3, kPairs4, kPairs5};

enum class Layer { kClouds, kOverlay0, kOverlay1, kStars0, kStars1 };

struct OverlayRow {
  unsigned stages;  // bit s-1 for stage s
  double after, before;  // shown while after < D < before
  Layer layer;
  int mode;  // kBlendAdd or kBlendSubtract
  float parallax;
  double (*alpha)(double d);
};

constexpr unsigned kAll = 31;
constexpr double kNever = 1e300;

// Fades in over the first part of a window, holds, fades out at its end.
const OverlayRow kOverlays[] = {
    {kAll, -kNever, 2550, Layer::kClouds, kBlendAdd, 0.4f, [](double d) { return 255 - d / 10; }},
    {1, 13500, 20350, Layer::kClouds, kBlendAdd, 0.4f,
     [](double d) { return d < 17800 ? (d - 13500) / 10 : 255 - (d - 17800) / 10; }},
    {2, 18500, 31550, Layer::kClouds, kBlendAdd, 0.4f,
     [](double d) { return d < 29000 ? (d - 18500) / 10 : 255 - (d - 29000) / 10; }},
    {4 | 8, 14000, 30550, Layer::kClouds, kBlendAdd, 0.4f,
     [](double d) { return d < 28000 ? (d - 14000) / 10 : 255 - (d - 28000) / 10; }},
    {16, 22000, 29000, Layer::kClouds, kBlendAdd, 0.4f,
     [](double d) { return d < 23000 ? (d - 22000) / 10 : d < 28000 ? 100 : 100 - (d - 28000) / 10; }},
    {8, 24500, 31000, Layer::kOverlay0, kBlendSubtract, 0.9f,
     [](double d) { return d >= 30000 ? (31000 - d) / 7 : d < 25500 ? (d - 24500) / 7 : 150; }},
    {8, 24500, 31000, Layer::kOverlay1, kBlendAdd, 0.7f,
     [](double d) { return d >= 30000 ? (31000 - d) / 5 : d < 25500 ? (d - 24500) / 5 : 200; }},
    {8, 74500, kNever, Layer::kOverlay0, kBlendSubtract, 0.9f,
     [](double d) { return d < 75500 ? (d - 74500) / 7 : 170; }},
    {8, 74500, kNever, Layer::kOverlay1, kBlendAdd, 0.7f,
     [](double d) { return d < 75500 ? (d - 74500) / 7 : 150; }},
    {16, 47500, 53000, Layer::kOverlay0, kBlendAdd, 0.9f,
     [](double d) { return d >= 52000 ? (53000 - d) / 7 : d < 48500 ? (d - 47500) / 7 : 150; }},
    {16, 47500, 53000, Layer::kOverlay1, kBlendAdd, 0.7f,
     [](double d) { return d >= 52000 ? (53000 - d) / 7 : d < 48500 ? (d - 47500) / 7 : 150; }},
    {16, 52000, kNever, Layer::kStars0, kBlendAdd, 1.9f,
     [](double d) { return d < 53000 ? (d - 52000) / 4 : 255; }},
    {16, 52000, kNever, Layer::kStars1, kBlendAdd, 2.5f,
     [](double d) { return d < 53000 ? (d - 52000) / 4 : 255; }},
};

int LayerImage(const StageAssets& a, Layer layer) {
  switch (layer) {
    case Layer::kClouds:
      return a.cloud_image;
    case Layer::kOverlay0:
      return a.overlay_tiles[0];
    case Layer::kOverlay1:
      return a.overlay_tiles[1];
    case Layer::kStars0:
      return a.star_tiles[0];
    case Layer::kStars1:
      return a.star_tiles[1];
  }
  return -1;
}

// A 512-pixel layer scrolled by offset / divisor: the image where the scroll
// puts it and again 512 pixels above.
void DrawScrolled(Platform& p, int x, float offset, float divisor, int image_k, int image_k1) {
  const int k = int(std::floor(offset / (divisor * 512)));
  const int y = int(offset / divisor) - 512 * k;
  p.DrawImage(x, y, image_k, 1);
  p.DrawImage(x, y - 512, image_k1, 1);
}

const uint32_t kEdgeRockShadow = MakeColor(10, 12, 8);

constexpr int kTitleGlyphs[5] = {28, 29, 10, 16, 14};  // S T A G E
constexpr int kTitleColumns[6] = {0, 24, 48, 72, 96, 144};
constexpr int kTitleLetterDelay = 77;
constexpr float kTitleZoom = 77.0f;

}  // namespace

// Stage 3 is one long city: its four stretches follow each other two bands
// at a time in an order that only comes round again after twelve, so the
// streets never read as a loop.
constexpr int kCityRun[] = {0, 1, 2, 0, 3, 1, 2, 3, 0, 2, 1, 3};

int CityPair(int band) {
  const int n = int(std::size(kCityRun));
  const int step = band >= 0 ? band / 2 : -((1 - band) / 2);
  return kCityRun[(step % n + n) % n];
}

// Stage 4's two sections (the outer hull, then the trench) each come in two
// variants of the same slip or trench, taking turns two bands at a time:
// pairs 0 and 2 the hull, 1 and 3 the trench.
int FortressPair(int section, int band) {
  const int step = band >= 0 ? band / 2 : -((1 - band) / 2);
  return section + 2 * (((step % 2) + 2) % 2);
}

int TerrainPair(int stage, int band) {
  if (stage == 3) return CityPair(band);
  int pair = kPairs[stage - 1][0].pair;
  for (const PairFrom& row : kPairs[stage - 1])
    if (band >= row.first_band) pair = row.pair;
  return stage == 4 ? FortressPair(pair, band) : pair;
}

void DrawTerrain(Game& game, int stage) {
  const StageScroll& s = game.stage;
  const int* tiles = game.shell.stage_assets.stage_tiles;
  const int k = int(std::floor(s.terrain_offset / (s.terrain_parallax * 512)));
  auto tile_of = [&](int band) {
    const int pair = TerrainPair(stage, band);
    return pair < 0 ? -1 : tiles[2 * pair + (band % 2 + 2) % 2];
  };
  DrawScrolled(*game.platform, 128, s.terrain_offset, s.terrain_parallax, tile_of(k), tile_of(k + 1));
}

void DrawEdgeRocks(Game& game) {
  Platform& p = *game.platform;
  const StageAssets& a = game.shell.stage_assets;
  const GroundMap& map = game.shell.ground_map;
  const float offset = game.stage.map_offset;
  auto solid = [&](int row, int column) {
    return row >= 0 && row < kMapRows && map.cells[row][column] != 0;
  };
  auto screen_y = [&](int row) { return int(std::lround(32.0f * float(row) + offset)); };
  // The rows reaching into the playfield (map row r lies at screen y
  // 32 r + offset), and one more above for a shadow falling out of it.
  const int first = std::max(0, int(std::floor((-64 - offset) / 32))),
            last = std::min(kMapRows - 1, int(std::floor((480 - offset) / 32)));
  // Each run's shadow first, thrown down and to the right (the light is
  // upper left): a translucent band on the ground beside and below it.
  p.SetBlend(kBlendAlpha, 120);
  for (int side = 0; side < 2; ++side) {
    const int column = side == 0 ? kMapFirstPlayColumn : kMapLastPlayColumn;
    for (int row = first; row <= last; ++row) {
      if (!solid(row, column) || solid(row - 1, column)) continue;
      int end = row;
      while (solid(end + 1, column)) ++end;
      const int x = column * 32, top = screen_y(row), bottom = screen_y(end + 1);
      p.FillBox(x + 32, top + 5, x + 38, bottom + 5, kEdgeRockShadow, 1);
      p.FillBox(x + 6, bottom, x + 32, bottom + 5, kEdgeRockShadow, 1);
    }
  }
  p.SetBlend(kBlendNone, 0);
  for (int side = 0; side < 2; ++side) {
    const int column = side == 0 ? kMapFirstPlayColumn : kMapLastPlayColumn;
    for (int row = first; row <= last; ++row) {
      if (!solid(row, column)) continue;
      const bool above = solid(row - 1, column), below = solid(row + 1, column);
      const int piece = above ? (below ? 1 : 2) : (below ? 0 : 3);
      p.DrawImage(column * 32, screen_y(row), a.edge_rocks[2 * piece + side], 1);
    }
  }
}

int DrawOverlays(Game& game, int stage, double d) {
  Platform& p = *game.platform;
  int shown = 0;
  for (const OverlayRow& row : kOverlays) {
    if (!(row.stages & (1u << (stage - 1))) || !(row.after < d && d < row.before)) continue;
    const int image = LayerImage(game.shell.stage_assets, row.layer);
    game.stage.overlay_parallax = row.parallax;
    p.SetBlend(row.mode, int(row.alpha(d)));
    DrawScrolled(p, 0, game.stage.terrain_offset, row.parallax, image, image);
    p.SetBlend(kBlendNone, 0);
    ++shown;
  }
  return shown;
}

void DrawWarningBanner(Game& game, double d) {
  if (d < kWarningDistance || d >= 57260) return;
  const double clock = game.frame.anim_clock;
  const int frame = game.assets.images.warning[int(clock / 12) % 2];
  const bool odd = int(clock / 8) % 2 == 1;
  // Two copies slide in from both sides, meet in the middle, slide apart.
  double x = 192;
  if (d < 56620) x = odd ? 512 - (d - 56300) : d - 56300 - 128;
  if (d >= 56940) x = odd ? 512 - (d - 56620) : d - 56620 - 128;
  game.platform->DrawImage(int(x), 200, frame, 1);
}

void DrawStageTitle(Game& game, int stage, double d) {
  Platform& p = *game.platform;
  const Sheet& glyphs = game.assets.images.fonts;
  const double v = 1.5 * d;
  if (v >= 1000 + 5 * kTitleLetterDelay + 255) return;
  for (int i = 0; i < 6; ++i) {
    const int glyph = glyphs[i < 5 ? kTitleGlyphs[i] : stage];
    const int c = kTitleColumns[i];
    if (v < 1000) {
      // Each letter slides in from the left, shrinking and fading in.
      const double g = v - (kTitleLetterDelay * i + 100);
      p.SetBlend(kBlendAlpha, int(g));
      if (g < 255)
        p.DrawImageRotated(int((g - 255) / 4 + 252 + c), 196, (255 - g) / kTitleZoom + 1, 0, glyph, 1, 0);
      else
        p.DrawImage(236 + c, 180, glyph, 1);
    } else if (i == 0) {
      const double g = v - 1000;
      if (g < 255) {
        p.SetBlend(kBlendAlpha, int(255 - g));
        p.DrawImageRotated(int(g / 4 + 252), 196, g / kTitleZoom + 1, 0, glyph, 1, 0);
      }
    } else {
      const double g = v - (kTitleLetterDelay * i + 1000);
      if (g < 0) {
        p.SetBlend(kBlendNone, 0);
        p.DrawImage(236 + c, 180, glyph, 1);
      } else if (g < 255) {
        p.SetBlend(kBlendAlpha, int(255 - g));
        p.DrawImageRotated(int(g / 4 + 252 + c), 196, g / kTitleZoom + 1, 0, glyph, 1, 0);
      }
    }
  }
  p.SetBlend(kBlendNone, 0);
}
