// Side-panel gauges: the scales beside them (level), the energy they are
// filled with (bomben) and the glass tube over them (bombglass); and the
// panels' backdrops (panels, at the end of this file).
//
// The right panel puts the gauges at x 620 (sub power), 580 (main power) and
// 532 (beat), each 16 wide and filling upwards from y 450; the scales are
// drawn 14 pixels to their left at y 96, and the glass frames over the gauges
// at y 100. The DIFFICULTY menu draws the whole glass tile at y -100 over
// 16-wide gauges that end at y 412.
#include <algorithm>
#include <cmath>

#include "draw/art.h"
#include "draw/noise.h"
#include "ui/parts.h"
#include "ui/pixels.h"

namespace assetgen::ui {
namespace {

// ---- level.bmp -------------------------------------------------------------

constexpr int kScaleWidth = 16;
constexpr int kScaleHeight = 350;
// The scale's row for a fill of n steps: gauges fill up from screen y 450 in
// steps of 10, and the scale's top row is at screen y 96.
constexpr int kScaleTop = 96;
constexpr int kGaugeBottom = 450;
constexpr int kStep = 10;
constexpr int kSteps = 35;
int TickRow(int n) { return kGaugeBottom - kStep * n - kScaleTop; }

void Line(Raster& r, int x0, int x1, int y, Rgb c) {
  for (int x = x0; x <= x1; ++x) r.At(x, y) = c;
}

// One scale in the tile at column `ox`. Ticks come off a spine at `edge` (the
// column nearest the gauge) and point at the gauge: short every step, longer
// every 5 steps, longest every 10. `colour(n)` gives each tick its colour.
template <typename ColourOf>
void DrawScale(Raster& r, int ox, int edge, ColourOf colour) {
  for (int n = 1; n <= kSteps; ++n) {
    const int y = TickRow(n);
    const int length = n % 10 == 0 ? 11 : n % 5 == 0 ? 8 : 4;
    const Rgb c = colour(n);
    Line(r, ox + edge - length + 1, ox + edge, y, c);
    // A darker underline gives every tick a little depth on the black panel.
    if (n % 5 == 0) Line(r, ox + edge - length + 2, ox + edge, y + 1, Mix(c, palette::kRim, 0.6));
  }
  for (int y = TickRow(kSteps); y <= TickRow(1); ++y) {
    if (r.At(ox + edge, y) == kTransparent) r.At(ox + edge, y) = Rgb{46, 56, 78};
  }
  // A bright cap on the top mark: the gauge is full here.
  const int top = TickRow(kSteps);
  for (int x = ox + edge - 11; x <= ox + edge; ++x) r.At(x, top) = Mix(colour(kSteps), palette::kWhite, 0.6);
}

}  // namespace

Raster DrawGaugeScales() {
  Raster r(2 * kScaleWidth, kScaleHeight);
  // Tile 0, beside the power gauges: the gauge covers the tile's last two
  // columns, so the ticks end at column 13. Cool steel blue, brighter on the
  // major marks.
  DrawScale(r, 0, 13, [](int n) {
    if (n % 10 == 0) return Rgb{190, 235, 255};
    if (n % 5 == 0) return Rgb{120, 190, 235};
    return Rgb{78, 112, 150};
  });
  // Tile 1, beside the beat gauge, which starts right after the tile: each
  // tick takes the colour the gauge has at that beat rate, green at the
  // bottom through yellow to red at the top, lifted towards white to read.
  DrawScale(r, kScaleWidth, 15, [](int n) {
    const double q = kStep * n;  // the gauge's colour index at 100 n beats
    const Rgb gauge{uint8_t(std::min(255.0, q / 1.4)), uint8_t(std::max(0.0, 255 - q / 1.4)),
                    uint8_t(std::max(0.0, (255 - q / 1.4) / 3))};
    const double lift = n % 10 == 0 ? 0.55 : n % 5 == 0 ? 0.35 : 0.1;
    const Rgb c = Mix(gauge, palette::kWhite, lift);
    return n % 5 == 0 ? c : Mix(c, palette::kRim, 0.35);
  });
  return r;
}

// ---- bomben.bmp ------------------------------------------------------------

namespace {

// The gauges read their 16 x 350 windows from x offsets that creep right by
// one pixel every 6 ticks and jump back by 63 after 64 steps. The texture
// repeats every 64 columns, so the jump lands on the same picture and the
// energy seems to flow on for ever.
constexpr int kEnergyWidth = 320;
constexpr int kEnergyHeight = 512;
constexpr int kEnergyPeriod = 64;

}  // namespace

Raster DrawGaugeEnergy() {
  Pixels out(kEnergyWidth, kEnergyHeight);
  const Light deep{50, 60, 200};
  const Light cyan{40, 200, 255};
  const Light magenta{235, 60, 210};
  const Light gold{255, 190, 70};
  for (int y = 0; y < kEnergyHeight; ++y) {
    for (int x = 0; x < kEnergyWidth; ++x) {
      const double u = double(x % kEnergyPeriod) / kEnergyPeriod;
      const double v = double(y) / kEnergyHeight;
      // Noise: 2 cells per period across, 16 down, both whole so the field
      // repeats every 64 columns (and every 512 rows).
      const double warp = PeriodicFbm(u * 2, v * 16, 2, 16, 51, 3);
      const double field = PeriodicFbm(u * 2 + 0.7 * warp, v * 16, 2, 16, 52, 4);
      const double blobs = PeriodicFbm(u * 4 + warp, v * 32, 4, 32, 53, 3);
      // Filaments climbing at a slant: half a row per column, so the slow
      // sideways creep of the window reads as energy rising up the gauge.
      // 64 columns move them by 32 rows, exactly one band.
      const double band = std::sin(2 * M_PI * (y + 0.5 * (x % kEnergyPeriod)) / 32.0 + 3.0 * field);
      const double spark = std::pow(std::max(0.0, band), 16);
      // Colour climbs with the gauge: deep blue at the bottom, cyan, then
      // magenta and gold near the top, and wanders with the noise.
      const double height = std::clamp(1 - v * 512.0 / 384.0 + 0.18 * field, 0.0, 1.0);
      Light hue;
      if (height < 0.4) {
        hue = MixLight(deep, cyan, height / 0.4);
      } else if (height < 0.75) {
        hue = MixLight(cyan, magenta, (height - 0.4) / 0.35);
      } else {
        hue = MixLight(magenta, gold, (height - 0.75) / 0.25);
      }
      const double level = std::clamp(0.78 + 0.3 * blobs + 0.12 * band, 0.3, 1.2);
      Light l = hue * level + Light{255, 255, 255} * (spark * 0.5 + std::max(0.0, blobs) * 0.25);
      // Never black: the gauges draw this with black as see-through.
      l = Light{std::max(l.r, 18.0), std::max(l.g, 14.0), std::max(l.b, 40.0)};
      out.At(x, y) = l;
    }
  }
  return out.ToRaster(true);
}

// ---- bombglass.bmp ---------------------------------------------------------

Raster DrawGaugeGlass() {
  constexpr int kW = 32;
  constexpr int kH = 512;
  Raster r(kW, kH);
  const Livery metal = palette::kSilver;
  for (int y = 0; y < kH; ++y) {
    // The tube's walls: a lit metal rim on the left, a shaded one on the
    // right, each two pixels over the gauge's own edge columns.
    r.At(0, y) = metal.light;
    r.At(1, y) = Mix(metal.base, metal.dark, 0.5);
    r.At(14, y) = Mix(metal.dark, palette::kRim, 0.4);
    r.At(15, y) = metal.base;
    r.At(16, y) = metal.dark;
    r.At(17, y) = palette::kRim;
    // The glass: one bright reflection down the left and a fainter one on
    // the right, waxing and waning gently along the tube. Everything between
    // stays black, so the gauge shows through.
    const double shimmer = 0.5 + 0.5 * std::sin(2 * M_PI * y / 128.0);
    r.At(3, y) = Mix(Rgb{120, 160, 190}, Rgb{230, 245, 255}, shimmer);
    r.At(12, y) = Mix(Rgb{40, 60, 80}, Rgb{90, 120, 150}, 1 - shimmer);
  }
  // Clamps holding the tube, on its right, every 50 rows between the scale's
  // major marks.
  for (int c = 0; c < kH / 50; ++c) {
    const int top = 20 + c * 50;
    for (int y = top; y < top + 10 && y < kH; ++y) {
      r.At(16, y) = y == top ? metal.light : metal.base;
      r.At(17, y) = y == top ? metal.base : metal.dark;
      r.At(18, y) = y == top + 9 ? palette::kRim : metal.dark;
      r.At(19, y) = palette::kRim;
    }
  }
  // End caps: the top (seen on the panel) and the bottom (seen in the menu).
  for (int x = 0; x <= 17; ++x) {
    const double t = x / 17.0;
    r.At(x, 0) = Mix(metal.light, metal.base, t);
    r.At(x, 1) = Mix(metal.base, metal.dark, t);
    r.At(x, 2) = palette::kRim;
    r.At(x, kH - 3) = metal.light;
    r.At(x, kH - 2) = Mix(metal.base, metal.dark, t);
    r.At(x, kH - 1) = palette::kRim;
  }
  return r;
}

}  // namespace assetgen::ui

