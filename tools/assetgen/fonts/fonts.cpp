// Fonts: the two glyph fonts and the lettered labels that go with them.
//
//   "bmp\fonts.bmp"   200 tiles of 32 x 32: the large font, for titles
//   "bmp\fontsm.bmp"  200 tiles of 16 x 16: the small font, for the panels
//   "enh\para.bmp"    the three difficulty gauges' name plates, 64 x 32
//   "bmp\warning.bmp" the boss warning banner, two frames of 256 x 48
//   "bmp\vlb.bmp"     the side panel's three gauge badges, 32 x 32
//
// Both fonts hold glyphs 0..79 (digits, A..Z, then punctuation and symbols;
// kGlyphChars says which), tiles 80..119 empty, and glyph g again at 120 + g
// in the warm flash colour. The game draws every glyph with black as the
// see-through colour at fixed steps of 11 to 28 pixels, so each glyph sits
// centred in its tile on one base line, with a dark outline that keeps it
// readable over any background and a clear ring at the tile's edge.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "core/modules.h"
#include "draw/art.h"
#include "draw/canvas.h"
#include "draw/font_bitmaps.h"
#include "draw/lettering.h"

namespace assetgen {
namespace {

constexpr int kGlyphs = 80;
constexpr int kFlashOffset = 120;
constexpr std::array<char, kGlyphs> kGlyphChars = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
    'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z',
    // 36..45; 38 joins an action to its button, 42 ends the congratulation,
    // 45 joins the S and V prefixes to a difficulty ("S.EASY").
    '-', ':', '/', '?', '(', ')', '!', ',', '\'', '.',
    // 46 stands between an icon and its count on the left panel.
    symbol::kTimes, '%', '+', '#', '=', '<', '>', '"', '*', '&',
    '[', ']', '_', ';', '\\', '|', '~', '^', symbol::kDiamond, symbol::kBlock,
    symbol::kArrowUp, symbol::kArrowDown, symbol::kArrowLeft, symbol::kArrowRight,
    symbol::kTriangleUp, symbol::kTriangleDown, symbol::kTriangleLeft, symbol::kTriangleRight,
    symbol::kStar, symbol::kHeart, symbol::kNote, symbol::kMiddleDot, symbol::kShip, symbol::kBomb,
};

// Which glyph a font tile shows and whether in the flash colour; false for
// the empty tiles.
bool GlyphOfTile(int tile, char& c, bool& flash) {
  flash = tile >= kFlashOffset;
  const int g = flash ? tile - kFlashOffset : tile;
  if (g < 0 || g >= kGlyphs) return false;
  c = kGlyphChars[size_t(g)];
  return true;
}

// ---- colours ---------------------------------------------------------------

// A face is lit like the logo's chrome: bright sky above a horizon just
// below the middle, a darker band under it, and light again towards the
// base line. The flash face is the same metal glowing yellow-orange.
struct Face {
  Rgb top, upper, horizon, bottom;
  Rgb outline;
};

constexpr Face kSilver{{255, 255, 255}, {224, 231, 245}, {168, 182, 214}, {208, 218, 238},
                       {20, 24, 40}};
constexpr Face kFlash{{255, 238, 150}, {255, 206, 84}, {234, 132, 30}, {255, 184, 66},
                      {48, 22, 12}};

// The face colour at height t (0 at the cap line, 1 at the base line).
Rgb FaceAt(const Face& f, double t) {
  constexpr double kHorizon = 0.5;
  if (t < kHorizon) return Mix(f.top, f.upper, t / kHorizon);
  return Mix(f.horizon, f.bottom, (t - kHorizon) / (1 - kHorizon));
}

// ---- the large font ----------------------------------------------------------

const TileLayout kLargeTiles{32, 32, 10, 20, 200};

// Three pixels to a grid unit and a five-pixel pen put every stem and bar
// edge on a pixel edge: a 17 x 23 face, 21 x 27 with its outline.
LetterStyle LargeStyle() {
  LetterStyle style;
  style.weight = 5.0 / 3.0;
  style.cap_height = 3.0 * (6.0 + style.weight);
  style.tracking = 0;
  return style;
}
constexpr double kLargeLeft = 7;
constexpr double kLargeTop = 4;

void DrawLargeGlyph(cairo_t* cr, char c, const Face& face) {
  const LetterStyle style = LargeStyle();
  const Mask letter = Mask::Draw(kLargeTiles.tile_width, kLargeTiles.tile_height, [&](cairo_t* m) {
    DrawText(m, std::string_view(&c, 1), kLargeLeft, kLargeTop, style);
  });
  // 2.5 rather than 2 so the outline reaches past the soft edge of a
  // diagonal stroke too: no lit pixel may touch the see-through colour.
  PaintOutline(cr, letter, 2.5, face.outline);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, kLargeTop, 0, kLargeTop + style.cap_height);
  for (double t : {0.0, 0.499, 0.5, 1.0}) AddStop(body, t, FaceAt(face, t));
  letter.Paint(cr, body);
  cairo_pattern_destroy(body);
  // Light from the upper left: a bright lip there, shade on the far edges.
  letter.Without(letter, 1, 1).Paint(cr, palette::kWhite, 0.8);
  letter.Without(letter, -1, -1).Paint(cr, face.outline, 0.45);
}

