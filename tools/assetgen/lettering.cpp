// Lettering: glyph table and the pen that draws it.
//
// Strokes are polylines through grid points, drawn with mitred joins and
// square caps, then clipped to the glyph's pen box. The clip is what makes the
// face geometric: the spikes a mitre grows at sharp joins (the foot of the V,
// the apex of the A, the corners of the N) are cut off flat on the cap and
// base lines instead of being bevelled or rounded.
#include "lettering.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

constexpr double kGridWidth = 4.0;
constexpr double kGridHeight = 6.0;
constexpr double kChamfer = 1.1;

struct Point {
  double x, y;
};

struct Stroke {
  std::vector<Point> points;
  bool closed = false;
};

struct Glyph {
  char c;
  std::vector<Stroke> strokes;
};

Stroke Open(std::initializer_list<Point> p) { return Stroke{p, false}; }
Stroke Closed(std::initializer_list<Point> p) { return Stroke{p, true}; }

// Chamfers sit on the upper-left and lower-right corners only, the way a
// plate cut for speed would be; it also leans the face forward without
// needing a slant.
const std::vector<Glyph>& Glyphs() {
  constexpr double c = kChamfer;
  constexpr double w = kGridWidth;
  constexpr double h = kGridHeight;
  static const std::vector<Glyph> glyphs = {
      {'A', {Open({{0, h}, {0, 2.6}, {w / 2, 0}, {w, 2.6}, {w, h}}), Open({{0, 4.0}, {w, 4.0}})}},
      {'N', {Open({{0, h}, {0, 0}, {w, h}, {w, 0}})}},
      {'O', {Closed({{c, 0}, {w, 0}, {w, h - c}, {w - c, h}, {0, h}, {0, c}})}},
      {'R',
       {Closed({{0, 3.5}, {0, c}, {c, 0}, {w, 0}, {w, 3.5}}),
        Open({{0, 3.5}, {0, h}}),
        Open({{1.0, 3.5}, {1.9, 3.5}, {w, 5.3}, {w, h}})}},
      {'T', {Open({{0, 0}, {w, 0}}), Open({{w / 2, 0}, {w / 2, h}})}},
      {'V', {Open({{0, 0}, {0, 3.4}, {w / 2, h}, {w, 3.4}, {w, 0}})}},
  };
  return glyphs;
}

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : Glyphs()) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

}  // namespace

bool HasGlyph(char c) { return c == ' ' || FindGlyph(c) != nullptr; }

double TextWidth(std::string_view text, const LetterStyle& style) {
  if (text.empty()) return 0;
  const double unit = style.cap_height / (kGridHeight + style.weight);
  const double advance = kGridWidth + style.weight + style.tracking;
  return unit * (advance * double(text.size()) - style.tracking);
}

void DrawText(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& style) {
  const double unit = style.cap_height / (kGridHeight + style.weight);
  const double half = style.weight / 2;
  const double advance = kGridWidth + style.weight + style.tracking;

  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Shear about the base line so the slanted text keeps its footprint.
  cairo_matrix_t shear;
  cairo_matrix_init(&shear, 1, 0, -style.slant, 1, style.slant * style.cap_height, 0);
  cairo_transform(cr, &shear);
  cairo_scale(cr, unit, unit);
  cairo_set_line_width(cr, style.weight);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);

  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    const Glyph* glyph = FindGlyph(text[i]);
    if (!glyph) {
      cairo_restore(cr);
      throw std::invalid_argument(std::string("no glyph for '") + text[i] + "'");
    }
    cairo_save(cr);
    cairo_translate(cr, double(i) * advance + half, half);
    cairo_rectangle(cr, -half, -half, kGridWidth + style.weight, kGridHeight + style.weight);
    cairo_clip(cr);
    for (const Stroke& s : glyph->strokes) {
      cairo_move_to(cr, s.points[0].x, s.points[0].y);
      for (size_t p = 1; p < s.points.size(); ++p) cairo_line_to(cr, s.points[p].x, s.points[p].y);
      if (s.closed) cairo_close_path(cr);
    }
    // One stroke for the whole glyph, so where its strokes cross the
    // anti-aliased edges are not counted twice.
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen
