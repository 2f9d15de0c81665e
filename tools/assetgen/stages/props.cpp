// Props: buildings, tanks, craters and roads for the stages' ground.
#include "stages/props.h"

#include <algorithm>
#include <cmath>

#include "draw/noise.h"

namespace assetgen::stages {

// The box is seen from straight above, so height sets just how far the shadow reaches, in pixels.
// Light comes from the upper left here and in the other props, so shadows fall to the lower right
// and lit edges sit at the top and left. cairo_save does not set the current path aside, so come
// in with an empty path or the first fill takes it in as well.
void DrawBlock(cairo_t* cr, double x, double y, double w, double h, Light roof, double height) {
  cairo_save(cr);
  // The shadow: the box's outline slid down and right.
  SetLight(cr, Light{12, 14, 12}, 0.38);
  // The outline is an L along the right and bottom sides and stays out from under the roof. With w
  // 40, h 20 and height 6 its far corner is at x + 46, y + 26.
  cairo_move_to(cr, x + w, y + height * 0.5);
  cairo_line_to(cr, x + w + height, y + height * 1.2);
  cairo_line_to(cr, x + w + height, y + h + height);
  cairo_line_to(cr, x + height, y + h + height);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetLight(cr, Shade(roof, 0.55));
  // Half a pixel larger than the box on each side, while the roof fill below is half a pixel
  // smaller, so a dark frame one pixel wide is left showing.
  cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, h + 1);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  // Light channels run to 255 and cairo's to 1, hence the division; a product above 1, such as 250
  // * 1.08 / 255, is clamped by cairo.
  cairo_pattern_add_color_stop_rgb(p, 0, roof.r * 1.08 / 255, roof.g * 1.08 / 255, roof.b * 1.08 / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, roof.r * 0.9 / 255, roof.g * 0.9 / 255, roof.b * 0.9 / 255);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(roof, 1.3), 0.8);
  cairo_move_to(cr, x + 1, y + h - 1);
  cairo_line_to(cr, x + 1, y + 1);
  cairo_line_to(cr, x + w - 1, y + 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The gradient runs across x alone, so the vault's ridge lies along y, with its highlight 18% of
// the way in from the left.
void DrawVaultedRoof(cairo_t* cr, double x, double y, double w, double h, Light roof, double height) {
  cairo_save(cr);
  SetLight(cr, Light{12, 14, 12}, 0.38);
  cairo_rectangle(cr, x + height, y + height, w, h);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
  auto stop = [&](double at, double k) {
    cairo_pattern_add_color_stop_rgb(p, at, roof.r * k / 255, roof.g * k / 255, roof.b * k / 255);
  };
  stop(0, 0.8);
  stop(0.18, 1.3);
  stop(0.45, 1.05);
  stop(1, 0.62);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Roof ribs across the vault.
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(roof, 0.6), 0.5);
  // With h 20 the ribs fall at y + 5, 11 and 17; a roof of h 7 or less gets none. They gather in
  // one path and are stroked together after the loop.
  for (double ry = y + 5; ry < y + h - 2; ry += 6) {
    cairo_move_to(cr, x + 1, ry);
    cairo_line_to(cr, x + w - 1, ry);
  }
  cairo_stroke(cr);
  SetLight(cr, Shade(roof, 0.5), 0.9);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawTank(cairo_t* cr, double cx, double cy, double r, Light roof, double height) {
  cairo_save(cr);
  SetLight(cr, Light{12, 14, 12}, 0.4);
  cairo_arc(cr, cx + height, cy + height, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // The small inner circle is shifted towards the light but stays inside the outer one (0.495 r +
  // 0.1 r is less than r), so the gradient covers the whole disc.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, roof.r * 1.3 / 255, roof.g * 1.3 / 255, roof.b * 1.3 / 255);
  cairo_pattern_add_color_stop_rgb(p, 0.7, roof.r / 255, roof.g / 255, roof.b / 255);
  cairo_pattern_add_color_stop_rgb(p, 1, roof.r * 0.65 / 255, roof.g * 0.65 / 255, roof.b * 0.65 / 255);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetLight(cr, Shade(roof, 0.5), 0.9);
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetLight(cr, Shade(roof, 0.8), 0.7);
  cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawCrater(cairo_t* cr, double cx, double cy, double r, Light ground) {
  cairo_save(cr);
  // Thrown-out earth, then the bowl: dark on its lit side's far wall (upper
  // left, in the bowl's own shadow), lighter towards the lower right.
  cairo_pattern_t* spill = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * 1.7);
  const Light earth = MixLight(ground, Light{110, 92, 70}, 0.5);
  cairo_pattern_add_color_stop_rgba(spill, 0, earth.r / 255, earth.g / 255, earth.b / 255, 0.7);
  cairo_pattern_add_color_stop_rgba(spill, 1, earth.r / 255, earth.g / 255, earth.b / 255, 0);
  cairo_set_source(cr, spill);
  cairo_arc(cr, cx, cy, r * 1.7, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(spill);
  cairo_pattern_t* bowl = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  const Light dark = Shade(ground, 0.45);
  const Light lit = Shade(earth, 1.1);
  cairo_pattern_add_color_stop_rgb(bowl, 0, dark.r / 255, dark.g / 255, dark.b / 255);
  cairo_pattern_add_color_stop_rgb(bowl, 0.55, dark.r * 1.3 / 255, dark.g * 1.3 / 255, dark.b * 1.3 / 255);
  cairo_pattern_add_color_stop_rgb(bowl, 1, lit.r / 255, lit.g / 255, lit.b / 255);
  cairo_set_source(cr, bowl);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(bowl);
  cairo_set_line_width(cr, 1.2);
  SetLight(cr, Shade(earth, 1.25), 0.6);
  // With y pointing down, angles grow clockwise: this runs from just above due right, through the
  // bottom, to just past it, the lip that faces the light.
  cairo_arc(cr, cx, cy, r, -0.1 * M_PI, 0.6 * M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Built pixel by pixel in a surface of its own, then painted at (x0, y0). Noise is sampled at
// picture coordinates, while the bays count from the slab's own corner; bay_w and bay_h must not
// be zero.
void DrawConcrete(cairo_t* cr, int x0, int y0, int w, int h, const ConcreteStyle& style) {
  cairo_surface_t* slab = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(slab);
  unsigned char* data = cairo_image_surface_get_data(slab);
  const int stride = cairo_image_surface_get_stride(slab);
  for (int j = 0; j < h; ++j) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(j) * size_t(stride));
    for (int i = 0; i < w; ++i) {
      const double x = x0 + i + 0.5, y = y0 + j + 0.5;
      // How far inside the edge, less what has crumbled away.
      double edge = std::min({i, j, w - 1 - i, h - 1 - j});
      if (style.erode > 0) {
        const double crumble = PairNoise(x, y, 16, style.seed + 7, 3);
        // Up to style.erode pixels are lost. With erode 4 at full crumble, pixel 3 from the edge
        // drops to -1 and vanishes, and pixel 4 drops to 0 and becomes the new rim. The kerb below
        // tests this reduced value, so it follows the broken outline.
        edge -= style.erode * SmoothStep(-0.25, 0.45, crumble);
        if (edge <= -1) {
          row[i] = 0;
          continue;
        }
      }
      const double cover = Clamp01(edge + 1);  // the broken edge, smoothed over a pixel
      const int bx = i / style.bay_w, by = j / style.bay_h;
      // For bay_w 32, i = 70 gives bay 2, offset 6. Offset 0 is the joint and offset 1 its lip;
      // the i and j tests below leave both out along the slab's own border, where the kerb goes.
      const int u = i % style.bay_w, v = j % style.bay_h;
      double k = 0.95 + 0.1 * Hash01(uint32_t(bx * 131 + by * 7919), style.seed);
      // The joints, each with its lit lip below and right of it.
      if ((u == 0 && i > 0) || (v == 0 && j > 0)) k *= 0.8;
      else if ((u == 1 && i > 1) || (v == 1 && j > 1)) k *= 1.05;
      // Stains pool in broad patches; traffic wears finer ones lighter.
      const double stain = SmoothStep(0.1, 0.55, PairNoise(x, y, 32, style.seed, 3));
      k *= 1 - 0.16 * style.stains * stain;
      k *= 1 + 0.05 * PairNoise(x, y, 8, style.seed + 1, 2);
      // The kerb: lit where it faces the light, shaded where it does not.
      if (edge < 1) k *= 0.72;
      else if (edge < 2) k *= std::min(i, j) <= std::min(w - 1 - i, h - 1 - j) ? 1.1 : 0.9;
      const Light c = style.base * k;
      // ARGB32 holds premultiplied colour, so each channel is scaled by cover: 200 at cover 0.6 is
      // stored as 120 under alpha 153. Clamping first keeps a channel from exceeding its alpha.
      auto channel = [cover](double v) { return uint32_t(std::clamp(v, 0.0, 255.0) * cover + 0.5); };
      row[i] = uint32_t(cover * 255 + 0.5) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    }
  }
  // Cairo must be told that the pixels were written behind its back before it draws from them.
  cairo_surface_mark_dirty(slab);
  cairo_save(cr);
  cairo_set_source_surface(cr, slab, x0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(slab);
}

// Adds to the current path without drawing; the caller strokes it. Fewer than three points give
// straight lines even when smooth is set.
void TracePath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, bool smooth) {
  if (pts.empty()) return;
  cairo_move_to(cr, pts[0].first, pts[0].second);
  if (!smooth || pts.size() < 3) {
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    return;
  }
  // Catmull-Rom through the points, as cubic Beziers.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // The end points stand in for their missing neighbours. For (0,0), (30,0), (60,30) the
    // controls either side of the middle point are (20,-5) and (40,5), in line with it, so the
    // curve passes without a kink.
    const auto& p0 = pts[i == 0 ? 0 : i - 1];
    const auto& p1 = pts[i];
    const auto& p2 = pts[i + 1];
    const auto& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                   p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                   p2.first, p2.second);
  }
}

// One path is stroked from widest to narrowest, each stroke covering the middle of the last: width
// 20 with verge_width 3 lays 26 pixels, then 20, leaving 3 of verge each side.
void DrawRoad(cairo_t* cr, const std::vector<std::pair<double, double>>& points, const RoadStyle& style,
              bool smooth) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  TracePath(cr, points, smooth);
  cairo_set_line_width(cr, style.width + 2 * style.verge_width);
  SetLight(cr, style.verge, 0.85);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, style.width);
  SetLight(cr, style.surface);
  cairo_stroke_preserve(cr);
  // Cairo rejects a dash pattern of all zeros and puts the context in an error state, so zero
  // means no centre line.
  if (style.dash > 0) {
    const double dashes[2] = {style.dash, style.dash};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 1.2);
    SetLight(cr, style.line, 0.7);
    cairo_stroke_preserve(cr);
  }
  // The preserving strokes leave the path in place and cairo_restore would not remove it, so
  // without this it would join the next shape drawn.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::stages