Raster DrawLargeFont() {
  Canvas canvas(kLargeTiles.ImageWidth(), kLargeTiles.ImageHeight());
  canvas.ForEachTile(kLargeTiles, [](cairo_t* cr, int tile) {
    char c;
    bool flash;
    if (GlyphOfTile(tile, c, flash)) DrawLargeGlyph(cr, c, flash ? kFlash : kSilver);
  });
  // The outline's outer edge is cut hard: the game has no partial
  // transparency, and a fringe faded towards black would read as a smudge.
  EdgeHandling edges;
  edges.rule = EdgeRule::kThreshold;
  return canvas.ToRaster(edges);
}

// ---- pixel lettering -----------------------------------------------------------

using PixelShade = std::function<Rgb(int x, int y)>;  // glyph-local pixel

// Sets `text` in a pixel face, `step` pixels apart, the first glyph's
// top-left at (x, y). All outlines go down before any face so that at tight
// steps an outline never bites into the neighbouring letter.
void DrawPixelText(Raster& r, int x, int y, std::string_view text, int step,
                   const PixelGlyph* (*glyph_of)(char), const PixelShade& shade, Rgb outline,
                   bool with_outline) {
  auto for_each_ink = [&](const std::function<void(int, int, int, int)>& f) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      const PixelGlyph* g = glyph_of(text[i]);
      if (!g) throw std::logic_error("no pixel glyph for a label's character");
      const int gx = x + int(i) * step;
      for (int py = 0; py < g->height; ++py) {
        for (int px = 0; px < g->width; ++px) {
          if (g->Ink(px, py)) f(gx + px, y + py, px, py);
        }
      }
    }
  };
  auto put = [&r](int px, int py, Rgb c) {
    if (px >= 0 && py >= 0 && px < r.width && py < r.height) r.At(px, py) = c;
  };
  if (with_outline) {
    for_each_ink([&](int px, int py, int, int) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) put(px + dx, py + dy, outline);
      }
    });
  }
  for_each_ink([&](int px, int py, int gx, int gy) { put(px, py, shade(gx, gy)); });
}

// ---- the small font ------------------------------------------------------------

const TileLayout kSmallTiles{16, 16, 10, 20, 200};
// The 10 x 12 face sits centred: a 12 x 14 footprint with its outline, two
// clear pixels to each side so 11- and 12-pixel steps still part letters.
constexpr int kSmallLeft = (16 - kSmallGlyphWidth) / 2;
constexpr int kSmallTop = (16 - kSmallGlyphHeight) / 2;

// A face pixel of the small font: the chrome gradient by row, and a brighter
// first pixel on the lit (upper and left) side of every stroke.
Rgb SmallFacePixel(const PixelGlyph& g, const Face& face, int x, int y) {
  Rgb c = FaceAt(face, (y + 0.5) / kSmallGlyphHeight);
  const bool lit_edge = y == 0 || !g.Ink(x, y - 1) || x == 0 || !g.Ink(x - 1, y);
  if (lit_edge) c = Mix(c, palette::kWhite, 0.35);
  return c;
}

Raster DrawSmallFont() {
  Raster r(kSmallTiles.ImageWidth(), kSmallTiles.ImageHeight());
  for (int tile = 0; tile < kSmallTiles.count; ++tile) {
    char c;
    bool flash;
    if (!GlyphOfTile(tile, c, flash)) continue;
    const PixelGlyph* g = SmallGlyph(c);
    if (!g) throw std::logic_error("the small font has no glyph for tile " + std::to_string(tile));
    const Face& face = flash ? kFlash : kSilver;
    const int x = (tile % kSmallTiles.columns) * kSmallTiles.tile_width + kSmallLeft;
    const int y = (tile / kSmallTiles.columns) * kSmallTiles.tile_height + kSmallTop;
    DrawPixelText(r, x, y, std::string_view(&c, 1), 0, SmallGlyph,
                  [&](int px, int py) { return SmallFacePixel(*g, face, px, py); }, face.outline,
                  true);
  }
  return r;
}