// ---- panels.bmp ------------------------------------------------------------
//
// The backdrops of the two side panels, drawn under everything the panels
// show: tile 0 the left panel (x 0..128 on screen), tile 1 the right one
// (x 512..640). Dark brushed gunmetal in a bevelled frame, so the score, the
// gauges and their text read on it as on black; a lit rail down the edge
// that faces the playfield, so the playfield has an edge even over open
// space; recessed plates behind the texts and the gauges; and above the
// score, where the panel has nothing to say, an engraved beat emblem.

namespace assetgen::ui {
namespace {

constexpr int kPanelWidth = 128, kPanelHeight = 480;
constexpr int kRailWidth = 4;

// A recessed rectangle: darker inside, its upper and left inner edges in
// shadow, its lower and right ones catching the light (from the upper left).
void Recess(Pixels& p, int ox, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Light& c = p.At(ox + x, y);
      c = c * 0.5;
      if (y == y0 || x == x0) c = c * 0.6;
      if (y == y1 - 1 || x == x1 - 1) c = MixLight(c, Light{64, 74, 96}, 0.6);
    }
  }
}

void Panel(Pixels& p, int side) {
  const int ox = side * kPanelWidth;
  // Gunmetal brushed down its length.
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) {
      const double brush = PeriodicNoise(x * 0.9, y / 40.0, 116, 12, 0xB0A5u + uint32_t(side));
      const double mottle = PeriodicFbm(x / 32.0, y / 32.0, 4, 15, 0xB0B5u + uint32_t(side), 3);
      const double k = 1.0 + 0.07 * brush + 0.06 * mottle;
      p.At(ox + x, y) = Light{24, 27, 36} * k;
    }
  }
  // Seams across the panel: a dark groove with a lit lip under it.
  for (int y : {188, 340}) {
    for (int x = 4; x < kPanelWidth - 4; ++x) {
      p.At(ox + x, y) = p.At(ox + x, y) * 0.45;
      p.At(ox + x, y + 1) = MixLight(p.At(ox + x, y + 1), Light{58, 66, 84}, 0.5);
    }
  }
  // The frame: a bevel round the outside, lit on its top and left.
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int x = 0; x < kPanelWidth; ++x) {
      const int d = std::min({x, y, kPanelWidth - 1 - x, kPanelHeight - 1 - y});
      if (d >= 3) continue;
      const bool lit = (y <= x && y < kPanelHeight - 1 - y) || x < 3;
      Light& c = p.At(ox + x, y);
      c = lit ? MixLight(c, Light{62, 70, 88}, 0.7 - 0.2 * d) : c * (0.45 + 0.1 * d);
    }
  }
  if (side == 0) {
    Recess(p, ox, 4, 196, 124, 322);   // SCORE, STAGE, TOTAL
    Recess(p, ox, 4, 370, 124, 472);   // ships and bombs
    // The engraved emblem: rings of a beat spreading from a dim core.
    for (int y = 20; y < 172; ++y) {
      for (int x = 0; x < kPanelWidth; ++x) {
        const double r = std::hypot(x + 0.5 - 64, y + 0.5 - 96);
        Light& c = p.At(ox + x, y);
        for (double ring : {22.0, 38.0, 54.0, 70.0}) {
          const double e = r - ring;
          if (std::fabs(e) < 1.0) c = c * 0.5;  // the groove
          if (e >= 1.0 && e < 2.0) c = MixLight(c, Light{70, 80, 104}, 0.45 * (ring < 60 ? 1.0 : 0.6));
        }
        if (r < 12) c = MixLight(Light{18, 34, 46}, Light{30, 92, 114}, SmoothStep(12, 2, r) * 0.8);
      }
    }
  } else {
    Recess(p, ox, 2, 2, 126, 58);  // BPM, PRE and MAX
    for (int gauge_x : {20, 68, 108}) Recess(p, ox, gauge_x - 2, 98, gauge_x + 18, 452);
  }
  // The rail down the edge facing the playfield: rising to a bright lip at
  // the playfield's edge, then a one-pixel dark rim. Four pixels, no more:
  // the panels' texts start as close as 2 pixels from this edge.
  for (int y = 0; y < kPanelHeight; ++y) {
    for (int u = 0; u < kRailWidth; ++u) {
      const int x = side == 0 ? kPanelWidth - 1 - u : u;
      Light& c = p.At(ox + x, y);
      if (u == 0) {
        c = ToLight(palette::kRim);
      } else {
        const double t = SmoothStep(kRailWidth - 1.0, 1.0, u);
        c = MixLight(Light{34, 40, 54}, Light{96, 116, 146}, t * t);
      }
    }
  }
}

}  // namespace

Raster DrawPanels() {
  Pixels p(2 * kPanelWidth, kPanelHeight);
  Panel(p, 0);
  Panel(p, 1);
  return p.ToRaster(true);
}

}  // namespace assetgen::ui
