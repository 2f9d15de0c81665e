// Menu cursors: a glowing dart pointing right, 30 frames that loop. The game
// shows frame ((clock / 5) mod 30) centred on the chosen line, at scale 1 or
// 1.5, so one loop lasts 150 ticks: the dart bobs towards the words once,
// its glow breathes once, and a light sweep crosses it in the first part of
// the loop and is off the dart at both ends, so frame 29 runs into frame 0
// without a jump.
//
// The darts are drawn with transparency over the menus, the pause screen and
// the black side panel: black is see-through, and the body has a dark rim
// (never pure black) so it reads on light ground too.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/art.h"
#include "draw/canvas.h"
#include "ui/parts.h"

namespace assetgen::ui {
namespace {

constexpr int kFrames = 30;
constexpr int kColumns = 10;
constexpr int kGlowCut = 40;  // glow dimmer than this (brightest channel) is cut

struct ArrowLook {
  int size;  // tile width and height
  Livery body;
  Rgb glow;
};

ArrowLook LookOf(ArrowKind kind) {
  switch (kind) {
    case ArrowKind::kPause:  // pause menus: the player's cyan
      return {32, {{60, 190, 255}, {205, 245, 255}, {20, 70, 150}}, Rgb{40, 140, 255}};
    case ArrowKind::kMenu:  // main menus and the BEAT MACHINE: hot orange-red
      return {32, {{255, 105, 40}, {255, 220, 150}, {150, 30, 20}}, Rgb{255, 70, 20}};
    case ArrowKind::kSmall:
      return {16, {{255, 190, 70}, {255, 245, 200}, {215, 120, 30}}, Rgb{255, 160, 40}};
  }
  return {32, palette::kSilver, palette::kAccentCyan};
}

// The dart in a 32-unit box: tip on the right, a notch cut into its back.
void DartPath(cairo_t* cr, double k, double dx, double inset) {
  const double tip = 27 - inset * 1.9;
  const double back = 7 + inset;
  const double spread = 12 - inset * 1.4;
  const double notch = 13 + inset * 0.6;
  cairo_move_to(cr, k * (tip + dx), k * 16);
  cairo_line_to(cr, k * (back + dx), k * (16 - spread));
  cairo_line_to(cr, k * (notch + dx), k * 16);
  cairo_line_to(cr, k * (back + dx), k * (16 + spread));
  cairo_close_path(cr);
}

void DrawFrame(cairo_t* cr, const ArrowLook& look, int frame) {
  const int s = look.size;
  const double k = s / 32.0;
  // Half a frame on, so the turning points of the bob fall between frames:
  // on a frame two neighbours would be the same picture, a visible stall.
  const double t = (frame + 0.5) / kFrames;
  const double phase = 2 * M_PI * t;
  // Bob: pushed towards the words and back, once per loop.
  const double dx = 1.6 * std::sin(phase);
  // Breathing: brightest as the dart reaches forward.
  const double pulse = 0.5 + 0.5 * std::sin(phase);

  Mask dart = Mask::Draw(s, s, [&](cairo_t* m) {
    DartPath(m, k, dx, 0);
    cairo_fill(m);
  });
  Mask core = Mask::Draw(s, s, [&](cairo_t* m) {
    DartPath(m, k, dx, 3.2);
    cairo_fill(m);
  });

  // A halo hugging the dart, swelling with the pulse; its edge against the
  // body is a darker line of the glow colour, which keeps the silhouette
  // crisp without a black rim.
  // The small dart has no room for a halo: it keeps the edge line, and its
  // body alone carries the pulse.
  if (s >= 32) PaintGlow(cr, dart.Dilated(1.5 + pulse), look.glow, 1, 0.75 + 0.25 * pulse, false);
  PaintOutline(cr, dart, 1.0, Mix(look.body.dark, palette::kRim, 0.4));

  MetalStyle style;
  style.livery = look.body;
  style.rim_px = 0;  // drawn above, outside the glow
  style.edge_px = 1;
  style.shade_px = 1;
  PaintMetal(cr, dart, style, Box{k * (7 + dx), k * 4, k * (27 + dx), k * 28});

  // The hot core, brighter on the beat.
  core.Paint(cr, Mix(look.body.light, palette::kWhite, 0.3), 0.55 + 0.4 * pulse);

  // The sweep: a slanted band of light crossing from the back to the tip
  // during the first 12 frames; before and after it lies off the dart.
  constexpr double kSweepFrames = 12;
  if (frame < kSweepFrames) {
    const double p = -6 + 46 * (frame + 0.5) / kSweepFrames;
    Mask band = Mask::Draw(s, s, [&](cairo_t* m) {
      cairo_move_to(m, k * (p - 2 + 5), 0);
      cairo_line_to(m, k * (p + 2 + 5), 0);
      cairo_line_to(m, k * (p + 2 - 5), s);
      cairo_line_to(m, k * (p - 2 - 5), s);
      cairo_close_path(m);
      cairo_fill(m);
    });
    band.Intersected(dart).Paint(cr, palette::kWhite, 0.75);
  }
}

// The glow is resolved onto black like any glow, but its faint outer reach
// is cut away: drawn over a lit screen, those near-black pixels would be a
// dark square round the dart rather than a halo.
Raster TrimGlow(const Canvas& canvas) {
  Raster r = canvas.ToRaster();
  cairo_surface_t* s = canvas.Surface();
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + size_t(y) * size_t(stride) + size_t(x) * 4u, 4);
      const Rgb c = r.At(x, y);
      if ((argb >> 24) < 255 && std::max({c.r, c.g, c.b}) < kGlowCut) r.At(x, y) = kTransparent;
    }
  }
  return r;
}

}  // namespace

Raster DrawArrows(ArrowKind kind) {
  const ArrowLook look = LookOf(kind);
  const int s = look.size;
  Raster out(s * kColumns, s * (kFrames / kColumns));
  for (int frame = 0; frame < kFrames; ++frame) {
    Canvas canvas(s, s);
    DrawFrame(canvas.Cr(), look, frame);
    const Raster tile = TrimGlow(canvas);
    const int ox = (frame % kColumns) * s;
    const int oy = (frame / kColumns) * s;
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) out.At(ox + x, oy + y) = tile.At(x, y);
    }
  }
  return out;
}

}  // namespace assetgen::ui