// ---- plates and badges -----------------------------------------------------------

// A rectangle with its upper-left and lower-right corners cut by `chamfer`
// pixels, the lettering's own corner.
bool InChamferedRect(int x, int y, int x0, int y0, int x1, int y1, int chamfer) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  if ((x - x0) + (y - y0) < chamfer) return false;
  if ((x1 - x) + (y1 - y) < chamfer) return false;
  return true;
}

// The plate recipe shared by the difficulty labels and the panel badges: a
// one-pixel edge in the accent colour, lit along the top and left (the cut
// corner between them included), around a dark body tinted by the accent
// that darkens towards the bottom.
void DrawPlate(Raster& r, int ox, int oy, int x0, int y0, int x1, int y1, int chamfer, Rgb accent) {
  const Rgb lit = Mix(accent, palette::kWhite, 0.4);
  const Rgb body_top = Mix(Rgb{18, 20, 32}, accent, 0.24);
  const Rgb body_bottom = Mix(Rgb{12, 12, 20}, accent, 0.08);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!InChamferedRect(x, y, x0, y0, x1, y1, chamfer)) continue;
      Rgb c;
      if (!InChamferedRect(x, y, x0 + 1, y0 + 1, x1 - 1, y1 - 1, chamfer)) {
        const bool facing_light = y == y0 || x == x0 || (x - x0) + (y - y0) <= chamfer;
        c = facing_light ? lit : accent;
      } else {
        c = Mix(body_top, body_bottom, double(y - y0) / (y1 - y0));
      }
      r.At(ox + x, oy + y) = c;
    }
  }
}

// "enh\para.bmp": under the DIFFICULTY screen's gauges (red, green, blue from
// left to right), drawn without the see-through colour over a black screen,
// so every pixel shows: a name plate on a near-black ground with a tab that
// points up at its gauge. The gauges show how fast the bullets fly, how much
// is fired, and how much punishment an enemy takes.
const TileLayout kParaTiles{64, 32, 1, 3, 3};

struct GaugeLabel {
  std::string_view word;
  Rgb accent;
};
constexpr GaugeLabel kGaugeLabels[] = {
    {"SPEED", {255, 84, 72}},
    {"FIRE", {96, 226, 110}},
    {"ARMOR", {100, 150, 255}},
};

Raster DrawGaugeLabels() {
  Raster r(kParaTiles.ImageWidth(), kParaTiles.ImageHeight(), kNearBlack);
  for (int i = 0; i < kParaTiles.count; ++i) {
    const GaugeLabel& label = kGaugeLabels[i];
    const int oy = i * kParaTiles.tile_height;
    // The tab: the gauge's width (16 pixels, centred) narrowing onto the plate.
    for (int y = 0; y < 4; ++y) {
      for (int x = 24 + y / 2; x < 40 - y / 2; ++x) {
        r.At(x, oy + y) = y == 0 ? Mix(label.accent, palette::kWhite, 0.3) : Mix(label.accent, kNearBlack, 0.35);
      }
    }
    DrawPlate(r, 0, oy, 0, 4, 63, 30, 5, label.accent);
    constexpr int kStep = 11;
    const int width = kStep * int(label.word.size() - 1) + kSmallGlyphWidth;
    const int x = (64 - width) / 2;
    const Face face{{255, 255, 255}, Mix(palette::kWhite, label.accent, 0.12),
                    Mix(palette::kWhite, label.accent, 0.45), Mix(palette::kWhite, label.accent, 0.25),
                    Mix(Rgb{10, 10, 16}, label.accent, 0.15)};
    DrawPixelText(r, x, oy + 11, label.word, kStep, SmallGlyph,
                  [&](int, int py) { return FaceAt(face, (py + 0.5) / kSmallGlyphHeight); },
                  face.outline, true);
  }
  return r;
}

// "bmp\vlb.bmp": badges under the right panel's gauges: tile 0 under the
// main power gauge, 1 under the sub power gauge, 2 under the beat gauge. The
// game puts each tile 12 pixels left of its gauge, so the gauge runs over
// columns 12..27 of the tile; the badge hangs from it there, its top two
// rows left clear where the tile overlaps the gauge's frame.
const TileLayout kBadgeTiles{32, 32, 3, 1, 3};

struct Badge {
  std::string_view word;
  std::string_view sub;
  Rgb accent;
};
constexpr Badge kBadges[] = {
    {"MAIN", "PWR", palette::kAccentCyan},
    {"SUB", "PWR", palette::kAccentGold},
    {"BEAT", "RATE", {110, 232, 120}},
};

