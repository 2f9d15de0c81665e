// Splash: "bmp\corvane.bmp", the 512 x 256 logo the game fades in over a
// white screen at start-up and keeps under the loading line. It is drawn on
// the same white, edge to edge, so the picture's rectangle never shows; pure
// black anywhere in it would be keyed out as a hole.
#include <cmath>
#include <string_view>

#include "core/modules.h"
#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/lettering.h"

namespace assetgen {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;

constexpr std::string_view kName = "ORVANTA";

// Cyan glows vanish on white; their halo is pushed towards blue to show.
constexpr Rgb kDeepCyan{30, 140, 255};

// The emblem: a fighter seen from above, nose up, between two swept wings of
// three feathers each, centred on (cx, cy) at k times its drawn size.
void DrawEmblem(cairo_t* cr, double cx, double cy, double k) {
  Mask ship = Mask::Draw(kWidth, kHeight, [&](cairo_t* m) {
    const double pts[][2] = {{0, -27}, {5, -15}, {7, -3},  {23, 8},  {23, 13}, {8, 10},  {5, 17},
                             {-5, 17}, {-8, 10}, {-23, 13}, {-23, 8}, {-7, -3}, {-5, -15}};
    cairo_move_to(m, cx + k * pts[0][0], cy + k * pts[0][1]);
    for (const auto& p : pts) cairo_line_to(m, cx + k * p[0], cy + k * p[1]);
    cairo_close_path(m);
    cairo_fill(m);
  });
  Mask wings = Mask::Draw(kWidth, kHeight, [&](cairo_t* m) {
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 3; ++i) {
        const double inner = k * (32 + i * 4.0);
        const double outer = k * (96 - i * 18.0);
        const double top = cy + k * (-6 + i * 8.0);
        const double thick = k * 5.0;
        // Parallelograms swept back at 45 degrees.
        cairo_move_to(m, cx + side * inner, top);
        cairo_line_to(m, cx + side * outer, top);
        cairo_line_to(m, cx + side * (outer - thick), top + thick);
        cairo_line_to(m, cx + side * (inner + thick), top + thick);
        cairo_close_path(m);
      }
    }
    cairo_fill(m);
  });
  const Box box{cx - 96 * k, cy - 27 * k, cx + 96 * k, cy + 17 * k};
  MetalStyle metal;
  metal.rim_px = 2.0;
  metal.rim = palette::kLetterOutline;
  PaintMetal(cr, wings, metal, box);
  PaintMetal(cr, ship, metal, Box{cx - 23 * k, cy - 27 * k, cx + 23 * k, cy + 17 * k});

  // Canopy and engine in the player's cyan.
  Mask canopy = Mask::Draw(kWidth, kHeight, [&](cairo_t* m) {
    cairo_move_to(m, cx, cy - 17 * k);
    cairo_line_to(m, cx + 2.6 * k, cy - 8 * k);
    cairo_line_to(m, cx, cy - 2 * k);
    cairo_line_to(m, cx - 2.6 * k, cy - 8 * k);
    cairo_close_path(m);
    cairo_fill(m);
  });
  PaintGlow(cr, canopy, palette::kAccentCyan, 3, 0.8, false);
  canopy.Paint(cr, palette::kAccentCyan);
  canopy.Without(canopy, 1, 1).Paint(cr, palette::kWhite);
  PaintRadialGlow(cr, cx, cy + 19 * k, 10 * k, palette::kAccentCyan, 0.95, false);
}

// A thin beam under the name: white core, cyan body, fading to both ends,
// brightest a little right of centre as if it were still travelling.
void DrawStreak(cairo_t* cr, double x0, double x1, double y) {
  const double peak = x0 + (x1 - x0) * 0.62;
  auto lens = [&](double half) { return LensStreak(kWidth, kHeight, x0, x1, y, peak, half, 60, 40); };
  Mask body = lens(3.0);
  PaintGlow(cr, body, kDeepCyan, 6, 0.9, false);
  body.Paint(cr, palette::kAccentCyan);
  lens(1.1).Paint(cr, palette::kWhite);
  PaintRadialGlow(cr, peak, y, 22, kDeepCyan, 0.8, false);
  PaintGlint(cr, peak, y, 16, palette::kWhite, 1.0);
}

Raster DrawSplash() {
  Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.Cr();
  SetSource(cr, palette::kWhite);
  cairo_paint(cr);

  LetterStyle style;
  style.cap_height = 78;
  style.weight = 1.45;
  style.tracking = 0.8;
  style.slant = 0.14;
  const double text_w = TextWidth(kName, style) + style.slant * style.cap_height;
  const double tx = std::round((kWidth - text_w) / 2);
  const double ty = 108;
  const double bottom = ty + style.cap_height;

  DrawEmblem(cr, kWidth / 2.0, 62, 1.2);

  Mask letters = Mask::Draw(kWidth, kHeight, [&](cairo_t* m) { DrawText(m, kName, tx, ty, style); });

  // Soft shadow so the metal sits above the page.
  letters.Dilated(2).Blurred(5).Paint(cr, Rgb{40, 50, 90}, 0.28, 4, 6);
  PaintOutline(cr, letters, 3.5, palette::kLetterOutline);

  // Chrome: a sky-lit top half, a dark horizon, and ground light coming
  // back up from below.
  const double horizon = ty + style.cap_height * 0.54;
  cairo_pattern_t* chrome = cairo_pattern_create_linear(0, ty, 0, bottom);
  auto at = [&](double y) { return (y - ty) / style.cap_height; };
  AddStop(chrome, 0.0, Rgb{252, 253, 255});
  AddStop(chrome, at(horizon - 4), Rgb{176, 190, 214});
  AddStop(chrome, at(horizon), Rgb{130, 146, 178});
  AddStop(chrome, at(horizon + 0.5), Rgb{52, 62, 98});
  AddStop(chrome, 1.0, Rgb{150, 170, 206});
  letters.Paint(cr, chrome);
  cairo_pattern_destroy(chrome);

  // Light from the upper left: a bright lip on the lit edges, shade opposite.
  letters.Without(letters, 2, 2).Paint(cr, palette::kWhite, 0.95);
  letters.Without(letters, -2, -2).Paint(cr, Rgb{30, 36, 64}, 0.6);

  // The energy seam: a cyan line running through every letter at the horizon.
  auto band = [&](double half) {
    return Mask::Draw(kWidth, kHeight, [&, half](cairo_t* m) {
      cairo_rectangle(m, 0, horizon - half, kWidth, 2 * half);
      cairo_fill(m);
    }).Intersected(letters);
  };
  Mask seam = band(1.5);
  PaintGlow(cr, seam, palette::kAccentCyan, 4, 0.9, false);
  seam.Paint(cr, palette::kAccentCyan);
  band(0.5).Paint(cr, palette::kWhite);

  DrawStreak(cr, 28, kWidth - 28, bottom + 17);

  return canvas.ToRaster();
}

}  // namespace

void RegisterSplash(Catalogue& catalogue) {
  catalogue.AddImage("bmp\\corvane.bmp", TileLayout::Single(kWidth, kHeight), DrawSplash);
}

}  // namespace assetgen
