// Boss thumbnails, "dzb\bosson.bmp": five 135 x 90 pictures stacked, one per
// stage, that the BEAT MACHINE's stage select shows beside each stage's
// name. Each is the stage's boss composed with all its parts (and shields)
// and shrunk onto a dark ground in the stage's colours; the menu draws them
// without transparency, so the ground is opaque edge to edge.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "draw/canvas.h"
#include "stages/art.h"
#include "stages/bosses/kit.h"

namespace assetgen::stages {
namespace {

constexpr int kThumbW = 135;
constexpr int kThumbH = 90;

struct ThumbStyle {
  Rgb top, bottom;  // the ground's gradient
  Rgb accent;       // grid and frame
};

const ThumbStyle kStyles[5] = {
    {{30, 44, 30}, {12, 18, 14}, {90, 160, 90}},
    {{52, 40, 26}, {18, 14, 12}, {210, 168, 96}},
    {{22, 30, 40}, {10, 12, 18}, {70, 200, 196}},
    {{22, 32, 62}, {10, 12, 26}, {90, 170, 235}},
    {{52, 18, 30}, {14, 8, 14}, {225, 80, 100}},
};

// The composed boss as a cairo surface: opaque where the boss is, clear
// elsewhere, cropped to the boss.
cairo_surface_t* BossSurface(int boss, Box& bounds) {
  const Raster r = ComposeBoss(boss, 0, 448, 448);
  int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (r.At(x, y) == kTransparent) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) throw std::logic_error("boss composed to nothing");
  bounds = Box{double(x0), double(y0), double(x1 + 1), double(y1 + 1)};
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const Rgb c = r.At(x, y);
      const uint32_t argb =
          c == kTransparent ? 0u : 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
      std::memcpy(data + size_t(y) * size_t(stride) + size_t(x) * 4u, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void Thumbnail(cairo_t* cr, int boss) {
  const ThumbStyle& st = kStyles[boss - 1];
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, kThumbH);
  AddStop(ground, 0, st.top);
  AddStop(ground, 1, st.bottom);
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  // A faint targeting grid behind the boss.
  cairo_set_line_width(cr, 1);
  SetSource(cr, st.accent, 0.12);
  for (int x = 7; x < kThumbW; x += 16) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, kThumbH);
  }
  for (int y = 5; y < kThumbH; y += 16) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, kThumbW, y + 0.5);
  }
  cairo_stroke(cr);
  PaintRadialGlow(cr, kThumbW / 2.0, kThumbH / 2.0, 60, st.accent, 0.18, false);

  Box b{};
  cairo_surface_t* s = BossSurface(boss, b);
  const double scale = std::min((kThumbW - 10) / (b.x1 - b.x0), (kThumbH - 8) / (b.y1 - b.y0));
  cairo_save(cr);
  cairo_translate(cr, kThumbW / 2.0, kThumbH / 2.0);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);

  // The frame: a dark border, a thin accent line inside it, brighter corners.
  cairo_set_line_width(cr, 2);
  SetSource(cr, palette::kRim);
  cairo_rectangle(cr, 1, 1, kThumbW - 2, kThumbH - 2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1);
  SetSource(cr, st.accent, 0.7);
  cairo_rectangle(cr, 2.5, 2.5, kThumbW - 5, kThumbH - 5);
  cairo_stroke(cr);
  SetSource(cr, Mix(st.accent, palette::kWhite, 0.4));
  for (const auto& [x, y] : {std::pair<double, double>{2, 2}, {kThumbW - 9.0, 2}, {2, kThumbH - 4.0},
                             {kThumbW - 9.0, kThumbH - 4.0}}) {
    cairo_rectangle(cr, x, y, 7, 2);
  }
  for (const auto& [x, y] : {std::pair<double, double>{2, 2}, {kThumbW - 4.0, 2}, {2, kThumbH - 9.0},
                             {kThumbW - 4.0, kThumbH - 9.0}}) {
    cairo_rectangle(cr, x, y, 2, 7);
  }
  cairo_fill(cr);
}

}  // namespace

Raster DrawBossThumbnails() {
  Canvas canvas(kThumbW, kThumbH * 5);
  canvas.ForEachTile({kThumbW, kThumbH, 1, 5, 5}, [](cairo_t* cr, int i) { Thumbnail(cr, i + 1); });
  // Every pixel opaque: the menu draws these without the transparent colour.
  return canvas.ToRaster();
}

}  // namespace assetgen::stages