int TinyWidth(std::string_view text) {
  int w = -1;
  for (char c : text) w += TinyGlyph(c)->width + 1;
  return w;
}

// Centres `text` between columns left and right (inclusive), shaded from
// `top` to `bottom` down the glyphs.
void DrawTinyCentred(Raster& r, int left, int right, int y, std::string_view text, Rgb top,
                     Rgb bottom) {
  int x = left + (right - left + 1 - TinyWidth(text)) / 2;
  for (char c : text) {
    const PixelGlyph* g = TinyGlyph(c);
    if (!g) throw std::logic_error("no tiny glyph for a badge's character");
    for (int py = 0; py < g->height; ++py) {
      for (int px = 0; px < g->width; ++px) {
        if (g->Ink(px, py)) r.At(x + px, y + py) = Mix(top, bottom, py / double(g->height - 1));
      }
    }
    x += g->width + 1;
  }
}

Raster DrawGaugeBadges() {
  Raster r(kBadgeTiles.ImageWidth(), kBadgeTiles.ImageHeight());
  for (int i = 0; i < kBadgeTiles.count; ++i) {
    const Badge& b = kBadges[i];
    const int ox = i * kBadgeTiles.tile_width;
    // An end cap as wide as the gauge, where the badge hangs from it.
    for (int x = 12; x <= 27; ++x) {
      r.At(ox + x, 2) = Mix(b.accent, palette::kWhite, 0.3);
      r.At(ox + x, 3) = Mix(b.accent, kNearBlack, 0.4);
    }
    // The plate reaches further left than right of the gauge: the tile ends
    // four pixels past the gauge, and four-letter words need the room.
    DrawPlate(r, ox, 0, 6, 4, 30, 25, 3, b.accent);
    DrawTinyCentred(r, ox + 7, ox + 29, 7, b.word, palette::kWhite, Rgb{200, 212, 236});
    for (int x = 10; x <= 26; ++x) r.At(ox + x, 15) = Mix(b.accent, kNearBlack, 0.45);
    DrawTinyCentred(r, ox + 7, ox + 29, 17, b.sub, Mix(b.accent, palette::kWhite, 0.35), b.accent);
  }
  return r;
}

// ---- the warning banner ------------------------------------------------------------

// "bmp\warning.bmp": shown before every boss, over the stage, with black as
// the see-through colour and no blending; the game swaps the two frames
// every 12 clock units, so frame 0 is the lit banner and frame 1 the same
// banner with its lights down and the hazard stripes moved on half a stripe.
// Swapping them makes the word blink and the stripes march.
const TileLayout kBannerTiles{256, 48, 1, 2, 2};

