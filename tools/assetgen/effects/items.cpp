// Pickups: "bmp\powerup.bmp", "bmp\bombup.bmp" and "bmp\super.bmp", four
// 32 x 32 frames each that the game cycles 0, 1, 2, 3, 0 ... while the item
// drifts. Each is a glass capsule in a steel band with its letter on it - P,
// B or S - so the player knows what it gives before flying over it. Nothing
// about them is round and plain like a bullet: the silhouette is a wide pill
// with a metal rim. The loop has no jump: the glass breathes on a cosine, a
// sheen crosses it a quarter of the way between two sheens per frame, and a
// glint walks round the rim a quarter turn per frame.
#include <cmath>
#include <string>

#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/lettering.h"
#include "effects/film.h"
#include "effects/parts.h"

namespace assetgen::fx {
namespace {

constexpr int kTile = 32;
constexpr int kFrames = 4;

struct ItemLook {
  char letter;
  Livery glass;
};

ItemLook LookOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::kPower:
      return {'P', {{50, 110, 250}, {150, 200, 255}, {18, 32, 110}}};
    case ItemKind::kBomb:
      return {'B', {{40, 185, 85}, {150, 250, 160}, {12, 70, 35}}};
    case ItemKind::kSuper:
      break;
  }
  return {'S', {{245, 170, 30}, {255, 235, 140}, {120, 60, 10}}};
}

// The capsule: a pill 26 wide and 18 tall, centred in the tile.
constexpr double kLeft = 3, kRight = 29, kTop = 7, kBottom = 25;

void PillPath(cairo_t* cr, double inset) {
  const double r = (kBottom - kTop) / 2 - inset;
  const double cy = (kTop + kBottom) / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, kLeft + inset + r, cy, r, M_PI / 2, 3 * M_PI / 2);
  cairo_arc(cr, kRight - inset - r, cy, r, -M_PI / 2, M_PI / 2);
  cairo_close_path(cr);
}

void DrawFrame(cairo_t* cr, const ItemLook& look, int frame) {
  const double phase = kTau * frame / kFrames;
  const double breathe = 0.5 + 0.5 * std::cos(phase);

  const Mask pill = Mask::Draw(kTile, kTile, [](cairo_t* m) {
    PillPath(m, 0);
    cairo_fill(m);
  });
  const Mask glass = Mask::Draw(kTile, kTile, [](cairo_t* m) {
    PillPath(m, 2.2);
    cairo_fill(m);
  });

  // Steel band with the usual rim and lit edge.
  MetalStyle steel;
  steel.livery = palette::kSilver;
  PaintMetal(cr, pill, steel, Box{kLeft, kTop, kRight, kBottom});

  // Glass: lit from the upper left, glowing a little brighter and dimmer.
  Livery g = look.glass;
  const Rgb centre = Mix(g.base, g.light, 0.25 * breathe);
  cairo_pattern_t* body = cairo_pattern_create_radial(12, 12, 1, 16, 16, 15);
  AddStop(body, 0.0, Mix(g.light, palette::kWhite, 0.2 + 0.2 * breathe));
  AddStop(body, 0.35, centre);
  AddStop(body, 1.0, g.dark);
  glass.Paint(cr, body);
  cairo_pattern_destroy(body);

  // A diagonal sheen; sheens repeat every kSheenGap pixels and move a
  // quarter of that per frame, so the fourth frame hands over to the first.
  constexpr double kSheenGap = 32;
  const Mask sheen = Mask::Draw(kTile, kTile, [&](cairo_t* m) {
    for (int k = -1; k <= 1; ++k) {
      const double x = 2 + kSheenGap * (k + frame / double(kFrames));
      cairo_move_to(m, x, kBottom);
      cairo_line_to(m, x + 4, kBottom);
      cairo_line_to(m, x + 12, kTop);
      cairo_line_to(m, x + 8, kTop);
      cairo_close_path(m);
    }
    cairo_fill(m);
  });
  sheen.Intersected(glass).Paint(cr, palette::kWhite, 0.35);

  // The letter: white face, dark outline, set in the middle of the glass.
  LetterStyle style;
  style.cap_height = 12;
  style.weight = 1.55;
  const std::string text(1, look.letter);
  const double w = TextWidth(text, style);
  const Mask letter = Mask::Draw(kTile, kTile, [&](cairo_t* m) {
    DrawText(m, text, 16 - w / 2, 10, style);
  });
  PaintOutline(cr, letter, 1.3, palette::kLetterOutline);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, 10, 0, 22);
  AddStop(face, 0.0, palette::kWhite);
  AddStop(face, 1.0, Mix(palette::kWhite, g.light, 0.45));
  letter.Paint(cr, face);
  cairo_pattern_destroy(face);

  // Catch-light on the upper-left of the glass, and a glint walking round
  // the band.
  const double angle = -3 * M_PI / 4 + phase;
  const double gx = 16 + 12.2 * std::cos(angle);
  const double gy = 16 + 8.2 * std::sin(angle);
  PaintGlint(cr, gx, gy, 4.5, palette::kWhite, 0.95);
}

}  // namespace

Raster MakeItem(ItemKind kind) {
  const ItemLook look = LookOf(kind);
  Raster out(2 * kTile, 2 * kTile);
  for (int f = 0; f < kFrames; ++f) {
    Canvas canvas(kTile, kTile);
    DrawFrame(canvas.Cr(), look, f);
    EdgeHandling edges;
    edges.rule = EdgeRule::kThreshold;
    edges.threshold = 110;
    const Raster tile = canvas.ToRaster(edges);
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) out.At((f % 2) * kTile + x, (f / 2) * kTile + y) = tile.At(x, y);
    }
  }
  return out;
}

}  // namespace assetgen::fx