void DrawBanner(cairo_t* cr, int frame) {
  constexpr int kW = 256;
  constexpr int kH = 48;
  const bool lit = frame == 0;

  const Mask plate = Mask::Draw(kW, kH, [](cairo_t* m) {
    cairo_move_to(m, 11, 2);
    cairo_line_to(m, 254, 2);
    cairo_line_to(m, 254, 37);
    cairo_line_to(m, 245, 46);
    cairo_line_to(m, 2, 46);
    cairo_line_to(m, 2, 11);
    cairo_close_path(m);
    cairo_fill(m);
  });
  PaintOutline(cr, plate, 1.0, Rgb{26, 6, 8});

  cairo_pattern_t* body = cairo_pattern_create_linear(0, 2, 0, 46);
  AddStop(body, 0.0, Rgb{74, 14, 18});
  AddStop(body, 0.5, Rgb{36, 8, 12});
  AddStop(body, 1.0, Rgb{62, 12, 16});
  plate.Paint(cr, body);
  cairo_pattern_destroy(body);

  // Hazard stripes along the top and bottom edges.
  const Rgb amber = lit ? Rgb{255, 182, 36} : Rgb{196, 120, 24};
  const Rgb stripe_dark{34, 18, 14};
  auto band = [&](double y0, double y1) {
    return Mask::Draw(kW, kH, [=](cairo_t* m) {
      cairo_rectangle(m, 0, y0, kW, y1 - y0);
      cairo_fill(m);
    }).Intersected(plate);
  };
  const Mask bands = Mask::Draw(kW, kH, [&](cairo_t* m) {
    cairo_rectangle(m, 0, 2, kW, 7);
    cairo_rectangle(m, 0, 39, kW, 7);
    cairo_fill(m);
  }).Intersected(plate);
  bands.Paint(cr, stripe_dark);
  const double phase = frame == 0 ? 0 : 7;
  const Mask stripes = Mask::Draw(kW, kH, [&](cairo_t* m) {
    for (double x = -60 + phase; x < kW + 60; x += 14) {
      cairo_move_to(m, x, 0);
      cairo_line_to(m, x + 7, 0);
      cairo_line_to(m, x + 7 - kH, kH);
      cairo_line_to(m, x - kH, kH);
      cairo_close_path(m);
    }
    cairo_fill(m);
  }).Intersected(bands);
  stripes.Paint(cr, amber);
  // Rails between the stripes and the lettering field.
  band(9, 10).Paint(cr, lit ? Rgb{255, 96, 64} : Rgb{150, 44, 34});
  band(38, 39).Paint(cr, lit ? Rgb{255, 96, 64} : Rgb{150, 44, 34});

  // The word.
  LetterStyle style;
  style.weight = 5.0 / 3.0;
  style.cap_height = 3.0 * (6.0 + style.weight);  // 23 px, stems on whole pixels
  style.tracking = 1.0;
  const std::string_view word = "WARNING";
  const double tx = std::round((kW - TextWidth(word, style)) / 2);
  const double ty = 12;
  const Mask letters = Mask::Draw(kW, kH, [&](cairo_t* m) { DrawText(m, word, tx, ty, style); });

  // Warning triangles at both ends.
  auto triangle = [&](double cx) {
    return Mask::Draw(kW, kH, [=](cairo_t* m) {
      cairo_move_to(m, cx, 13);
      cairo_line_to(m, cx + 13, 35);
      cairo_line_to(m, cx - 13, 35);
      cairo_close_path(m);
      cairo_fill(m);
    });
  };
  auto bang = [&](double cx) {
    return Mask::Draw(kW, kH, [=](cairo_t* m) {
      cairo_rectangle(m, cx - 1.5, 19, 3, 9);
      cairo_rectangle(m, cx - 1.5, 30, 3, 3);
      cairo_fill(m);
    });
  };
  for (double cx : {34.0, 222.0}) {
    const Mask tri = triangle(cx);
    if (lit) PaintGlow(cr, tri, Rgb{255, 120, 20}, 3, 0.7, false);
    PaintOutline(cr, tri, 1.0, Rgb{30, 8, 8});
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 13, 0, 35);
    AddStop(fill, 0, lit ? Rgb{255, 236, 150} : Rgb{170, 110, 30});
    AddStop(fill, 1, amber);
    tri.Paint(cr, fill);
    cairo_pattern_destroy(fill);
    bang(cx).Paint(cr, stripe_dark);
  }

  if (lit) {
    PaintGlow(cr, letters, Rgb{255, 70, 30}, 4, 1.0, false);
    PaintGlow(cr, letters, Rgb{255, 140, 40}, 2, 0.6, false);
  }
  PaintOutline(cr, letters, 1.5, Rgb{40, 6, 8});
  cairo_pattern_t* face = cairo_pattern_create_linear(0, ty, 0, ty + style.cap_height);
  if (lit) {
    AddStop(face, 0.0, Rgb{255, 255, 236});
    AddStop(face, 0.5, Rgb{255, 214, 110});
    AddStop(face, 0.52, Rgb{255, 128, 48});
    AddStop(face, 1.0, Rgb{255, 176, 80});
  } else {
    AddStop(face, 0.0, Rgb{168, 52, 44});
    AddStop(face, 0.5, Rgb{120, 26, 26});
    AddStop(face, 0.52, Rgb{88, 16, 20});
    AddStop(face, 1.0, Rgb{112, 24, 26});
  }
  letters.Paint(cr, face);
  cairo_pattern_destroy(face);
  letters.Without(letters, 1, 1).Paint(cr, palette::kWhite, lit ? 0.7 : 0.2);
}

Raster DrawWarningBanner() {
  Canvas canvas(kBannerTiles.ImageWidth(), kBannerTiles.ImageHeight());
  canvas.ForEachTile(kBannerTiles, DrawBanner);
  EdgeHandling edges;
  edges.rule = EdgeRule::kThreshold;
  return canvas.ToRaster(edges);
}

}  // namespace

void RegisterFonts(Catalogue& catalogue) {
  catalogue.AddImage("bmp\\fonts.bmp", kLargeTiles, DrawLargeFont);
  catalogue.AddImage("bmp\\fontsm.bmp", kSmallTiles, DrawSmallFont);
  catalogue.AddImage("enh\\para.bmp", kParaTiles, DrawGaugeLabels);
  catalogue.AddImage("bmp\\warning.bmp", kBannerTiles, DrawWarningBanner);
  catalogue.AddImage("bmp\\vlb.bmp", kBadgeTiles, DrawGaugeBadges);
}

}  // namespace assetgen
